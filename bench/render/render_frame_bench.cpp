// One frame of a full level drawn offscreen by SDL's software renderer at
// 1080 x 1920: the 8 x 6 board (cells, inner shadows, beads and the edge
// shadows), a burst of 50 particles and a HUD of 10 images and 5 texts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/sprite_atlas.h"
#include "platform/analytics/memory_analytics.h"
#include "platform/app/engine.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/offscreen_renderer.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/storage/memory_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace {

using platform::GameObject;
using platform::Scene;
using platform::SpriteSheet;
using platform::Vector2;
using platform::Vector3;

constexpr int kColumns = 8, kRows = 6;
constexpr float kCell = 1.28f;

void Sprite(Scene& s, const SpriteSheet& sheet, const char* name, Vector3 at, int order,
            platform::Color tint = platform::Color::White()) {
  GameObject* o = s.CreateObject(name);
  o->transform().SetPosition(at);
  auto& sr = o->AddComponent<platform::SpriteRenderer>();
  sr.sprite = sheet.Get(name);
  sr.sortingOrder = order;
  sr.color = tint;
}

void UiObject(Scene& s, GameObject* canvas, Vector2 anchor, Vector2 size, const SpriteSheet* sheet,
              const char* sprite, const char* text) {
  GameObject* o = s.CreateObject("hud", canvas);
  auto& rt = o->AddComponent<platform::RectTransform>();
  rt.AnchorAt(anchor, size);
  if (sprite) {
    auto& image = o->AddComponent<platform::UIImage>();
    if (sheet)
      image.sprite = sheet->Get(sprite);
    else
      image.color = {0.1f, 0.05f, 0.2f, 0.8f};
  }
  if (text) {
    auto& t = o->AddComponent<platform::UIText>();
    t.text = text;
    t.fontSize = 64;
    t.bold = true;
    t.outline = true;
  }
}

void BuildLevel(Scene& s, const SpriteSheet& sheet) {
  GameObject* cam = s.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<platform::Camera>().orthographicSize = 10;  // the board spans 91% of the width
  const char* beads[] = {"bead_RED",    "bead_GREEN", "bead_BLUE",  "bead_ORANGE",
                         "bead_PURPLE", "bead_PINK",  "bead_YELLOW"};
  const Vector3 origin{-(kColumns - 1) * kCell / 2, -(kRows - 1) * kCell / 2 - 1, 0};
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      const Vector3 at = origin + Vector3{c * kCell, r * kCell, 0};
      Sprite(s, sheet, "cell", at, 0,
             {0.93f, 0.88f, 0.98f, 1});  // cells are painted neutral, to be tinted
      Sprite(s, sheet, "shadow_inner", at, 1);
      Sprite(s, sheet, beads[(c * 3 + r) % 7], at, 3);
    }
    Sprite(s, sheet, "shadow_top", origin + Vector3{c * kCell, (kRows - 0.5f) * kCell + 0.16f, 0},
           1);
  }

  GameObject* burst = s.CreateObject("burst");
  burst->transform().SetPosition(origin + Vector3{3 * kCell, 2 * kCell, 0});
  auto& ps = burst->AddComponent<platform::ParticleSystem>();
  ps.looping = false;
  ps.emission.rateOverTime = 0;
  ps.emission.burstCount = 50;
  ps.startSpeed = {0.5f, 3.0f};
  ps.startSize = {0.2f, 0.5f};
  ps.startLifetime = 1000.0f;
  ps.sortingOrder = 10;
  ps.material = std::make_shared<platform::ParticleMaterial>();
  ps.material->mainTexture = sheet.texture();
  ps.material->textureRegion = sheet.Get("particle").region;

  GameObject* canvas = s.CreateObject("canvas");
  canvas->AddComponent<platform::Canvas>();
  UiObject(s, canvas, {0.5f, 0.94f}, {1020, 260}, nullptr, "panel", nullptr);
  for (int i = 0; i < 4; ++i)
    UiObject(s, canvas, {0.45f + 0.13f * i, 0.94f}, {120, 120}, &sheet, beads[i], nullptr);
  for (int i = 0; i < 3; ++i)
    UiObject(s, canvas, {0.3f + 0.2f * i, 0.82f}, {110, 110}, &sheet, "star_yellow", nullptr);
  UiObject(s, canvas, {0.5f, 0.06f}, {1020, 160}, nullptr, "panel", nullptr);
  UiObject(s, canvas, {0.9f, 0.06f}, {120, 120}, &sheet, "check", nullptr);
  UiObject(s, canvas, {0.18f, 0.94f}, {300, 200}, nullptr, nullptr, "MOVES\n25");
  for (int i = 0; i < 4; ++i)
    UiObject(s, canvas, {0.5f + 0.13f * i, 0.91f}, {120, 70}, nullptr, nullptr, "12");
}

// Arguments: screen width and height in pixels. With `falling`, one bead in
// the middle of the board moves down a few pixels every frame, as in play,
// so the sprites above it in the draw order are drawn afresh each frame. With
// `partial`, each frame is drawn over the last one where it changed only, as
// a window draws it. With `bursting`, the burst goes off again every 40 frames
// and its particles fly, grow and fade as a bead's burst does, a frame of the
// game each time.
void RenderLevelFrames(benchmark::State& state, bool falling, bool partial = false,
                       bool bursting = false) {
  content::SpriteAtlasImage atlas = content::DrawSpriteAtlas();
  const SpriteSheet sheet(std::make_shared<platform::Texture>(std::move(atlas.image), "atlas"),
                          atlas.regions);
  platform::HeadlessBackend backend(
      platform::Screen{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
  platform::MemorySettings settings;
  platform::MemoryAnalytics analytics;
  platform::Engine engine(backend, settings, analytics);
  engine.RegisterScene(0, [&](Scene& s) { BuildLevel(s, sheet); });
  engine.LoadScene(0);
  for (int i = 0; i < 20; ++i) engine.RunFrame();  // the burst spreads out

  std::string error;
  auto out = platform::OffscreenRenderer::Create({}, &error);
  if (!out) {
    state.SkipWithError(error.c_str());
    return;
  }
  Scene& scene = *engine.activeScene();
  out->Render(scene);  // the surface the size of the screen, and its scene renderer
  out->sceneRenderer()->SetPartialEnabled(partial);
  // The first frames of a level upload the atlas, draw the texts and prepare
  // the sprites at their screen size; the figure is for the frames after.
  out->Render(scene);
  out->Render(scene);
  platform::SpriteRenderer* bead = nullptr;
  int seen = 0;
  for (auto* sr : scene.FindObjectsOfType<platform::SpriteRenderer>()) {
    if (sr->sortingOrder == 3 && seen++ == kColumns * kRows / 2) bead = sr;
  }
  const Vector3 rest = bead ? bead->transform().position() : Vector3{};
  auto* burst = scene.FindObjectOfType<platform::ParticleSystem>();
  if (bursting && burst) {
    burst->startLifetime = {0.4f, 0.66f};
    burst->sizeOverLifetime = {.enabled = true, .start = 0.5f, .end = 1.5f};
    burst->colorOverLifetime = {
        .enabled = true,
        .color = platform::Gradient::Between(platform::Color::White(), {1, 1, 1, 0})};
  }
  int step = 0;
  for (auto _ : state) {
    if (falling && bead) {
      step = (step + 1) % 32;
      bead->transform().SetPosition(rest + Vector3{0, -0.04f * step, 0});
    }
    if (bursting && burst) {
      if (step++ % 40 == 0) {
        burst->Stop(platform::ParticleStopBehavior::StopEmittingAndClear);
        burst->Emit(50);
      }
      engine.RunFrame();
    }
    out->Render(scene);
    benchmark::ClobberMemory();
  }
  state.counters["sprites"] = kColumns * kRows * 3 + kColumns;
  state.counters["drawn_share"] = static_cast<double>(out->sceneRenderer()->lastDrawnArea()) /
                                  static_cast<double>(state.range(0) * state.range(1));
  const auto* ps = scene.FindObjectOfType<platform::ParticleSystem>();
  state.counters["particles"] = ps ? ps->particleCount() : 0;
}
void BM_RenderLevelFrameSoftware(benchmark::State& state) { RenderLevelFrames(state, false); }
BENCHMARK(BM_RenderLevelFrameSoftware)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond);

void BM_RenderLevelFrameSoftwareBeadFalling(benchmark::State& state) {
  RenderLevelFrames(state, true);
}
BENCHMARK(BM_RenderLevelFrameSoftwareBeadFalling)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond);

// A changed frame as the window draws it: only where the bead was and is.
void BM_RenderLevelFrameSoftwareBeadFallingPartial(benchmark::State& state) {
  RenderLevelFrames(state, true, true);
}
BENCHMARK(BM_RenderLevelFrameSoftwareBeadFallingPartial)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond);

// A burst in flight over the board, drawn as the window draws it: around its particles only.
void BM_RenderLevelFrameSoftwareBurstPartial(benchmark::State& state) {
  RenderLevelFrames(state, false, true, true);
}
BENCHMARK(BM_RenderLevelFrameSoftwareBurstPartial)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond);

}  // namespace
