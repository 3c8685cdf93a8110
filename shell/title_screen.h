#pragma once

#include <optional>

#include "platform/scene/component.h"
#include "shell/level_map.h"

/// The title card's keeper: says in the trace that the title is up, with the
/// level Play continues at, and runs the card's Play and Levels. Escape closes
/// the settings card over the title, and without one ends the game.
class TitleScreen : public platform::Component {
 public:
  LevelSet levels;
  /// A replay picked on the map earlier waits here (the HUD's `replayLevel`);
  /// Play lets go of it. Null: nothing keeps one.
  std::optional<int>* replayLevel = nullptr;

  /// Read at creation.
  const MapProgress& progress() const { return progress_; }
  /// Continues at the stored level, or past it when it was won without Next.
  void Play();
  void OpenLevels();

 protected:
  void Awake() override;
  void Update() override;

 private:
  MapProgress progress_;
};
