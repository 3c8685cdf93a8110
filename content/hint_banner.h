#pragma once

#include "content/game_assets.h"
#include "game/hints/first_hints.h"
#include "platform/scene/scene.h"

namespace content {

/// The first-time hints' banner: one line on a card along the bottom of the screen, under the
/// board, where no column's tap lands; the card is its own button, and a tap on it hands the
/// hint back to `hints` (and reaches nothing under it). Built hidden under `canvas`.
Pomelo::FirstHints::Banner BuildHintBanner(platform::Scene& scene, platform::GameObject* canvas,
                                           const GameAssets& assets, Pomelo::FirstHints& hints);

}  // namespace content
