#pragma once

#include "game/base/color_type.h"
#include "game/base/theme.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component.h"

namespace Pomelo {

/// The nova at an exploded bead. It only takes the bead's colours; its
/// particle effect hides the object once it has played.
class NovaHandler : public platform::Component {
 public:
  platform::ParticleSystem* nova = nullptr;  // the expanding ring
  platform::ParticleSystem* glow = nullptr;  // the flash under it

  /// Gives `nova` the bead's glow gradient as its colour over lifetime and `glow` the bead
  /// colour as its start colour, from the bead colour's preset.
  void SetParticleColor(const ThemePreset& preset);
};

}  // namespace Pomelo
