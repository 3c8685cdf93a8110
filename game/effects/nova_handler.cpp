/*
 * Recolours a pooled nova for its bead before it is shown.
 */
#include "game/effects/nova_handler.h"

#include "game/base/theme_container.h"

namespace Pomelo {

void NovaHandler::SetParticleColor(const ThemePreset& preset) {
  // Either part may be null.
  if (nova) nova->colorOverLifetime.color = preset.glowGradient;
  if (glow) glow->startColor = preset.beadColor;
}

}  // namespace Pomelo
