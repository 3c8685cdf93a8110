// The first-time hints on the real game scene and a save file: each shows once when its rule
// first comes up, is traced and stored at once, does not come back in a new engine on the same
// file, waits while another is up, never shows in the first level's tutorial, and goes when
// tapped, that tap dropping no bead.
#include "game/hints/first_hints.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/beads/base_handler.h"
#include "game/board/game_controller.h"
#include "game/explosion/explosion_controller.h"
#include "game/input/interaction_controller.h"
#include "platform/storage/sqlite_settings.h"
#include "platform/ui/rect_transform.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/pause_controller.h"
#include "tests/support/game_rig.h"
#include "tests/support/save_file.h"

namespace {

using Pomelo::ColorType;
using Pomelo::Hint;
using testing_support::GameRig;
using testing_support::PaintBoard;
using testing_support::TestLevel;

class FirstHintsTest : public ::testing::Test {
 protected:
  testing_support::SaveFile save;
  platform::SqliteSettings* store = nullptr;
  std::stringstream trace;
  std::unique_ptr<GameRig> rig;

  // A launch of the game on the save file: a new engine on what the last one left. `levels`
  // empty: the shipped set from its first level, tutorial and all; else a later level.
  void Launch(std::vector<Pomelo::Level> levels,
              std::function<void(platform::Settings&)> prepare = nullptr, bool startCard = false) {
    rig.reset();
    store = &save.Reopen();
    GameRig::Options o;
    o.levels = std::move(levels);
    o.store = store;
    o.scene.startCard = startCard;
    const bool later = !o.levels.empty();
    o.prepare = [later, prepare = std::move(prepare)](platform::Settings& s) {
      if (later) s.SetInt("currentLevel", 4);
      if (prepare) prepare(s);
    };
    trace.str({});
    rig = std::make_unique<GameRig>(o);
    rig->engine->trace().OpenStream(trace);
  }
  void TearDown() override {
    rig.reset();
    save.Close();
  }

  Pomelo::FirstHints& Hints() { return rig->game().hints; }
  // The hints the trace names, in order.
  std::vector<std::string> Traced() {
    std::vector<std::string> names;
    std::istringstream lines(trace.str());
    for (std::string line; std::getline(lines, line);) {
      const auto event = nlohmann::json::parse(line);
      if (event["event"] == "hint") names.push_back(event["name"]);
    }
    return names;
  }
  platform::GameObject* Banner() {
    for (const auto& o : rig->engine->activeScene()->objects()) {
      if (o->name() == "HintBanner") return o.get();
    }
    return nullptr;
  }
  bool BannerUp() { return Banner() && Banner()->activeInHierarchy(); }
  std::string BannerText() {
    for (const auto& o : rig->engine->activeScene()->objects()) {
      if (o->name() == "HintText") return o->GetComponent<platform::UIText>()->text;
    }
    return {};
  }
  // A finger's tap on the banner.
  void TapBanner() {
    platform::GameObject* button = nullptr;
    for (const auto& o : rig->engine->activeScene()->objects()) {
      if (o->name() == "HintButton") button = o.get();
    }
    ASSERT_NE(button, nullptr);
    const platform::Vector2 at =
        button->GetComponent<platform::RectTransform>()->screenRect().center();
    rig->backend.ScheduleTap(static_cast<long long>(rig->engine->time().frameCount), at);
    rig->Frames(3);
  }
  void Next(ColorType next) {
    rig->board().SetBlockColorValue({Pomelo::ToInt(next), Pomelo::ToInt(ColorType::PURPLE)});
  }
  // Taps a column with `next` coming and runs until its turn and any rise it starts are over.
  void Play(int column, ColorType next) {
    Next(next);
    rig->TapColumn(column);
    rig->Frames(1);
    ASSERT_TRUE(rig->RunUntil(
        [&] { return !rig->input().IsInputLocked() && !rig->explosion().IsRowRising(); }, 600));
    rig->Frames(30);
  }
  bool Stored(const char* key) { return store->GetInt(key) == 1; }
};

Pomelo::Level RainbowLevel() {
  Pomelo::Level level = TestLevel(7, 6, 0);
  level.levelData.goals = {{ColorType::COLORFUL, 20}};
  return level;
}

TEST_F(FirstHintsTest, TheRainbowHintShowsOnceAndATapOnItTakesItAwayDroppingNoBead) {
  Launch({RainbowLevel()});
  rig->Frames(2);
  ASSERT_EQ(Hints().shown(), Hint::Rainbow);
  EXPECT_TRUE(BannerUp());
  EXPECT_EQ(BannerText(), "The rainbow goal counts every colour");
  EXPECT_TRUE(Stored("HintRainbow")) << "stored the moment it shows";
  // It came in the level's first frame, before the test's trace opened, and only then.
  EXPECT_TRUE(Traced().empty());

  // Laid over a column (as a short landscape screen may lay it), where a tap would drop a bead.
  auto& place = *Banner()->GetComponent<platform::RectTransform>();
  const platform::Vector2 column = *content::ColumnScreenPoint(*rig->engine->activeScene(), 0);
  const platform::Vector2 from = place.screenRect().center();
  place.anchoredPosition += platform::Vector2{column.x - from.x, from.y - column.y};  // 1:1, y up
  rig->Frames(1);
  TapBanner();
  EXPECT_FALSE(Hints().shown());
  EXPECT_FALSE(BannerUp());
  EXPECT_EQ(rig->game().hud.turns(), 0) << "the tap that took it away dropped no bead";
  EXPECT_FALSE(rig->input().IsInputLocked());
  EXPECT_EQ(trace.str().find("\"event\":\"tap\""), std::string::npos);

  // The next start of the game, on the same save file: nothing to say.
  Launch({RainbowLevel()});
  rig->Frames(30);
  EXPECT_FALSE(Hints().shown());
  EXPECT_FALSE(BannerUp());
  EXPECT_TRUE(Traced().empty());
}

TEST_F(FirstHintsTest, AHintWaitsForTheStartCardToGo) {
  Launch({RainbowLevel()}, nullptr, true);
  rig->Frames(30);
  ASSERT_TRUE(rig->game().pause.isStartCardUp());
  EXPECT_FALSE(Hints().shown());
  EXPECT_FALSE(Stored("HintRainbow"));
  ASSERT_TRUE(rig->RunUntil([&] { return Hints().shown().has_value(); }, 240));
  EXPECT_EQ(Hints().shown(), Hint::Rainbow);
  EXPECT_FALSE(rig->game().pause.isStartCardUp());
}

// The how-to-play stands the game still and lays its pages over the screen: a hint up when it
// opens, from the "?" button or through the pause card, goes under it and is back once it closes.
TEST_F(FirstHintsTest, AHintUpGoesWhileTheHowToPlayIsOpenAndComesBackAfter) {
  Launch({RainbowLevel()});
  rig->Frames(2);
  ASSERT_EQ(Hints().shown(), Hint::Rainbow);
  const std::vector<std::function<void()>> opens = {
      [&] { rig->hud().ShowHowToPlay(); },
      [&] {
        rig->pause().Pause();
        rig->Frames(2);
        EXPECT_TRUE(BannerUp()) << "under the pause card's dim, where it stays";
        rig->pause().ShowHowToPlay();
      },
  };
  for (const auto& open : opens) {
    open();
    rig->Frames(2);
    ASSERT_TRUE(rig->hud().isHowToPlayUp());
    EXPECT_FALSE(BannerUp()) << "not over the how-to-play's pages";
    rig->hub().StartLevel();  // the tap that closes it
    rig->Frames(2);
    EXPECT_EQ(Hints().shown(), Hint::Rainbow);
    EXPECT_TRUE(BannerUp());
  }
}

// A 5-row, 3-column level whose first turn bursts nothing: a row rises and leaves the first
// column one below the top.
TEST_F(FirstHintsTest, TheFirstRiseAndTheFirstWarningShowOneAfterTheOtherAndNeverAgain) {
  auto mark = [](platform::Settings& s) {
    s.SetInt("HintGroup", 1);  // whatever the rising rows bring
  };
  Launch({TestLevel(5, 3, 6)}, mark);
  PaintBoard(*rig, {"RGB", "GBR"});
  rig->Frames(30);
  EXPECT_TRUE(Traced().empty());
  Play(0, ColorType::PURPLE);
  // The rise showed its hint as it came; the warning that followed waits for it.
  EXPECT_EQ(Traced(), std::vector<std::string>{"rise"});
  EXPECT_EQ(Hints().shown(), Hint::Rise);
  EXPECT_EQ(BannerText(), "No burst: a new row rises from below");
  ASSERT_TRUE(rig->board().baseHandlers()[0]->IsRedLineAnimationRunning());
  EXPECT_TRUE(Stored("HintRise"));
  EXPECT_FALSE(Stored("HintWarning"));

  // Tapped away twice in quick succession: the second tap finds nothing to take away, and the
  // warning comes a moment later, to be read.
  const double tapped = rig->engine->time().time;
  TapBanner();
  TapBanner();
  EXPECT_FALSE(Hints().shown());
  ASSERT_TRUE(rig->RunUntil([&] { return Hints().shown().has_value(); }, 120));
  EXPECT_GE(rig->engine->time().time - tapped, Pomelo::FirstHints::kGapSeconds);
  EXPECT_EQ(Hints().shown(), Hint::Warning);
  EXPECT_EQ(BannerText(), "Red line: a column is nearly full");
  EXPECT_EQ(rig->game().hud.turns(), 1) << "the taps on the banner dropped nothing";
  EXPECT_TRUE(Stored("HintWarning"));
  TapBanner();
  EXPECT_FALSE(BannerUp());

  // A second rise, the warning still on: nothing new.
  Play(1, ColorType::PINK);
  EXPECT_EQ(Traced(), (std::vector<std::string>{"rise", "warning"}));
  EXPECT_FALSE(BannerUp());

  Launch({TestLevel(5, 3, 6)}, mark);
  PaintBoard(*rig, {"RGB", "GBR"});
  Play(0, ColorType::PURPLE);
  EXPECT_TRUE(rig->board().baseHandlers()[0]->IsRedLineAnimationRunning());
  EXPECT_TRUE(Traced().empty());
  EXPECT_FALSE(BannerUp());
}

TEST_F(FirstHintsTest, AGroupLeftOnTheBoardForItsColourIsSaidOnceTheBoardRests) {
  Launch({TestLevel(7, 6, 2)}, [](platform::Settings& s) { s.SetInt("HintRise", 1); });
  PaintBoard(*rig, {"PO"});
  rig->Frames(30);
  EXPECT_TRUE(Traced().empty()) << "two beads make no group";
  // A turn that bursts nothing raises a row: three reds side by side come up with it.
  Next(ColorType::YELLOW);
  rig->TapColumn(0);
  ASSERT_TRUE(rig->RunUntil([&] { return rig->explosion().IsRowRising(); }, 600));
  ASSERT_TRUE(rig->RunUntil([&] { return trace.str().find("\"rise\"") != std::string::npos; }));
  EXPECT_TRUE(Traced().empty()) << "not while the row is on its way";
  std::size_t painted = 0;
  const std::string row = "RRRGBK";
  for (Pomelo::ColorHandler* bead : rig->board().RisingRow()) {
    if (painted < row.size()) bead->SetColorType(testing_support::BeadColor(row[painted++]));
  }
  ASSERT_EQ(painted, row.size());
  ASSERT_TRUE(rig->RunUntil([&] { return Hints().shown().has_value(); }, 600));
  EXPECT_EQ(Hints().shown(), Hint::Group);
  EXPECT_EQ(BannerText(), "A group bursts when a dropped bead joins it");
  EXPECT_TRUE(Stored("HintGroup"));
  EXPECT_FALSE(rig->explosion().IsRowRising());
  EXPECT_EQ(Traced(), std::vector<std::string>{"group"});
}

TEST_F(FirstHintsTest, NoneShowsDuringTheFirstLevelsTutorialThoughItsBoardHoldsGroups) {
  Launch({});
  ASSERT_EQ(rig->game().hud.CurrentLevel(), 0);
  rig->Frames(60);
  for (const int column : {3, 1}) {
    EXPECT_TRUE(Traced().empty());
    EXPECT_FALSE(BannerUp());
    rig->TapColumn(column);
    rig->Frames(1);
    ASSERT_TRUE(rig->RunUntil([&] { return !rig->input().IsInputLocked(); }, 600)) << column;
  }
  for (const char* key : {"HintRainbow", "HintGroup", "HintRise", "HintWarning"}) {
    EXPECT_FALSE(Stored(key)) << key << ": met in the tutorial is not met";
  }
  EXPECT_EQ(store->GetInt("SecondTutorial"), 1);
}

}  // namespace
