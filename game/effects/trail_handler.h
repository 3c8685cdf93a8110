#pragma once

#include "game/base/color_type.h"
#include "game/base/theme.h"
#include "platform/core/vec.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace Pomelo {

class UIController;

/// A trail from an exploded bead to a goal counter: it waits at the bead,
/// flies to the counter, lingers there, hides its object and lowers the
/// counter's visible value.
class TrailHandler : public platform::Component {
 public:
  /// Seconds the trail stands at the bead before it flies.
  static constexpr float kWaitSeconds = 0.2f;
  /// Flight speed in world units per second.
  static constexpr float kSpeed = 300.0f;
  /// Seconds the trail lingers at the counter before it credits it.
  static constexpr float kLingerSeconds = 0.5f;

  platform::ParticleSystem* trail = nullptr;        // the glowing head
  platform::ParticleSystem* trailFlakes = nullptr;  // sparkles shed around it
  /// Optional ribbon drawn along the flight, so the zip to the counter reads as a streak.
  platform::TrailRenderer* ribbon = nullptr;

  /// Gives `trail` (and the ribbon) the preset's trail gradient and `trailFlakes` its flakes
  /// gradient.
  void SetParticleColor(const ThemePreset& preset);
  /// Starts the flight to the goal counter of `colorType` among `goals` (where it stands now),
  /// and the credit of that counter on arrival. Call on an active object; `goals` lives as long
  /// as the scene.
  void MoveGoalUI(UIController& goals, ColorType colorType);

 private:
  platform::Sequence IMoveGoalUI(UIController* goals, platform::Vector3 targetPosition,
                                 ColorType colorType);

  bool isMoveCompleted = false;  // the flight has ended
};

}  // namespace Pomelo
