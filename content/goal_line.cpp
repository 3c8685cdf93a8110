#include "content/goal_line.h"

#include "content/hud_parts.h"
#include "game/ui/goal_line.h"
#include "platform/ui/canvas.h"

namespace content {

namespace {

// Under the HUD's canvas (10), whose cards and overlays cover the line.
constexpr int kGoalLineSortingOrder = 5;
// The line's centre above the bottom edge: in the strip under the board that every portrait
// screen keeps, over the volume bar's place.
constexpr float kGoalLineLift = 290;
const platform::Color kGoalLineInk{0.80f, 0.86f, 1.0f, 0.95f};

}  // namespace

void BuildGoalLine(platform::Scene& scene, const Pomelo::BoardPort& board,
                   const CanvasController& hud) {
  platform::GameObject* root = scene.CreateObject("GoalLineCanvas");
  root->AddComponent<platform::Canvas>().sortingOrder = kGoalLineSortingOrder;
  auto& line = root->AddComponent<Pomelo::GoalLine>(board, hud);
  line.text = &Label(scene, root, "GoalLine", {0.5f, 0.0f}, {1000, 64}, {0, kGoalLineLift}, 46,
                     kGoalLineInk);
}

}  // namespace content
