#pragma once

#include <string>
#include <vector>

#include "platform/core/color.h"

namespace Pomelo {

// How one bead colour looks: its picture and the colours of its effects.
struct ThemePreset {
  platform::Color beadColor;  // start colour of the explosion and nova effects
  // Atlas name of the bead's picture ("bead_RED"); sprites are looked up when the scene is
  // built, so the theme stays plain data.
  std::string beadSprite;
  platform::Gradient centralOrbGradient;    // carried by the theme format, read by nothing
  platform::Gradient ringGradient;          // carried by the theme format, read by nothing
  platform::Gradient sparkleTrailGradient;  // carried by the theme format, read by nothing
  platform::Gradient glowGradient;          // the nova's colour over its lifetime
  platform::Gradient trail;                 // the bead's own trail and the flying trail
  platform::Gradient trailFlakes;           // the flakes of the flying trail
};

// The colour theme behind the scene's ThemeContainer.
struct ThemeData {
  std::vector<ThemePreset> themePresets;  // indexed by ColorType value, COLORFUL last
  platform::Color tileLightColor;         // tiles and arrows of even columns
  platform::Color tileDarkColor;          // tiles and arrows of odd columns
  platform::Gradient jokerGradient;       // carried by the theme format, read by nothing
};

}  // namespace Pomelo
