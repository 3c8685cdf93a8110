/*
 * Builds the HUD as one canvas whose root carries the CanvasController. The play panel, finish
 * screen and tutorial root hang under it as siblings, and their builders receive that controller,
 * except the goal and preview builder, whose own UIController is returned beside it.
 */
#include "content/hud.h"

#include "content/finish_panel.h"
#include "content/goal_panel.h"
#include "content/hud_parts.h"
#include "content/tutorial_overlays.h"
#include "platform/ui/canvas.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;

// The level's name at the top of the screen and the seconds played under it,
// both above the goal band (which starts 180 below the top).
constexpr platform::Vector2 kTitlePosition{0, -74};
// Centred 140 down and 46 tall, the clock ends at 163, leaving 17 above the band.
constexpr platform::Vector2 kClockPosition{0, -140};

}  // namespace

Hud BuildHud(platform::Scene& scene, const GameAssets& assets, EventManager& hub,
             LevelController& state, const HudRun& run) {
  GameObject* root = scene.CreateObject("Canvas");
  root->AddComponent<platform::Canvas>().sortingOrder = 10;
  auto& hud = root->AddComponent<CanvasController>(hub, state, run);

  GameObject* game = Panel(scene, root, "GamePanel");
  platform::UIText& title =
      Label(scene, game, "LevelInfo", {0.5f, 1.0f}, {600, 90}, kTitlePosition, 64, Color::White());
  title.outline = true;
  title.outlineColor = {0.05f, 0.08f, 0.2f, 0.9f};
  hud.SetPlayPanel({.panel = game,
                    .levelInfo = &title,
                    .clock = &Label(scene, game, "Clock", {0.5f, 1.0f}, {300, 46}, kClockPosition,
                                    36, {0.72f, 0.80f, 1.0f, 0.85f}, "0:00")});
  Pomelo::UIController& goals = BuildGoalAndPreviewPanels(scene, game, assets);
  BuildHelpButton(scene, game, hud, assets);

  // Parented to the canvas root, not the play panel, so either can be shown without the other.
  BuildFinishPanel(scene, root, hud, hub, assets);

  GameObject* tutorial = Panel(scene, root, "TutorialPanel");
  BuildTutorialOverlays(scene, tutorial, hud, assets);
  tutorial->SetActive(false);
  // Both members are references to components on scene objects, so the result must not outlive
  // them.
  return {hud, goals};
}

}  // namespace content
