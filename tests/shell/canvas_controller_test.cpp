// The HUD's stored progress: level index, level number, currency.
#include "shell/canvas_controller.h"

#include <gtest/gtest.h>

#include <limits>

#include "shell/event_manager.h"
#include "shell/level_controller.h"
#include "tests/support/engine_rig.h"
#include "tests/support/named_case.h"

namespace {

using platform::Settings;

// The game scene reduced to what the progress needs: the hub and the HUD.
struct ProgressRig {
  // The engine takes the backend, settings and analytics by reference, so they are declared before
  // it: built first and destroyed after it.
  platform::HeadlessBackend backend;
  platform::MemorySettings settings;
  platform::MemoryAnalytics analytics;
  platform::Engine engine{backend, settings, analytics};
  // The scene callback reads these fields at every load, so a test may change them between
  // building the rig and calling Load. With these values the level indices run from 0 to 4, and
  // index 4 is followed by 2.
  int maxLevel = 4, loopStartLevel = 2, levelCount = 5;
  bool fixed = false;
  int fixedLevel = 0;
  EventManager* hub_ = nullptr;      // made with each load
  CanvasController* hud_ = nullptr;  // made with each load

  // The settings are filled before any load, so the first load finds them like a save from an
  // earlier run. The callback keeps a pointer to this rig, so the rig must stay at its address.
  explicit ProgressRig(std::function<void(Settings&)> prepare = nullptr) {
    if (prepare) prepare(settings);
    engine.RegisterScene(1, [this](platform::Scene& s) {
      auto& hub = s.CreateObject("hub")->AddComponent<EventManager>();
      hub_ = &hub;
      auto& state = s.CreateObject("state")->AddComponent<LevelController>(hub);
      hud_ = &s.CreateObject("hud")->AddComponent<CanvasController>(
          hub, state,
          HudRun{.levels = {.count = levelCount,
                            .maxLevel = maxLevel,
                            .loopStartLevel = loopStartLevel},
                 .isFixedLevel = fixed,
                 .fixedLevel = fixedLevel});
    });
  }
  void Load() {
    engine.LoadScene(1);
    engine.RunFrame();
  }
  // Usable only after Load. A reload makes new components and replaces both pointers, so a
  // reference taken before it must not be used afterwards.
  EventManager& hub() { return *hub_; }
  CanvasController& hud() { return *hud_; }
  std::vector<std::string> Reported() const {
    std::vector<std::string> levels;
    for (const auto& r : analytics.reports()) levels.push_back(r.event + " " + r.level);
    return levels;
  }
};

// With no keys stored both indices read as 0, and loading must not store those defaults. Reports
// count from 1, so index 0 goes out as 1.
TEST(Progress, FirstLaunchPlaysTheFirstLevelAndWritesNothing) {
  ProgressRig rig;
  rig.Load();
  EXPECT_EQ(rig.hud().Level(), 0);
  EXPECT_EQ(rig.hud().CurrentLevel(), 0);
  EXPECT_FALSE(rig.settings.HasKey("level"));
  EXPECT_FALSE(rig.settings.HasKey("currentLevel"));
  EXPECT_EQ(rig.Reported(), (std::vector<std::string>{"game_started 1"}));
}

struct NextCase {
  const char* name;
  int storedLevel, storedCurrent;
  int level, current;  // after Next and the reload
};
using testing_support::PrintTo;

class NextLevel : public ::testing::TestWithParam<NextCase> {};

// Next is raised through the hub, so the path from the event to the stored progress is covered
// too. Settings and HUD are both checked, because the HUD belongs to the reloaded scene and has
// read the progress afresh.
TEST_P(NextLevel, MovesTheStoredProgressOnAndReloads) {
  const NextCase& c = GetParam();
  ProgressRig rig([&](Settings& s) {
    s.SetInt("level", c.storedLevel);
    s.SetInt("currentLevel", c.storedCurrent);
  });
  rig.Load();
  rig.hub().ClickNextButton();
  rig.engine.RunFrame();  // the reload
  EXPECT_EQ(rig.settings.GetInt("level"), c.level);
  EXPECT_EQ(rig.settings.GetInt("currentLevel"), c.current);
  EXPECT_EQ(rig.hud().Level(), c.level);
  EXPECT_EQ(rig.hud().CurrentLevel(), c.current);
  EXPECT_EQ(rig.Reported().back(), "game_started " + std::to_string(c.current + 1));
}

// Only the level index loops or is corrected; the current number just grows by one. For the stored
// pair 4 and 9, the index jumps to 2 while the number becomes 10, reported as 11. A stored index
// of 17 or -3 is first read as 0, so Next makes it 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextLevel,
    ::testing::Values(NextCase{"InsideTheSet", 1, 1, 2, 2},
                      NextCase{"AtMaxLevelJumpsToTheLoopStart", 4, 9, 2, 10},
                      // A save from a build with more levels: no records, so the first level.
                      NextCase{"StoredIndexPastTheListIsCorrected", 17, 17, 1, 18},
                      NextCase{"NegativeStoredIndexIsCorrected", -3, 2, 1, 3}),
    [](const auto& test) { return std::string(test.param.name); });

struct StoredNumberCase {
  const char* name;
  int stored;
  int current;  // as the HUD reads it; the level number shown is one more
};

class StoredLevelNumber : public ::testing::TestWithParam<StoredNumberCase> {};

// No level index is stored here, so the level is 0 and an unusable number falls back to that.
TEST_P(StoredLevelNumber, OutsideTheRangeTheHudCountsReadsAsTheLevel) {
  const StoredNumberCase& c = GetParam();
  ProgressRig rig([&](Settings& s) { s.SetInt("currentLevel", c.stored); });
  rig.Load();
  EXPECT_EQ(rig.hud().CurrentLevel(), c.current);
  EXPECT_EQ(rig.Reported().back(), "game_started " + std::to_string(c.current + 1));
  rig.hub().ClickNextButton();
  rig.engine.RunFrame();
  // After Next the number must not have dropped, and the one shown, which is one more, must still
  // be positive rather than wrapped round.
  EXPECT_GE(rig.hud().CurrentLevel(), c.current);
  EXPECT_GT(rig.hud().CurrentLevel() + 1, 0);
}

// The largest int has no int above it, so adding one for display would overflow. A number of -40
// would be shown as -39.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredLevelNumber,
    ::testing::Values(StoredNumberCase{"LargestInt", std::numeric_limits<int>::max(), 0},
                      StoredNumberCase{"Negative", -40, 0},
                      StoredNumberCase{"SmallestInt", std::numeric_limits<int>::min(), 0}),
    [](const auto& test) { return std::string(test.param.name); });

// A save from a build with more levels, or a damaged one: the level after the last one the
// records show won, stored.
TEST(Progress, AStoredIndexOutsideTheListPlaysTheLevelAfterTheRecordsAndStoresIt) {
  // Index 12 is outside 0 to 4. The records cover indices 0 and 2, and the gap at 1 does not
  // count: the result is 2 + 1 = 3.
  ProgressRig rig([](Settings& s) {
    s.SetInt("level", 12);
    s.SetInt("Stars0", 3);
    s.SetInt("Stars2", 1);
  });
  rig.Load();
  EXPECT_EQ(rig.hud().Level(), 3);
  EXPECT_EQ(rig.settings.GetInt("level"), 3);
}

// Two equal reports show that the scene really loaded twice; unchanged settings alone would also
// pass if Restart did nothing.
TEST(Progress, RestartChangesNothingAndReportsTheSameNumberAgain) {
  ProgressRig rig([](Settings& s) {
    s.SetInt("level", 3);
    s.SetInt("currentLevel", 7);
  });
  rig.Load();
  rig.hub().ClickRestartButton();
  rig.engine.RunFrame();
  EXPECT_EQ(rig.settings.GetInt("level"), 3);
  EXPECT_EQ(rig.settings.GetInt("currentLevel"), 7);
  EXPECT_EQ(rig.Reported(), (std::vector<std::string>{"game_started 8", "game_started 8"}));
}

TEST(Progress, TheFixedLevelSwitchErasesEverythingAtEveryLoad) {
  ProgressRig rig([](Settings& s) {
    s.SetInt("FirstTutorial", 1);
    s.SetInt("Coloumn3", 4);
    s.SetInt("level", 9);
  });
  // Set after the rig is built but before Load, which is when the scene callback copies them into
  // the HUD's run.
  rig.fixed = true;
  rig.fixedLevel = 3;
  rig.Load();
  EXPECT_FALSE(rig.settings.HasKey("FirstTutorial"));
  EXPECT_FALSE(rig.settings.HasKey("Coloumn3"));
  // The fixed level counts from 1, so 3 means index 2, and the stored 9 has no say.
  EXPECT_EQ(rig.hud().Level(), 2);
  EXPECT_EQ(rig.hud().CurrentLevel(), 2);
  rig.hub().ClickNextButton();
  // Checked before the next frame: Next stores 3 at once. The reload in that frame then puts the
  // fixed index 2 back, so progress never moves on while the switch is set.
  EXPECT_EQ(rig.settings.GetInt("level"), 3);
  EXPECT_EQ(rig.settings.GetInt("currentLevel"), 3);
  rig.engine.RunFrame();
  EXPECT_EQ(rig.hud().Level(), 2);
  EXPECT_EQ(rig.settings.GetInt("currentLevel"), 2);
}

TEST(Currency, TheFirstWriteIsStoredEvenWhileTheKeyIsAbsent) {
  ProgressRig rig;
  rig.Load();
  rig.hud().SetCurrency(5.0f);
  EXPECT_FLOAT_EQ(rig.settings.GetFloat("Currency"), 5.0f);
  EXPECT_FLOAT_EQ(rig.hud().Currency(), 5.0f);
}

struct CurrencyTextCase {
  const char* name;
  float value;
  const char* text;
};
// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of its raw bytes.
void PrintTo(const CurrencyTextCase& c, std::ostream* os) { *os << c.name; }

class CurrencyText : public ::testing::TestWithParam<CurrencyTextCase> {};

TEST_P(CurrencyText, ShowsIntegralTotalsAsPlainDigits) {
  ProgressRig rig;
  rig.Load();
  platform::UIText& text =
      rig.engine.activeScene()->CreateObject("currency")->AddComponent<platform::UIText>();
  rig.hud().SetPlayPanel({.currencyText = &text});
  rig.hud().SetCurrency(GetParam().value);
  EXPECT_EQ(text.text, GetParam().text);
}

// Default stream formatting keeps six significant digits and would turn a million into 1e+06. Four
// billion is past the largest 32-bit signed int, so a conversion through int would not do either.
INSTANTIATE_TEST_SUITE_P(
    Totals, CurrencyText,
    ::testing::Values(CurrencyTextCase{"Zero", 0.0f, "0"}, CurrencyTextCase{"Seven", 7.0f, "7"},
                      CurrencyTextCase{"AMillion", 1000000.0f, "1000000"},
                      // 2^24, the last of the whole numbers a float holds one by one.
                      CurrencyTextCase{"TwoToThe24", 16777216.0f, "16777216"},
                      CurrencyTextCase{"FourBillion", 4.0e9f, "4000000000"},
                      CurrencyTextCase{"AFractionKeepsItsDecimals", 2.5f, "2.5"}),
    [](const auto& test) { return std::string(test.param.name); });

class CountUp : public ::testing::Test {
 protected:
  ProgressRig rig{[](Settings& s) { s.SetFloat("Currency", 40); }};
  platform::UIText* text = nullptr;
  // The panel can be set only after Load, because the HUD and the scene that holds the text do not
  // exist before it.
  void SetUp() override {
    rig.Load();
    text = &rig.engine.activeScene()->CreateObject("currency")->AddComponent<platform::UIText>();
    rig.hud().SetPlayPanel({.currencyText = text, .currencyCountScale = {1.3f, 1.3f, 1.3f}});
  }
};

// The whole award lands inside the call: 40 + 25 = 65, shown and stored before a frame runs. The
// frame after it must only end the count, not add the award again, and the changed scale shows
// that it ended.
TEST_F(CountUp, WithZeroTimeJumpsAtOnceAndEndsNextFrame) {
  rig.hud().SetCurrency(25, 0.0f);
  EXPECT_EQ(text->text, "65");
  EXPECT_FLOAT_EQ(rig.settings.GetFloat("Currency"), 65);
  rig.engine.RunFrame();
  EXPECT_EQ(text->text, "65");
  EXPECT_FLOAT_EQ(rig.settings.GetFloat("Currency"), 65);
  EXPECT_EQ(text->transform().localScale(), (platform::Vector3{0.82586f, 0.82586f, 0.82586f}));
}

TEST_F(CountUp, ASecondAwardStopsTheFirstAtItsPartialTotalAndContinuesFromIt) {
  rig.hud().SetCurrency(60, 1.0f);  // one per frame at 60 frames a second
  EXPECT_EQ(text->transform().localScale(), (platform::Vector3{1.3f, 1.3f, 1.3f}));
  // The total is stored while the count runs, so stopping midway leaves a real partial total to
  // continue from.
  for (int i = 0; i < 19; ++i) rig.engine.RunFrame();
  const float partial = rig.settings.GetFloat("Currency");
  EXPECT_NEAR(partial, 60, 1.5f);  // 40 + about 20
  rig.hud().SetCurrency(10, 0.0f);
  rig.engine.RunFrame();
  // Ninety frames are a second and a half, longer than the first count would have taken. Were it
  // still running, the total would move past the partial one plus 10, about 70.
  for (int i = 0; i < 90; ++i) rig.engine.RunFrame();
  EXPECT_FLOAT_EQ(rig.settings.GetFloat("Currency"), partial + 10);
  EXPECT_EQ(text->text, std::to_string(static_cast<int>(partial) + 10));
}

// A stored total the count-up cannot use (a damaged or hand-edited save) reads as none: the
// award is counted on from 0, not from whatever a conversion makes of it.
struct StoredTotalCase {
  const char* name;
  float stored;
  const char* shown;  // after an award of 25
};

class StoredCurrency : public ::testing::TestWithParam<StoredTotalCase> {};

// The zero time makes the result readable right after the call, with no frames to run.
TEST_P(StoredCurrency, IsCountedOnFromZeroWhenItIsNoTotalTheCountUpCanUse) {
  ProgressRig rig([&](Settings& s) { s.SetFloat("Currency", GetParam().stored); });
  rig.Load();
  auto& text = rig.engine.activeScene()->CreateObject("currency")->AddComponent<platform::UIText>();
  rig.hud().SetPlayPanel({.currencyText = &text});
  rig.hud().SetCurrency(25, 0.0f);
  EXPECT_EQ(text.text, GetParam().shown);
}

// Each value would spoil the sum in its own way: 1e30 is too large for a float to register 25
// more, NaN stays NaN and fails every ordered comparison, and -500 would give -475.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredCurrency,
    ::testing::Values(StoredTotalCase{"PastTheLargestTotal", 1e30f, "25"},
                      StoredTotalCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), "25"},
                      StoredTotalCase{"Negative", -500.0f, "25"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
