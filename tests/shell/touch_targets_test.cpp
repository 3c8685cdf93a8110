// Every button a player can press, on every screen of the game, takes touches
// over at least a fingertip (44 points square) on phones held either way, and
// no button's target takes a touch meant for another; the board's columns
// still take their taps round the HUD's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "content/settings_card.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_layout.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/panel_switch.h"
#include "shell/pause_controller.h"
#include "tests/support/game_rig.h"

namespace {

using platform::Button;
using platform::Rect;
using platform::Vector2;
using testing_support::GameRig;

struct Shape {
  const char* name;
  platform::Screen screen;
};
// Phones as a page sees them: CSS pixels times the device pixel ratio.
const Shape kShapes[] = {
    {"375x667_2x", {750, 1334, 2}},
    {"390x844_3x", {1170, 2532, 3}},
    {"844x390_3x", {2532, 1170, 3}},
    {"667x375_2x", {1334, 750, 2}},
};

// One screen of the game as the player meets it.
struct View {
  const char* name;
  int firstScene = 1;
  bool startCard = false;
  std::function<void(GameRig&)> open;
  /// Above 0: the shipped levels, this many of them open (the map's path of levels).
  int reached = 0;
};

void Settle(GameRig& rig) { rig.Frames(240); }

void HowToPlayPage(GameRig& rig, void (PanelSwitch::*page)()) {
  rig.hud().ShowHowToPlay();
  rig.Frames(2);
  auto* pages = rig.engine->activeScene()->FindObjectOfType<PanelSwitch>();
  ASSERT_NE(pages, nullptr);
  (pages->*page)();
  Settle(rig);
}

const View kViews[] = {
    {"Playing", 1, false, Settle},
    {"HowToPlayFirstPage", 1, false,
     [](GameRig& rig) { HowToPlayPage(rig, &PanelSwitch::SwitchPanel_01); }},
    {"HowToPlayMiddlePage", 1, false,
     [](GameRig& rig) { HowToPlayPage(rig, &PanelSwitch::SwitchPanel_02); }},
    {"HowToPlayLastPage", 1, false,
     [](GameRig& rig) { HowToPlayPage(rig, &PanelSwitch::SwitchPanel_04); }},
    {"WinCard", 1, false,
     [](GameRig& rig) {
       rig.hub().FinishLevel(true);
       Settle(rig);
     }},
    {"LossCard", 1, false,
     [](GameRig& rig) {
       rig.hub().FinishLevel(false);
       Settle(rig);
     }},
    {"PauseCard", 1, false,
     [](GameRig& rig) {
       rig.pause().Pause();
       Settle(rig);
     }},
    {"SettingsCardOverTheGame", 1, false,
     [](GameRig& rig) {
       rig.pause().Pause();
       rig.Frames(2);
       content::ShowSettingsCard(*rig.engine->activeScene(), *rig.assets, nullptr);
       Settle(rig);
     }},
    {"StartCard", 1, true, [](GameRig& rig) { rig.Frames(2); }},
    {"LevelMap", 2, false, Settle, 6},
    {"Title", 3, false, Settle},
    {"SettingsCardOverTheTitle", 3, false,
     [](GameRig& rig) {
       content::ShowSettingsCard(*rig.engine->activeScene(), *rig.assets, nullptr);
       Settle(rig);
     }},
};

struct Case {
  const Shape* shape;
  const View* view;
};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const Shape& s : kShapes) {
    for (const View& v : kViews) cases.push_back({&s, &v});
  }
  return cases;
}

std::string NameOf(const Case& c) { return std::string(c.view->name) + "_" + c.shape->name; }
void PrintTo(const Case& c, std::ostream* os) { *os << NameOf(c); }

// The board played: seven rows of six columns.
constexpr int kColumns = 6;

struct Target {
  const Button* button;
  Rect drawn;
  Rect touch;
};

// The active buttons of every canvas of the scene, with where they are drawn and touched.
std::vector<Target> Targets(platform::Scene& scene) {
  std::vector<Target> out;
  const auto* canvases = scene.FindSystem<platform::CanvasRegistry>();
  if (!canvases) return out;
  for (const platform::Canvas* canvas : canvases->DrawOrder()) {
    for (const platform::UIElement& e : platform::CollectElements(*canvas)) {
      if (e.button && e.button->interactable) out.push_back({e.button, e.screenRect, e.touchRect});
    }
  }
  return out;
}

// Points over a rectangle, about `step` pixels apart, its inner edges included.
std::vector<Vector2> Samples(const Rect& r, float step) {
  std::vector<Vector2> out;
  const int across = std::max(1, static_cast<int>(std::ceil((r.width - 1) / step)));
  const int down = std::max(1, static_cast<int>(std::ceil((r.height - 1) / step)));
  for (int i = 0; i <= across; ++i) {
    for (int j = 0; j <= down; ++j) {
      out.push_back(
          {r.x + 0.5f + (r.width - 1) * static_cast<float>(i) / static_cast<float>(across),
           r.y + 0.5f + (r.height - 1) * static_cast<float>(j) / static_cast<float>(down)});
    }
  }
  return out;
}

class TouchTargets : public ::testing::TestWithParam<Case> {};

TEST_P(TouchTargets, EveryButtonInReachTakesAFingertipAndNoOtherButtonsTouches) {
  const Case& c = GetParam();
  GameRig::Options options =
      testing_support::LaterLevel(testing_support::TestLevel(7, kColumns, 12));
  options.screen = c.shape->screen;
  options.firstScene = c.view->firstScene;
  options.scene.startCard = c.view->startCard;
  if (c.view->reached > 0) {
    options.levels.clear();
    options.prepare = [reached = c.view->reached](platform::Settings& s) {
      s.SetInt("currentLevel", reached - 1);
    };
  }
  GameRig rig(options);
  c.view->open(rig);
  platform::Scene& scene = *rig.engine->activeScene();
  auto& events = scene.System<platform::UIEvents>();

  const float perPoint = c.shape->screen.pixelsPerPoint;
  const float finger = platform::kFingerPoints * perPoint;
  const Rect screen{0, 0, static_cast<float>(c.shape->screen.width),
                    static_cast<float>(c.shape->screen.height)};
  int inReach = 0;
  for (const Target& t : Targets(scene)) {
    // A button hidden under a card, or scrolled under a bar, is out of reach.
    if (!screen.Contains(t.drawn.center()) || events.ButtonAt(t.drawn.center()) != t.button)
      continue;
    ++inReach;
    const std::string name = t.button->gameObject().name();
    EXPECT_GE(t.touch.width, finger - 0.01f) << name << " is too narrow to touch";
    EXPECT_GE(t.touch.height, finger - 0.01f) << name << " is too short to touch";
    EXPECT_TRUE(t.touch.x >= 0 && t.touch.y >= 0 && t.touch.xMax() <= screen.xMax() &&
                t.touch.yMax() <= screen.yMax())
        << name << "'s target spills off the screen";
    // Shown whole, the whole target is its own; shown in part (a level scrolled half under a
    // bar), the bar may take what it covers, but no other button may take any of it.
    bool whole = true;
    for (const Vector2 p : Samples(t.drawn, 2 * perPoint))
      whole = whole && events.ButtonAt(p) == t.button;
    int lost = 0;
    std::ostringstream to;
    for (const Vector2 p : Samples(t.touch, 2 * perPoint)) {
      const Button* at = events.ButtonAt(p);
      if (at == t.button || (!whole && !at)) continue;
      if (lost++ == 0)
        to << (at ? at->gameObject().name() : std::string("nothing")) << " at " << p.x << ","
           << p.y;
    }
    EXPECT_EQ(lost, 0) << name << " loses touches on its target to " << to.str();
  }
  EXPECT_GT(inReach, 0) << "no button in reach";

  if (std::string(c.view->name) == "Playing") {
    for (int column = 0; column < kColumns; ++column) {
      const auto point = content::ColumnScreenPoint(scene, column);
      ASSERT_TRUE(point);
      EXPECT_FALSE(events.IsPointerOverUI(*point)) << "the HUD takes column " << column << "'s tap";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, TouchTargets, ::testing::ValuesIn(AllCases()),
                         [](const auto& test) { return NameOf(test.param); });

}  // namespace
