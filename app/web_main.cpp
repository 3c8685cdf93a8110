// Pomelo in a browser page. The page (web/index.html) turns its query into the command line's
// options, mounts the player's stored data at /data and starts this; the page's animation
// frames then drive the game, one frame each.
//
//   ?seed=N&level=N&log   as the command line's --seed, --level and --log
//   ?trace                the run's trace, a JSON line each, on the console
//   ?step                 frames run only when the page calls pomelo_web_step, each exactly
//                         1/60 s long, so a scripted run matches a headless one frame for frame

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/game_run.h"
#include "app/storage_setup.h"
#include "content/game_assets.h"
#include "content/scenes.h"
#include "platform/app/engine.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/web_backend.h"

namespace {

constexpr const char* kDataDir = "/data";
constexpr const char* kAssetsDir = "/assets";
// What the game can make again (the painted sprite atlas), kept in the browser's storage apart
// from the player's data.
constexpr const char* kCacheDir = "/cache";

// Everything a run holds, alive from the start until the page goes.
struct WebRun {
  std::unique_ptr<content::GameAssets> assets;
  std::unique_ptr<platform::WebBackend> backend;
  app::Storage storage;
  std::unique_ptr<platform::Engine> engine;
  bool step = false;
  bool over = false;
  long long frame = 0;
  // What the data folder's files looked like after the last frame, to tell a frame that saved.
  std::vector<std::pair<long long, long long>> stored;
};

WebRun* run = nullptr;

// The modification time and size of each file the settings live in.
std::vector<std::pair<long long, long long>> StoredFiles() {
  std::vector<std::pair<long long, long long>> seen;
  for (const char* name : {"/data/settings.db", "/data/settings.db-wal"}) {
    struct stat st {};
    if (::stat(name, &st) == 0) {
      seen.emplace_back(
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
          static_cast<long long>(st.st_size));
    } else {
      seen.emplace_back(-1, -1);
    }
  }
  return seen;
}

void RunOneFrame() {
  if (!run || run->over) return;
  const bool keepGoing = run->engine->RunFrame();
  ++run->frame;
  run->engine->trace().Flush();
  std::cout.flush();
  // The frame's writes are committed by now; the page copies them to the browser's storage in
  // the background, so the next frame never waits for it.
  std::vector<std::pair<long long, long long>> stored = StoredFiles();
  if (stored != run->stored) {
    run->stored = std::move(stored);
    EM_ASM({ Module.pomeloSaveData(); });
  }
  if (!keepGoing) {
    run->over = true;
    run->engine->Shutdown();
    emscripten_cancel_main_loop();
    // A page cannot close itself: once saved, it starts afresh, as the next launch would.
    EM_ASM({ Module.pomeloSaveData(function() { location.reload(); }); });
  }
}

void AnimationFrame() {
  if (run && !run->step) RunOneFrame();
}

}  // namespace

extern "C" {

/// Runs `frames` frames at once (a run started with ?step); returns the frames run so far.
EMSCRIPTEN_KEEPALIVE long long pomelo_web_step(int frames) {
  for (int i = 0; i < frames; ++i) RunOneFrame();
  return run ? run->frame : 0;
}

/// The frames run so far.
EMSCRIPTEN_KEEPALIVE long long pomelo_web_frame() { return run ? run->frame : 0; }

/// Where a tap on `column` lands, in canvas pixels (x, or y when `coordinate` is 1); -1 when the
/// board has no such column.
EMSCRIPTEN_KEEPALIVE double pomelo_web_column_point(int column, int coordinate) {
  platform::Scene* scene = run && run->engine ? run->engine->activeScene() : nullptr;
  const std::optional<platform::Vector2> point =
      scene ? content::ColumnScreenPoint(*scene, column) : std::nullopt;
  if (!point) return -1;
  return coordinate == 1 ? point->y : point->x;
}
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto* r = new WebRun();
  const auto stepFlag = std::find(args.begin(), args.end(), "--step");
  if (stepFlag != args.end()) {
    r->step = true;
    args.erase(stepFlag);
  }
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "pomelo: " << parsed.error << '\n';
    return 2;
  }
  const app::CliOptions& o = parsed.options;

  content::AssetsResult loaded = content::LoadGameData(kAssetsDir);
  if (!loaded.assets) {
    std::cerr << "pomelo: " << loaded.error << '\n';
    return 2;
  }
  r->assets = std::move(loaded.assets);
  content::LayOutSprites(*r->assets, kCacheDir);
  content::MakeSpritePixels(*r->assets);
  // An atlas painted just now goes to the browser's storage in the background; one read from
  // there changes nothing, and the copy writes nothing.
  EM_ASM({ Module.pomeloSaveData(); });
  platform::FontFiles fonts;
  std::string error;
  if (!platform::ResolveFontFiles({}, &fonts, &error)) {
    std::cerr << "pomelo: " << error << '\n';
    return 2;
  }
  app::PrepareTextBurstWords(*r->assets, [fonts] { return fonts; });

  platform::SdlBackend::Options windowOptions;
  windowOptions.fonts = fonts;
  windowOptions.background = content::kBackground;
  r->backend = platform::WebBackend::Create(windowOptions, r->step, &error);
  if (!r->backend) {
    std::cerr << "pomelo: " << error << '\n';
    return 1;
  }

  r->storage = o.level > 0 ? app::ThrowawayStorage() : app::OpenStorage(kDataDir, std::cerr);
  platform::Engine::Config config;
  if (o.seed) config.seed = *o.seed;
  r->engine = std::make_unique<platform::Engine>(*r->backend, *r->storage.settings,
                                                 *r->storage.analytics, config);
  if (o.log) r->engine->log().KeepOn();
  if (o.trace) r->engine->trace().OpenStream(std::cout);

  content::SceneOptions scene;
  scene.isFixedLevel = o.level > 0;
  scene.fixedLevel = o.level;
  content::RegisterScenes(*r->engine, *r->assets, scene);
  r->engine->LoadScene(0);
  r->stored = StoredFiles();
  run = r;
  EM_ASM({
    if (Module.pomeloStarted) Module.pomeloStarted();
  });
  // The page's animation frames (requestAnimationFrame) call it; main returns to the browser.
  emscripten_set_main_loop(AnimationFrame, 0, 0);
  return 0;
}
