#pragma once

namespace platform {

struct Time;
class Random;
class DebugLog;
class Settings;
class Analytics;
class Input;
struct Screen;
struct Application;
class Trace;
class SceneLoader;
class Audio;

/// What a component may reach of the engine. The pointers are owned by the
/// engine and valid for the whole run; tests fill them with fakes.
struct EngineServices {
  const Time* time = nullptr;
  Random* random = nullptr;
  /// The looks' own source (particles): what an effect draws never changes the game's draws.
  Random* effectsRandom = nullptr;
  DebugLog* log = nullptr;
  Settings* settings = nullptr;
  Analytics* analytics = nullptr;
  Input* input = nullptr;
  Screen* screen = nullptr;
  Application* application = nullptr;
  Trace* trace = nullptr;
  SceneLoader* sceneLoader = nullptr;
  /// Sound; silent unless the app gives the engine a device. May be null in a test's fakes.
  Audio* audio = nullptr;
  /// Nothing of this run is ever drawn: the looks may leave out what only a picture shows, and
  /// must still draw from the random sources and take their time exactly as a drawn run does.
  bool unseen = false;
};

/// Loads scenes by build index; the load happens at the start of the next frame.
class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  virtual void LoadScene(int buildIndex) = 0;
};

}  // namespace platform
