#include "game/effects/nova_handler.h"

#include "game/base/theme_container.h"

namespace Pomelo {

void NovaHandler::SetParticleColor(ColorType colorType) {
  const ThemeContainer* theme = ThemeContainer::instance;
  if (!theme) return;
  const ThemePreset& preset = theme->Preset(ToInt(colorType));
  if (nova) nova->colorOverLifetime.color = preset.glowGradient;
  if (glow) glow->startColor = preset.beadColor;
}

}  // namespace Pomelo
