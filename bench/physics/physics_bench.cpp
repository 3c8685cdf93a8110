// A full board at rest: what one physics step and the neighbour probes cost
// once everything has settled, with a pool of inactive beads standing by.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "game/beads/bead_geometry.h"
#include "platform/analytics/memory_analytics.h"
#include "platform/app/engine.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/storage/memory_settings.h"

namespace {

using namespace platform;

// Board distances are in local units and the board's scale halves them, so a pitch of 1.6 puts
// neighbouring beads 0.8 apart in the world.
constexpr float kPitch = 1.6f;
constexpr float kScale = 0.5f;
constexpr Vector2 kBeadBox{Pomelo::kBeadBoxWidth, Pomelo::kBeadBoxHeight};
constexpr int kColumns = 8, kRows = 10, kPooled = 105;

// Builds the scene and runs it to rest in the constructor, so a benchmark that makes one before
// its loop times none of the settling. The engine is constructed from the three members above it,
// so they must stay declared first; they are then also destroyed after it.
struct RestingBoard {
  HeadlessBackend backend;
  MemorySettings settings;
  MemoryAnalytics analytics;
  Engine engine{backend, settings, analytics};
  std::vector<GameObject*> beads;

  RestingBoard() {
    engine.RegisterScene(0, [this](Scene& s) { Build(s); });
    engine.LoadScene(0);
    for (int i = 0; i < 400; ++i) engine.RunFrame();  // settled and asleep
  }
  void Build(Scene& s) {
    GameObject* board = s.CreateObject("board");
    board->transform().SetLocalScale({kScale, kScale, 1});
    // 0.015 is a world distance; dividing by the scale gives 0.03 local, the gap between the
    // lowest bead's box and the tile's top. The tile is 1 high, hence the further 0.5 down to its
    // centre.
    const float tileTop = -(kBeadBox.y / 2 + 0.015f / kScale);
    // With x and rotation frozen a bead can move only up or down, so the columns stay straight
    // while they settle.
    const BodySettings beadBody{.freezeX = true, .freezeRotation = true};
    const ColliderSettings beadBox{.size = kBeadBox, .friction = 0};
    for (int c = 0; c < kColumns; ++c) {
      GameObject* tile = s.CreateObject("tile", board);
      tile->transform().SetLocalPosition({c * kPitch, tileTop - 0.5f, 0});
      tile->AddComponent<BoxCollider2D>(ColliderSettings{.size = {kPitch, 1}});
      for (int r = 0; r < kRows; ++r) {
        GameObject* bead = s.CreateObject("bead", board);
        // The spacing comes to 1.6 - 0.03 + 0.03 = 1.6 local, so the top row, 9, starts at 14.4.
        bead->transform().SetLocalPosition({c * kPitch, r * (kPitch - 0.03f + 0.015f / kScale), 0});
        bead->AddComponent<BoxCollider2D>(beadBox);
        bead->AddComponent<Rigidbody2D>(beadBody);
        beads.push_back(bead);
      }
    }
    GameObject* pool = s.CreateObject("pool", board);
    for (int i = 0; i < kPooled; ++i) {
      GameObject* bead = s.CreateObject("pooled", pool);
      bead->transform().SetLocalPosition({-10.0f, i * kPitch, 0});
      bead->AddComponent<BoxCollider2D>(beadBox);
      bead->AddComponent<Rigidbody2D>(beadBody);
      bead->SetActive(false);
    }
  }
  PhysicsWorld& world() { return engine.activeScene()->System<PhysicsWorld>(); }
};

void BM_StepRestingBoardWithInactivePool(benchmark::State& state) {
  RestingBoard board;
  PhysicsWorld& world = board.world();
  // Steps the world directly instead of through RunFrame, which keeps the rest of a frame out of
  // the figure.
  for (auto _ : state) world.FixedStep(Engine::kFixedStep);
  int moving = 0;
  for (GameObject* bead : board.beads)
    moving += bead->GetComponent<Rigidbody2D>()->velocity().SqrMagnitude() > 0;
  state.counters["bodies"] = world.bodyCount();
  state.counters["moving"] = moving;  // 0: the board is asleep, as at rest in play
}
BENCHMARK(BM_StepRestingBoardWithInactivePool)->Unit(benchmark::kMicrosecond);

// Eight 0.8 rays from every bead's centre, as the game looks for neighbours
// after a landing.
void BM_NeighbourProbeOfEveryBead(benchmark::State& state) {
  RestingBoard board;
  PhysicsWorld& world = board.world();
  const float d = 1 / std::sqrt(2.0f);
  const Vector2 directions[] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                {d, d}, {d, -d}, {-d, d}, {-d, -d}};
  // Summing the hits and passing the total to DoNotOptimize keeps the compiler from dropping the
  // ray casts.
  std::size_t hits = 0;
  for (auto _ : state) {
    for (GameObject* bead : board.beads) {
      const Vector2 at = bead->transform().position().xy();
      for (Vector2 dir : directions) hits += world.RaycastAll(at, dir, Pomelo::kProbeReach).size();
    }
  }
  benchmark::DoNotOptimize(hits);
  // One iteration casts 80 * 8 = 640 rays, so divide the reported time by 640 for a single ray.
  state.counters["rays"] = static_cast<double>(board.beads.size() * 8);
}
BENCHMARK(BM_NeighbourProbeOfEveryBead)->Unit(benchmark::kMicrosecond);

}  // namespace
