#include "app/game_run.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>

#include "app/stop_signals.h"
#include "app/storage_setup.h"
#include "app/window_settings.h"
#include "content/game_assets.h"
#include "content/game_scene.h"
#include "content/game_start.h"
#include "content/scenes.h"
#include "content/sound_bank.h"
#include "game/board/game_controller.h"
#include "platform/app/engine.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/offscreen_renderer.h"
#include "platform/backend/sdl/sdl_audio.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/text_image.h"
#include "platform/core/printable.h"
#include "platform/core/thread_priority.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"

namespace app {

namespace {

// A headless run with --until-finish and no --frames still ends: ten minutes of play.
// It ends once the finish screen is up and the result reported, so the trace
// holds the stars and the report.
constexpr long long kUntilFinishFrameCap = 60LL * 60 * 10;

// Plays a tap script's commands at their frames through the real input path. The commands are
// walked once in frame order, so a frame costs only its own commands, however long the script.
class ScriptPlayer {
 public:
  ScriptPlayer(const TapScript& script, std::string source, platform::Engine& engine,
               platform::HeadlessBackend& backend, std::ostream& err)
      : script_(script),
        byFrame_(CommandsByFrame(script)),
        source_(std::move(source)),
        engine_(engine),
        backend_(backend),
        err_(err) {
    for (const TapCommand& c : script_.commands) {
      if (c.kind == TapCommand::Kind::Point) backend_.ScheduleTap(c.frame, c.point);
      if (c.kind == TapCommand::Kind::Enter) backend_.ScheduleKey(c.frame, platform::Key::Enter);
      if (c.kind == TapCommand::Kind::Key) backend_.ScheduleKey(c.frame, c.key);
      if (c.kind == TapCommand::Kind::Unfocus) backend_.ScheduleFocusLoss(c.frame);
      if (c.kind == TapCommand::Kind::Hover) backend_.ScheduleHover(c.frame, c.point);
    }
  }

  /// Called once a frame, with frames in increasing order.
  void AtFrame(long long frame) {
    while (next_ < byFrame_.size() && script_.commands[byFrame_[next_]].frame < frame) ++next_;
    for (; next_ < byFrame_.size() && script_.commands[byFrame_[next_]].frame == frame; ++next_) {
      const TapCommand& c = script_.commands[byFrame_[next_]];
      switch (c.kind) {
        case TapCommand::Kind::Column:
          Column(c, frame);
          break;
        case TapCommand::Kind::Next:
          Button(c, &EventManager::ClickNextButton);
          break;
        case TapCommand::Kind::Restart:
          Button(c, &EventManager::ClickRestartButton);
          break;
        case TapCommand::Kind::Detonate:
          Detonate(c, frame);
          break;
        case TapCommand::Kind::Point:
        case TapCommand::Kind::Enter:
        case TapCommand::Kind::Key:
        case TapCommand::Kind::Unfocus:
        case TapCommand::Kind::Hover:
          break;
      }
    }
  }

 private:
  void Column(const TapCommand& c, long long frame) {
    platform::Scene* scene = engine_.activeScene();
    const auto point = scene ? content::ColumnScreenPoint(*scene, c.column) : std::nullopt;
    if (!point) {
      err_ << "pomelo: " << source_ << ":" << c.line << ": no column " << c.column
           << " on the board at frame " << frame << "; tap skipped\n";
      return;
    }
    backend_.ScheduleTap(frame, *point);
  }
  void Detonate(const TapCommand& c, long long frame) {
    platform::Scene* scene = engine_.activeScene();
    if (!scene || !content::DetonateAt(*scene, c.point)) {
      err_ << "pomelo: " << source_ << ":" << c.line << ": no bead at " << c.point.x << " "
           << c.point.y << " at frame " << frame << "; detonate skipped\n";
    }
  }
  void Button(const TapCommand& c, void (EventManager::*press)()) {
    const platform::Scene* scene = engine_.activeScene();
    const content::GameSceneParts* game = scene ? content::GameSceneOf(*scene) : nullptr;
    if (!game) {
      err_ << "pomelo: " << source_ << ":" << c.line << ": no game scene to press a button in\n";
      return;
    }
    (game->hub.*press)();
  }

  const TapScript& script_;
  std::vector<std::size_t> byFrame_;
  std::size_t next_ = 0;
  std::string source_;
  platform::Engine& engine_;
  platform::HeadlessBackend& backend_;
  std::ostream& err_;
};

}  // namespace

// The text burst's words, in the game's font. Each is drawn the first time a
// burst shows it, not at start-up, which it would hold up by more than a
// tenth. Without a font a word is an empty picture and the burst shows
// nothing; the window reports the missing font itself.
void PrepareTextBurstWords(content::GameAssets& assets,
                           const std::function<platform::FontFiles()>& fonts) {
  for (std::size_t i = 0; i < content::kTextBurstWords.size(); ++i) {
    const auto paint = [fonts, word = std::string(content::kTextBurstWords[i])] {
      platform::TextImageStyle style;
      style.pixelSize = 120;
      style.fill = {1.0f, 0.86f, 0.3f, 1};
      style.outline = {0.45f, 0.12f, 0.05f, 1};
      style.outlinePx = 8;
      std::string error;
      const auto drawn = platform::DrawTextImage(fonts(), word, style, &error);
      if (!drawn) return platform::Image{};
      // Particles are square: centre the word on a clear square so it keeps its shape.
      const int side = std::max(drawn->width, drawn->height);
      platform::Image square = platform::MakeImage(side, side);
      platform::CopySubImage(*drawn, {0, 0, drawn->width, drawn->height}, square,
                             (side - drawn->width) / 2, (side - drawn->height) / 2);
      return square;
    };
    assets.textBurstTextures[i] =
        std::make_shared<platform::Texture>(paint, "text_burst_" + std::to_string(i));
  }
}

content::GameStartOptions StartOptionsOf(const CliOptions& o, bool window) {
  content::GameStartOptions start;
  start.seed = o.seed;
  start.demo = o.demo;
  if (o.log) start.log = content::GameStartOptions::Log::KeepOn;
  content::SceneOptions& scene = start.scene;
  scene.isFixedLevel = o.level > 0;
  scene.fixedLevel = o.level;
  scene.colourBlind = o.colourBlind;
  if (o.overlay == "endless") scene.overlay = TutorialTypes::Endless;
  if (o.overlay == "horizontal") scene.overlay = TutorialTypes::Horizontal;
  scene.startCard = window || o.startCard;
  // Headless runs, and a level tried with --level, go straight into the level.
  const std::string opens = !o.open.empty() ? o.open : !window || o.level > 0 ? "level" : "title";
  if (opens == "title") scene.opening = content::SceneOptions::Opening::Title;
  if (opens == "map") scene.opening = content::SceneOptions::Opening::Map;
  start.unseen = !window && !o.screenshot;
  return start;
}

int GameRun::Play(std::ostream& /*out*/, std::ostream& err) {
  // Before SDL starts, which then leaves them be: a window and a headless run stop alike.
  const StopSignals stop;
  const CliOptions& o = options_;
  // While this is the only thread.
  if (!o.headless) platform::SdlBackend::PrepareProcess();
  const bool draws = !o.headless || o.screenshot.has_value();
  // The sounds, for a window only (a headless run is silent), are made once the first picture is
  // on the screen: made while the window opens, they took a core from it.
  std::future<platform::SoundSet> sounds;
  const platform::FontFiles requested{o.font ? o.font->string() : std::string(),
                                      o.font ? o.font->string() : std::string()};
  // Asked of fontconfig once for the whole run, while the window opens, and only by a run that
  // draws. When that fails the names stay as asked, and the window or the offscreen renderer
  // says why as it opens them.
  const std::shared_future<platform::FontFiles> resolved =
      std::async(draws ? std::launch::async : std::launch::deferred, [requested] {
        platform::YieldToOtherThreads();
        platform::FontFiles found = requested;
        std::string ignored;
        platform::ResolveFontFiles(requested, &found, &ignored);
        return found;
      }).share();
  const auto fonts = [resolved] { return resolved.get(); };
  // A window's data is read while SDL starts video, which is mostly waiting on the display
  // server; the window opens once the data is read and lets the run start (a run that cannot
  // start shows no window).
  std::future<content::AssetsResult> reading = std::async(
      o.headless ? std::launch::deferred : std::launch::async,
      [assetsDir = o.assets.value_or(content::DefaultAssetsDir()), cacheDir = DefaultCacheDir()] {
        content::AssetsResult read = content::LoadGameData(assetsDir);
        if (read.assets) content::LayOutSprites(*read.assets, cacheDir);
        return read;
      });
  // Declared before the sprites, which paint into it: they are waited for before it goes.
  content::AssetsResult loaded;
  std::future<void> sprites;
  // Takes the data once; 0, or the exit code of a run it cannot start, said why on `err`.
  std::optional<int> refused;
  const auto takeData = [&]() -> int {
    if (refused) return *refused;
    refused = 2;
    loaded = reading.get();
    if (!loaded.assets) {
      err << "pomelo: " << loaded.error << '\n';
      return 2;
    }
    for (const TapCommand& c : script_.commands) {
      if (c.kind == TapCommand::Kind::Detonate && !o.dev) {
        err << "pomelo: " << (o.tapScript ? o.tapScript->string() : std::string()) << ":" << c.line
            << ": detonate is a development aid: add --dev\n";
        return 2;
      }
    }
    const int levelCount = static_cast<int>(loaded.assets->levels.size());
    if (o.level > levelCount) {
      err << "pomelo: --level " << o.level << ": the game has levels 1 to " << levelCount << "\n\n"
          << Usage();
      return 2;
    }
    // The atlas's pixels are read from the cache (or painted) while the window opens, and only
    // for a run that draws: nothing reads them before the first frame, which waits for them.
    if (draws) {
      sprites = std::async(std::launch::async, [&assets = *loaded.assets] {
        platform::YieldToOtherThreads();
        content::MakeSpritePixels(assets);
      });
    }
    PrepareTextBurstWords(*loaded.assets, fonts);
    refused = 0;
    return 0;
  };
  if (o.headless && takeData() != 0) return *refused;

  std::unique_ptr<platform::HeadlessBackend> headless;
  std::unique_ptr<platform::SdlBackend> window;
  std::unique_ptr<platform::OffscreenRenderer> offscreen;
  platform::Backend* backend = nullptr;
  std::string error;
  // Opened once the screen is known to work, so a run that cannot start touches nothing stored.
  // Trying a level erases its settings at every load: a scratch run, whose settings stay in
  // memory. Without a data folder named for it, its reports do too.
  const std::filesystem::path dataDir = o.dataDir.value_or(DefaultDataDir());
  Storage storage;
  const auto openStorage = [&] {
    if (o.level > 0 && !o.dataDir) {
      storage = ThrowawayStorage();
    } else {
      storage = OpenStorage(dataDir, err, o.level > 0 ? Keeps::kReportsOnly : Keeps::kEverything);
    }
  };
  if (o.headless) {
    headless = std::make_unique<platform::HeadlessBackend>(
        platform::Screen{o.screenWidth, o.screenHeight, o.pixelsPerPoint});
    if (o.screenshot) {
      offscreen = platform::OffscreenRenderer::Create(fonts(), &error);
      if (!offscreen) {
        err << "pomelo: " << error << '\n';
        return 2;
      }
    }
    backend = headless.get();
  } else {
    platform::SdlBackend::Options windowOptions;
    windowOptions.awaitFonts = fonts;
    windowOptions.background = content::kBackground;
    windowOptions.requireDisplay = true;
    // Phone and tablet shapes get the whole window; a wider one, a landscape desktop, shows the
    // game at a tablet's shape in the middle.
    windowOptions.widestAspect = 3.0f / 4.0f;
    windowOptions.ready = [&](std::string*) { return takeData() == 0; };
    // Asked once video has started: where the window was last, from the store.
    windowOptions.placement = [&]() -> std::optional<platform::RectInt> {
      openStorage();
      if (!storage.settings) return std::nullopt;
      std::string complaint;
      auto place = ReadWindowPlace(*storage.settings, &complaint);
      if (!complaint.empty()) err << "pomelo: " << complaint << '\n';
      return place;
    };
    platform::SdlBackend::Failure failure = platform::SdlBackend::Failure::None;
    window = platform::SdlBackend::Create(windowOptions, &error, &failure);
    // The data's complaint comes first, as it would without a display.
    if (!window && takeData() != 0) return *refused;
    if (!window && failure == platform::SdlBackend::Failure::NoDisplay) {
      err << "pomelo: " << error
          << "; use --headless to run without a window, or start a display such as Xvfb\n";
      return 1;
    }
    if (!window) {
      err << "pomelo: " << error << '\n';
      return 2;
    }
    backend = window.get();
  }
  const content::GameAssets& assets = *loaded.assets;

  if (!storage.settings && !storage.folderInUse) openStorage();
  if (storage.folderInUse) {
    err << "pomelo: " << FolderInUseMessage(dataDir) << '\n';
    return 1;
  }

  std::vector<std::string> complaints;
  content::GameStartOptions start = StartOptionsOf(o, window != nullptr);
  start.traceFile = o.trace;
  start.storedComplaints = &complaints;
  if (window) {
    start.sound = [&sounds](std::string* why) -> std::unique_ptr<platform::Audio> {
      return platform::SdlAudio::Open(sounds.get(), why);
    };
    // The music takes some tens of milliseconds to make: the title's first frames do not wait
    // for it, and the sound starts a few frames later.
    start.soundReady = [&sounds, &window] {
      if (!sounds.valid()) {
        if (window->pictured())
          sounds = std::async(std::launch::async, content::SynthesiseGameSounds);
        return false;
      }
      return sounds.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
  }
  std::unique_ptr<content::Game> game = content::Game::Start(
      assets, *backend, *storage.settings, *storage.analytics, std::move(start), &error);
  for (const std::string& line : complaints) {
    err << "pomelo: " << platform::Printable((dataDir / "settings.db").string()) << ": " << line
        << '\n';
  }
  if (!game) {
    err << "pomelo: " << error << '\n';
    return 2;
  }
  platform::Engine& engine = game->engine();
  if (sprites.valid()) sprites.get();

  const long long frames = o.frames.value_or(o.headless ? kUntilFinishFrameCap : -1);
  std::unique_ptr<ScriptPlayer> player;
  if (headless) {
    player = std::make_unique<ScriptPlayer>(
        script_, o.tapScript ? o.tapScript->string() : std::string(), engine, *headless, err);
    headless->SetFrameHook([&](long long frame) {
      const platform::Scene* scene = engine.activeScene();
      const content::GameSceneParts* parts = scene ? content::GameSceneOf(*scene) : nullptr;
      if (o.untilFinish && parts && parts->hud.isFinishScreenDone()) headless->RequestQuit();
      player->AtFrame(frame);
    });
  }
  for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
    // In a window, the last frame drawn is the one the player saw last.
    if (window && o.screenshot && frame == frames - 1) window->RequestScreenshot(*o.screenshot);
    const bool keepGoing = game->RunFrame();
    if (o.markFrames) err << "frame " << frame << '\n' << std::flush;
    if (observer_) observer_(frame, storage);
    // Every frame, so a game that is killed still opens where it was; free while it stays put.
    if (window) StoreWindowPlace(*storage.settings, window->windowPlace());
    if (!keepGoing || stop.stopped()) break;
    // A development aid in the window: a right click bursts the bead under it
    // by its straight lines.
    if (window && o.dev) {
      if (const auto click = engine.input().secondaryClick()) {
        if (platform::Scene* scene = engine.activeScene()) content::DetonateAt(*scene, *click);
      }
    }
  }
  if (window && !window->screenshotError().empty()) {
    err << "pomelo: " << window->screenshotError() << '\n';
  }

  if (platform::Scene* scene = engine.activeScene()) {
    if (const content::GameSceneParts* parts = content::GameSceneOf(*scene)) {
      engine.trace().Emit("board", [&](auto& j) { j["rows"] = parts->board.BoardRows(); });
    }
    if (offscreen) {
      offscreen->Render(*scene);
      if (!offscreen->SaveScreenshot(*o.screenshot, &error)) {
        err << "pomelo: " << error << '\n';
        return 1;
      }
    }
  }
  engine.Shutdown();
  if (!engine.trace().good()) {
    err << "pomelo: cannot write the trace to " << platform::Printable(o.trace->string())
        << ": the run's trace is incomplete\n";
    return 1;
  }
  return stop.ExitCode();
}

}  // namespace app
