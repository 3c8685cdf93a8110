// The bead's box, checked where the game relies on it, at the board scales
// the levels use. Beads sit under a board container of uniform scale on a
// cell pitch of 1.6 local units; each column stands on a low static tile.
//
// The numbers under test are the game's own bead geometry, which the bead
// template and the bead's probes read too (local units, bead local scale 1):
//   the bead box, the neighbour and landing ray reaches;
//   low tile's box top at the bottom cell's centre - (box height / 2 + 0.015 / scale),
//   so Box2D's 0.015 resting gap puts the bottom bead's centre on the cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "game/beads/bead_geometry.h"
#include "tests/platform/physics/physics_rig.h"

namespace {

using namespace physics_testing;

constexpr float kPitch = 1.6f;
constexpr Vector2 kBeadBox{Pomelo::kBeadBoxWidth, Pomelo::kBeadBoxHeight};
constexpr float kRestGap = 0.015f;  // world units, from Box2D's skin and slop
constexpr float kTouchGap = 0.02f;  // world units: closer than this, boxes touch
constexpr float kNeighbourRay = Pomelo::kProbeReach;
constexpr float kLandingRay = Pomelo::kLandingReach;

float LowTileTop(float scale) { return -(kBeadBox.y / 2 + kRestGap / scale); }

struct Board {
  PhysicsRig rig;
  GameObject* container = nullptr;
  float scale;
  // block[c][r]: a 5 x 5 block of beads; tower: a column of seven elsewhere.
  std::vector<std::vector<Box>> block;
  std::vector<Box> tower;
  Box towerTile;

  static constexpr int kTowerColumn = 8;
  static constexpr int kSpawnRow = 10;

  explicit Board(float s) : scale(s) {
    auto& scene = rig.scene();
    container = scene.CreateObject("board");
    container->transform().SetLocalPosition({0.37f, -1.2f, 0});
    container->transform().SetLocalScale({s, s, 1});
    const BodySettings beadBody{.freezeX = true, .freezeRotation = true};
    const ColliderSettings beadBox{.size = kBeadBox, .friction = 0};
    auto tile = [&](int c) {
      const float height = 1.0f;
      return MakeBox(scene, "tile", {c * kPitch, LowTileTop(s) - height / 2},
                     {.size = {kPitch, height}}, std::nullopt, container);
    };
    for (int c = 0; c < 5; ++c) tile(c);
    towerTile = tile(kTowerColumn);
    block.resize(5);
    // Dropped one round at a time from above the board, as play stacks them.
    auto drop = [&](int c) {
      Box bead =
          MakeBox(scene, "bead", {c * kPitch, kSpawnRow * kPitch}, beadBox, beadBody, container);
      bead.body->AddImpulse({0, -20});
      return bead;
    };
    for (int round = 0; round < 7; ++round) {
      if (round < 5) {
        for (int c = 0; c < 5; ++c) block[c].push_back(drop(c));
      }
      tower.push_back(drop(kTowerColumn));
      rig.Frames(20);
    }
    rig.Frames(90);
  }
  float worldPitch() const { return kPitch * scale; }
  Vector2 CellCenter(int c, int r) const {
    return container->transform().TransformPoint({c * kPitch, r * kPitch, 0}).xy();
  }
  // Where a ray along the row at height `y` enters each collider, from
  // `from` toward `to`.
  std::vector<float> Entries(Vector2 from, Vector2 to) {
    const Vector2 d = to - from;
    std::vector<float> at;
    for (const auto& h : rig.world().RaycastAll(from, d, d.Magnitude())) {
      if (h.collider->gameObject().name() == "bead") at.push_back(h.distance);
    }
    return at;
  }
};

class BeadSizing : public ::testing::TestWithParam<float> {};

TEST_P(BeadSizing, NeighbourRaysReachAllEightNeighboursAndNothingTwoCellsAway) {
  Board board(GetParam());
  const Box& middle = board.block[2][2];
  std::set<const GameObject*> reached;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      const Vector2 direction = Vector2{float(dx), float(dy)} / std::hypot(float(dx), float(dy));
      std::set<const GameObject*> hit;
      for (const auto& h :
           board.rig.world().RaycastAll(middle.position(), direction, kNeighbourRay)) {
        hit.insert(&h.collider->gameObject());
      }
      EXPECT_TRUE(hit.count(board.block[2 + dx][2 + dy].object))
          << "misses the neighbour at " << dx << "," << dy;
      reached.insert(hit.begin(), hit.end());
    }
  }
  for (int c = 0; c < 5; ++c) {
    for (int r = 0; r < 5; ++r) {
      const bool near = std::abs(c - 2) <= 1 && std::abs(r - 2) <= 1;
      if (!near) {
        EXPECT_FALSE(reached.count(board.block[c][r].object))
            << "reaches the bead at " << c << "," << r;
      }
    }
  }
}

TEST_P(BeadSizing, BeadsInNeighbouringColumnsNeverTouch) {
  Board board(GetParam());
  const float span = 7 * board.worldPitch();
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE(testing::Message() << "row " << r);
    const Vector2 left = board.CellCenter(-1, r);
    const Vector2 right = left + Vector2{span, 0};
    // Entries going right are left edges; entries coming back are right edges.
    const std::vector<float> leftEdges = board.Entries(left, right);
    std::vector<float> rightEdges = board.Entries(right, left);
    ASSERT_EQ(leftEdges.size(), 5u);
    ASSERT_EQ(rightEdges.size(), 5u);
    for (float& e : rightEdges) e = span - e;
    std::reverse(rightEdges.begin(), rightEdges.end());
    for (int c = 0; c + 1 < 5; ++c) {
      EXPECT_GT(leftEdges[c + 1] - rightEdges[c], kTouchGap) << "columns " << c << " and " << c + 1;
    }
  }
}

TEST_P(BeadSizing, AStackOfSevenLinesUpWithTheCellsAndEachLandingRayReachesTheBeadBelow) {
  Board board(GetParam());
  const float pitch = board.worldPitch();
  for (int r = 0; r < 7; ++r) {
    SCOPED_TRACE(testing::Message() << "bead " << r);
    const Vector2 at = board.tower[r].position();
    const Vector2 cell = board.CellCenter(Board::kTowerColumn, r);
    EXPECT_NEAR(at.x, cell.x, 1e-5f);
    // A loaded stack rests a little into Box2D's slop: the bottom bead of
    // seven sits up to 1.5 mm under its cell.
    EXPECT_NEAR(at.y, cell.y, 0.0015f + 0.01f * pitch * r);
    EXPECT_EQ(board.tower[r].body->velocity().y, 0.0f) << "not at rest";

    const GameObject* below = r > 0 ? board.tower[r - 1].object : board.towerTile.object;
    bool reached = false;
    for (const auto& h : board.rig.world().RaycastAll(at, {0, -1}, kLandingRay)) {
      reached |= &h.collider->gameObject() == below;
    }
    EXPECT_TRUE(reached) << "the landing ray misses what the bead rests on";
  }
}

INSTANTIATE_TEST_SUITE_P(ContainerScales, BeadSizing, ::testing::Values(0.40f, 0.46f, 0.53f, 0.58f),
                         [](const auto& test) {
                           return "scale_" + std::to_string(int(test.param * 100 + 0.5f));
                         });

}  // namespace
