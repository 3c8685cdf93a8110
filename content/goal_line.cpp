#include "content/goal_line.h"

#include "content/hud_parts.h"
#include "game/ui/goal_line.h"
#include "platform/ui/canvas.h"

namespace content {

namespace {

// Under the HUD's canvas (10), whose cards and overlays cover the line.
constexpr int kGoalLineSortingOrder = 5;
// The line's middle under the top edge: between the goals' band (which ends 370 down) and the
// first level's arrows, on every screen: a landscape one zooms the board up to under the band,
// and a taller portrait one adds its room above the board.
constexpr float kGoalLineDrop = 402;
const platform::Color kGoalLineInk{0.80f, 0.86f, 1.0f, 0.95f};

}  // namespace

void BuildGoalLine(platform::Scene& scene, const Pomelo::BoardPort& board,
                   const CanvasController& hud) {
  platform::GameObject* root = scene.CreateObject("GoalLineCanvas");
  root->AddComponent<platform::Canvas>().sortingOrder = kGoalLineSortingOrder;
  auto& line = root->AddComponent<Pomelo::GoalLine>(board, hud);
  line.text = &Label(scene, root, "GoalLine", {0.5f, 1.0f}, {1000, 50}, {0, -kGoalLineDrop}, 38,
                     kGoalLineInk);
}

}  // namespace content
