#pragma once

#include "content/game_assets.h"
#include "platform/scene/scene.h"
#include "shell/confirmation.h"

namespace content {

/// A question card on a canvas of its own over every other (the pause and settings cards
/// too): a dimmed backdrop that catches every tap, the question on the ribbon, a line under it,
/// and two buttons side by side: the one that goes on (red, on the left) and "Stay" (green, on
/// the right, and Enter's). Hidden; Confirmation::Ask shows it. `assets` must outlive the scene.
Confirmation& BuildConfirmCard(platform::Scene& scene, const GameAssets& assets);

}  // namespace content
