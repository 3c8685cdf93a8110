// The loss card leaves the board in sight: its card and its buttons stay off the board (arrows,
// cells and low tiles) on portrait phones short and tall and on a landscape one, for every
// board size the levels use, and the buttons still take taps; the placement rule itself on
// plain numbers.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "shell/canvas_controller.h"
#include "shell/clear_of_board.h"
#include "shell/event_manager.h"
#include "shell/level_map.h"
#include "tests/support/game_rig.h"
#include "tests/support/named_case.h"

namespace {

using platform::Rect;
using platform::Vector2;
using testing_support::GameRig;

struct Board {
  int rows, columns;
};

struct LossCase {
  platform::Screen screen;
  Board board;
};

void PrintTo(const LossCase& c, std::ostream* os) {
  *os << c.screen.width << 'x' << c.screen.height << " board " << c.board.rows << 'x'
      << c.board.columns;
}

// A lost level, its card up.
struct Lost {
  std::unique_ptr<GameRig> rig;

  explicit Lost(const LossCase& c) {
    GameRig::Options o = testing_support::LaterLevel(
        testing_support::TestLevel(c.board.rows, c.board.columns, 2 * c.board.columns));
    o.screen = c.screen;
    rig = std::make_unique<GameRig>(o);
    rig->Frames(30);
    rig->game().hub.FinishLevel(false);
    const platform::GameObject* fail = rig->game().hud.finishCards().fail;
    EXPECT_TRUE(rig->RunUntil([fail] { return fail->activeInHierarchy(); }, 120));
    rig->Frames(1);
  }
  platform::Scene& Scene() const { return *rig->engine->activeScene(); }
  const platform::GameObject* Named(const std::string& name) const {
    for (const auto& o : Scene().objects()) {
      if (o->name() == name && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
  }
  static Rect ScreenRect(const platform::GameObject& o) {
    return o.GetComponent<platform::RectTransform>()->screenRect();
  }
  // The card under the words of the loss.
  Rect Card() const { return ScreenRect(*Named("LossReason")->parent()->parent()); }
  void TapMiddle(const std::string& name) {
    const Rect r = ScreenRect(*Named(name));
    rig->backend.ScheduleTap(static_cast<long long>(rig->engine->time().frameCount), r.center());
    rig->Frames(3);
  }
};

class LossCard : public ::testing::TestWithParam<LossCase> {};

TEST_P(LossCard, StaysOffTheBoardAndOnTheScreenAndItsButtonsTakeTaps) {
  Lost lost(GetParam());
  const std::optional<Rect> board = content::BoardScreenRect(lost.Scene());
  ASSERT_TRUE(board);
  const Rect screen{0, 0, static_cast<float>(GetParam().screen.width),
                    static_cast<float>(GetParam().screen.height)};
  const Rect card = lost.Card();
  EXPECT_FALSE(card.Overlaps(*board));
  for (const char* name : {"LevelsButton", "RestartButton"}) {
    const platform::GameObject* button = lost.Named(name);
    ASSERT_NE(button, nullptr) << name;
    const Rect drawn = Lost::ScreenRect(*button);
    EXPECT_FALSE(drawn.Overlaps(*board)) << name;
    EXPECT_FALSE(drawn.Overlaps(card)) << name;
    for (const Rect& r : {drawn, card}) {
      EXPECT_GE(r.x, screen.x);
      EXPECT_GE(r.y, screen.y);
      EXPECT_LE(r.xMax(), screen.xMax());
      EXPECT_LE(r.yMax(), screen.yMax());
    }
  }
  // Readable: never drawn at less than half its size.
  EXPECT_GT(card.width, 0.5f * 880 *
                            lost.Named("FailPanel")
                                ->GetComponent<platform::RectTransform>()
                                ->canvas()
                                ->scaleFactor());

  // Try again by a tap loads the level afresh; Levels by a tap opens the map.
  const std::size_t reports = lost.rig->analytics.reports().size();
  lost.TapMiddle("RestartButton");
  EXPECT_EQ(lost.rig->analytics.reports().size(), reports + 1);
  EXPECT_FALSE(lost.rig->game().hud.isFinished());
  Lost again(GetParam());
  again.TapMiddle("LevelsButton");
  EXPECT_EQ(again.Scene().buildIndex(), kLevelMapSceneIndex);
}

std::vector<LossCase> Cases() {
  std::vector<LossCase> cases;
  for (const platform::Screen& screen :
       {platform::Screen{720, 1280}, platform::Screen{1080, 1920}, platform::Screen{1080, 2340},
        platform::Screen{2532, 1170, 3}, platform::Screen{1440, 1920}}) {
    for (const Board& board : {Board{6, 6}, Board{7, 5}, Board{7, 6}, Board{8, 6}}) {
      cases.push_back({screen, board});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, LossCard, ::testing::ValuesIn(Cases()), [](const auto& test) {
  const LossCase& c = test.param;
  return std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height) + "Board" +
         std::to_string(c.board.rows) + "x" + std::to_string(c.board.columns);
});

TEST(LossCard, HudPiecesItWouldHalfCoverGiveWayAndComeBackWhenItGoes) {
  Lost lost({{720, 1280}, {8, 6}});
  const platform::GameObject* title = nullptr;
  for (const auto& o : lost.Scene().objects()) {
    if (o->name() == "LevelInfo") title = o.get();
  }
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->activeInHierarchy()) << "under the card";
  lost.rig->game().hud.finishCards().fail->SetActive(false);
  EXPECT_TRUE(title->activeInHierarchy());
}

struct PlaceCase {
  const char* name;
  Vector2 canvas;
  Rect board;
  float scale;
  std::vector<Vector2> centres;
};
using testing_support::PrintTo;

class PlaceClear : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceClear, TakesTheRoomThatDrawsThePartsLargest) {
  const PlaceCase& c = GetParam();
  const std::vector<Vector2> sizes{{800, 300}, {800, 150}};
  const ClearPlacement p = PlaceClearOfBoard(c.canvas, c.board, sizes, 20);
  EXPECT_NEAR(p.scale, c.scale, 1e-3f);
  ASSERT_EQ(p.centres.size(), c.centres.size());
  for (std::size_t i = 0; i < c.centres.size(); ++i) {
    EXPECT_NEAR(p.centres[i].x, c.centres[i].x, 0.5f) << i;
    EXPECT_NEAR(p.centres[i].y, c.centres[i].y, 0.5f) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, PlaceClear,
    ::testing::Values(
        // Room above and below: the card sits just over the board, the buttons mid-way below.
        PlaceCase{"SplitAboveAndBelow",
                  {1080, 1920},
                  {100, 400, 880, 1000},
                  1,
                  {{540, 1570}, {540, 200}}},
        // Too little below for the buttons, plenty above: both stacked over the board.
        PlaceCase{
            "StackedAbove", {1080, 1920}, {100, 100, 880, 1000}, 1, {{540, 1440}, {540, 1195}}},
        // A landscape screen with the board filling its height: the roomier side, scaled to fit.
        PlaceCase{"ScaledBesideTheBoard",
                  {3000, 1080},
                  {700, 20, 1600, 1040},
                  0.825f,
                  {{350, 610.125f}, {350, 408}}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
