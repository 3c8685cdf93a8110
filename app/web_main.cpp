// Pomelo in a browser page. The page (web/index.html) turns its query into the command line's
// options, mounts the player's stored data at /data and starts this; the page's animation
// frames then drive the game, one frame each.
//
//   ?seed=N&level=N&open=WHERE&log   as the command line's --seed, --level, --open and --log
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
#include "content/game_start.h"
#include "content/music_loop.h"
#include "content/scenes.h"
#include "content/sound_bank.h"
#include "platform/app/engine.h"
#include "platform/audio/sound.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/backend/sdl/sdl_audio.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/texture_cache.h"
#include "platform/backend/sdl/web_backend.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shell/music_player.h"
#include "shell/player_prefs.h"
#include "shell/sound_cue.h"

namespace {

constexpr const char* kDataDir = "/data";
constexpr const char* kAssetsDir = "/assets";
// What the game can make again (the painted sprite atlas), kept in the browser's storage apart
// from the player's data.
constexpr const char* kCacheDir = "/cache";

// Everything a run holds, alive from the start until the page goes.
struct WebRun {
  app::CliOptions options;
  std::unique_ptr<content::GameAssets> assets;
  platform::FontFiles fonts;
  std::unique_ptr<platform::WebBackend> backend;
  app::Storage storage;
  std::unique_ptr<content::Game> game;
  bool step = false;
  bool over = false;
  // The page's WebGL context is gone: the game stands still until it comes back.
  bool contextLost = false;
  long long frame = 0;
  // What the data folder's files looked like after the last frame, to tell a frame that saved.
  std::vector<std::pair<long long, long long>> stored;
  // The sprite atlas is still to be copied to the browser's storage: after the first frame, so
  // that the copy of its 4 MB takes no time from the start-up's tasks.
  bool atlasToStore = false;
  // The game's sound: its clips made and its device opened once the page shows the first
  // board, each in a task of its own; the game takes it at the frame after (`soundReady`).
  bool soundAsked = false;
  bool soundReady = false;
  platform::SoundSet soundClips;
  std::unique_ptr<platform::Audio> soundDevice;
  std::string silentWhy;
};

WebRun* run = nullptr;

// The game's sound through SDL's (on the page's Web Audio), and the phone's buzz as a group
// starts to burst: its first pop. Without a sound device the buzz still comes.
class WebSound final : public platform::Audio {
 public:
  WebSound(std::unique_ptr<platform::Audio> sound, const platform::Settings& settings)
      : sound_(std::move(sound)), settings_(settings) {}
  void Play(platform::SoundId id, float gain, float pitch) override {
    if (sound_) sound_->Play(id, gain, pitch);
    if (id == static_cast<platform::SoundId>(SoundCue::Pop) && pitch == PopPitch(0) &&
        !ReadPlayerPrefs(settings_).reducedMotion) {
      EM_ASM({ Module.pomeloBuzz(); });
    }
  }
  void Loop(platform::SoundId id, float gain) override {
    if (sound_) sound_->Loop(id, gain);
  }

 private:
  std::unique_ptr<platform::Audio> sound_;
  const platform::Settings& settings_;
};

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

// Says why the game cannot start, on the console and on the page; the exit code for main.
int Fail(const std::string& why, int code) {
  std::cerr << "pomelo: " << why << '\n';
  EM_ASM({ Module.pomeloFail('stopped', UTF8ToString($0)); }, why.c_str());
  return code;
}

void RunOneFrame() {
  if (!run || run->over || run->contextLost) return;
  const bool keepGoing = run->game->RunFrame();
  ++run->frame;
  run->game->engine().trace().Flush();
  std::cout.flush();
  // The frame's writes are committed by now; the page copies them to the browser's storage in
  // the background, so the next frame never waits for it.
  std::vector<std::pair<long long, long long>> stored = StoredFiles();
  if (stored != run->stored || run->atlasToStore) {
    run->stored = std::move(stored);
    run->atlasToStore = false;
    EM_ASM({ Module.pomeloSaveData(); });
  }
  if (!keepGoing) {
    run->over = true;
    run->game->engine().Shutdown();
    emscripten_cancel_main_loop();
    // A page cannot close itself: once saved, it starts afresh, as the next launch would.
    EM_ASM({ Module.pomeloSaveData(function() { location.reload(); }); });
  }
}

void AnimationFrame() {
  if (run && !run->step) RunOneFrame();
}

// The music's loop as the page's worker made it while the files downloaded (the same
// synthesis, web/atlas_painter.cpp); made here when the worker's has not come.
platform::Sound WorkersMusic() {
  const int count = EM_ASM_INT({ return Module.pomeloMusic ? Module.pomeloMusic.length : 0; });
  if (count <= 0) return content::SynthesiseMusic();
  platform::Sound music;
  music.sampleRate = content::kMusicRate;
  music.samples.resize(static_cast<std::size_t>(count));
  EM_ASM(
      {
        HEAPF32.set(Module.pomeloMusic, $0 >> 2);
        Module.pomeloMusic = null;
      },
      music.samples.data());
  return music;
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

/// The page's WebGL context was lost (`restored` 0) or is back (1): the game stops its frames
/// meanwhile, and comes back with a new renderer, its textures uploaded again.
EMSCRIPTEN_KEEPALIVE void pomelo_web_context(int restored) {
  if (!run || !run->backend) return;
  if (!restored) {
    run->contextLost = true;
    return;
  }
  std::string error;
  if (!run->backend->window().RenewRenderer(&error)) {
    std::cerr << "pomelo: " << error << '\n';
    EM_ASM({ Module.pomeloFail('webgl'); });
    return;
  }
  run->contextLost = false;
}

/// The page shows the first board: the game's sound is made now, its cues, its music and its
/// device each in a task of their own, so the page answers a touch between them.
EMSCRIPTEN_KEEPALIVE void pomelo_web_sound() {
  if (!run || run->soundAsked) return;
  run->soundAsked = true;
  emscripten_async_call(
      [](void* /*unused*/) {
        run->soundClips = content::SynthesiseSoundBank();
        emscripten_async_call(
            [](void* /*unused*/) {
              static_assert(kMusicClip == kSoundCueCount, "the music follows the cues");
              run->soundClips.push_back(WorkersMusic());
              emscripten_async_call(
                  [](void* /*unused*/) {
                    run->soundDevice =
                        platform::SdlAudio::Open(std::move(run->soundClips), &run->silentWhy);
                    run->soundReady = true;
                  },
                  nullptr, 0);
            },
            nullptr, 0);
      },
      nullptr, 0);
}

/// The frames drawn and presented so far: a frame that would look as the last one is not.
EMSCRIPTEN_KEEPALIVE double pomelo_web_presents() {
  return run && run->backend ? static_cast<double>(run->backend->window().presents()) : 0;
}

/// Where a tap on `column` lands, in canvas pixels (x, or y when `coordinate` is 1); -1 when the
/// board has no such column.
EMSCRIPTEN_KEEPALIVE double pomelo_web_column_point(int column, int coordinate) {
  platform::Scene* scene = run && run->game ? run->game->engine().activeScene() : nullptr;
  const std::optional<platform::Vector2> point =
      scene ? content::ColumnScreenPoint(*scene, column) : std::nullopt;
  if (!point) return -1;
  return coordinate == 1 ? point->y : point->x;
}

/// Where the HUD's "?" is drawn, in canvas pixels: its left, top, width and height for
/// `coordinate` 0 to 3; -1 while no "?" is shown.
EMSCRIPTEN_KEEPALIVE double pomelo_web_help_box(int coordinate) {
  platform::Scene* scene = run && run->game ? run->game->engine().activeScene() : nullptr;
  if (!scene) return -1;
  for (const platform::Button* button : scene->FindObjectsOfType<platform::Button>()) {
    if (button->gameObject().name() != "HelpButton") continue;
    const auto* rect = button->GetComponent<platform::RectTransform>();
    if (!rect) return -1;
    const platform::Rect r = rect->screenRect();
    const float parts[] = {r.x, r.y, r.width, r.height};
    return coordinate >= 0 && coordinate < 4 ? parts[coordinate] : -1;
  }
  return -1;
}
}

namespace {

// The start-up, a step a task: the page's one thread shows the loader and answers the browser
// between them, where one long task would hold both for the whole start.
void StartGame(void* arg) {
  auto* r = static_cast<WebRun*>(arg);
  const app::CliOptions& o = r->options;
  std::vector<std::string> complaints;
  content::GameStartOptions start = app::StartOptionsOf(o, true);
  if (o.trace) start.traceStream = &std::cout;
  start.storedComplaints = &complaints;
  start.soundReady = [r] { return r->soundReady; };
  start.sound = [r, log = o.log](std::string* /*why*/) -> std::unique_ptr<platform::Audio> {
    if (!r->soundDevice && log) r->game->engine().log().Log("silent: " + r->silentWhy);
    return std::make_unique<WebSound>(std::move(r->soundDevice), *r->storage.settings);
  };
  std::string error;
  r->game = content::Game::Start(*r->assets, *r->backend, *r->storage.settings,
                                 *r->storage.analytics, std::move(start), &error);
  for (const std::string& line : complaints) {
    std::cerr << "pomelo: " << kDataDir << "/settings.db: " << line << '\n';
  }
  if (!r->game) {
    Fail(error, 2);
    return;
  }
  r->stored = StoredFiles();
  run = r;
  EM_ASM({
    if (Module.pomeloStarted) Module.pomeloStarted();
  });
  // The page's animation frames (requestAnimationFrame) call it.
  emscripten_set_main_loop(AnimationFrame, 0, 0);
}

void OpenStore(void* arg) {
  auto* r = static_cast<WebRun*>(arg);
  r->storage =
      r->options.level > 0 ? app::ThrowawayStorage() : app::OpenStorage(kDataDir, std::cerr);
  emscripten_async_call(StartGame, r, 0);
}

// The atlas goes up to the GPU before the first frame, which draws it from there.
void UploadSprites(void* arg) {
  auto* r = static_cast<WebRun*>(arg);
  if (const auto& atlas = r->assets->sprites.texture()) {
    r->backend->window().sceneRenderer().textures().Get(atlas);
  }
  emscripten_async_call(OpenStore, r, 0);
}

void OpenWindow(void* arg) {
  auto* r = static_cast<WebRun*>(arg);
  platform::SdlBackend::Options windowOptions;
  windowOptions.fonts = r->fonts;
  windowOptions.background = content::kBackground;
  std::string error;
  r->backend = platform::WebBackend::Create(windowOptions, r->step, &error);
  if (!r->backend) {
    Fail(error, 1);
    return;
  }
  // A lost context must be let come back (preventDefault), which a browser then may do. The
  // canvas's box follows the safe area (the page's style), and SDL its pixels at each resize.
  EM_ASM({
    Module.canvas.addEventListener(
        'webglcontextlost', function(e) {
          e.preventDefault();
          Module._pomelo_web_context(0);
        });
    Module.canvas.addEventListener(
        'webglcontextrestored', function() { Module._pomelo_web_context(1); });
    // SDL sizes the canvas's pixels at a resize of the page; the canvas's own box also changes
    // with the safe area (a notch's inset coming or going) while the page keeps its size.
    if (typeof ResizeObserver == 'function') {
      new ResizeObserver(function() {
        window.dispatchEvent(new Event('resize'));
      }).observe(Module.canvas);
    }
  });
  emscripten_async_call(UploadSprites, r, 0);
}

void PrepareText(void* arg) {
  auto* r = static_cast<WebRun*>(arg);
  std::string error;
  if (!platform::ResolveFontFiles({}, &r->fonts, &error)) {
    Fail(error, 2);
    return;
  }
  const platform::FontFiles fonts = r->fonts;
  app::PrepareTextBurstWords(*r->assets, [fonts] { return fonts; });
  emscripten_async_call(OpenWindow, r, 0);
}

void PaintSprites(void* arg) {
  auto* r = static_cast<WebRun*>(arg);
  content::MakeSpritePixels(*r->assets);
  // An atlas painted just now goes to the browser's storage in the background once the first
  // frame is drawn; one read from there changes nothing, and the copy writes nothing.
  r->atlasToStore = true;
  emscripten_async_call(PrepareText, r, 0);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto* r = new WebRun();
  const auto stepFlag = std::find(args.begin(), args.end(), "--step");
  if (stepFlag != args.end()) {
    r->step = true;
    args.erase(stepFlag);
  }
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) return Fail(parsed.error, 2);
  r->options = parsed.options;

  content::AssetsResult loaded = content::LoadGameData(kAssetsDir);
  if (!loaded.assets) return Fail(loaded.error, 2);
  r->assets = std::move(loaded.assets);
  content::LayOutSprites(*r->assets, kCacheDir);
  // The rest in tasks of their own; main returns to the browser.
  emscripten_async_call(PaintSprites, r, 0);
  return 0;
}
