#include "content/game_start.h"

#include <utility>

#include "content/demo_scene.h"
#include "content/stored_check.h"

namespace content {

namespace {

platform::Engine::Config ConfigOf(const GameStartOptions& options) {
  platform::Engine::Config config;
  if (options.seed) config.seed = *options.seed;
  config.unseen = options.unseen;
  return config;
}

}  // namespace

Game::Game(platform::Backend& backend, platform::Settings& settings, platform::Analytics& analytics,
           GameStartOptions options)
    : options_(std::move(options)), engine_(backend, settings, analytics, ConfigOf(options_)) {}

std::unique_ptr<Game> Game::Start(const GameAssets& assets, platform::Backend& backend,
                                  platform::Settings& settings, platform::Analytics& analytics,
                                  GameStartOptions options, std::string* error) {
  // Before anything reads them, so each bad value is named once, as the game starts.
  if (options.storedComplaints) {
    for (std::string& line : CheckStoredValues(settings, assets)) {
      options.storedComplaints->push_back(std::move(line));
    }
  }
  std::unique_ptr<Game> game(new Game(backend, settings, analytics, std::move(options)));
  const GameStartOptions& o = game->options_;
  platform::Engine& engine = game->engine_;
  if (o.log == GameStartOptions::Log::KeepOn) engine.log().KeepOn();
  if (o.log == GameStartOptions::Log::Off) engine.log().SetEnabled(false);
  if (o.traceFile && !engine.trace().Open(*o.traceFile)) {
    if (error) *error = "cannot write the trace to " + o.traceFile->string();
    return nullptr;
  }
  if (o.traceStream) engine.trace().OpenStream(*o.traceStream);
  if (o.demo) {
    engine.RegisterScene(0, [&assets](platform::Scene& s) { BuildDemoScene(s, assets); });
  } else {
    RegisterScenes(engine, assets, o.scene);
  }
  engine.LoadScene(0);
  return game;
}

bool Game::RunFrame() {
  const bool keepGoing = engine_.RunFrame();
  if (!soundAsked_ && (!options_.soundReady || options_.soundReady())) {
    soundAsked_ = true;
    // No device (none on the machine, or its audio cannot start) is a silent game, which is
    // no fault of the player's: a debug line at most.
    if (options_.sound) {
      std::string why;
      audio_ = options_.sound(&why);
      if (!audio_ && options_.log == GameStartOptions::Log::KeepOn) {
        engine_.log().Log("silent: " + why);
      }
      engine_.SetAudio(audio_.get());
    }
  }
  return keepGoing;
}

}  // namespace content
