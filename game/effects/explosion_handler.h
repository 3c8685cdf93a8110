#pragma once

#include "game/base/color_type.h"
#include "game/base/theme.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace Pomelo {

/// The burst at an exploded bead: takes the bead's colour and hides its
/// object 1 s after the object is shown.
class ExplosionHandler : public platform::Component {
 public:
  /// How long a shown explosion stays active, in seconds.
  static constexpr float kShowSeconds = 1.0f;

  platform::ParticleSystem* beadBubbleBlast = nullptr;   // the main burst; must be set
  platform::ParticleSystem* bubbleSubEmitter = nullptr;  // optional
  platform::ParticleSystem* glow = nullptr;              // optional
  platform::ParticleSystem* droplets = nullptr;          // optional

  /// Gives every set part the preset's bead colour as its start colour, and switches the main
  /// burst's colour over lifetime off.
  void SetParticleColor(const ThemePreset& preset);

 protected:
  void OnEnable() override;

 private:
  platform::Sequence IHide();
};

}  // namespace Pomelo
