// A level's best stars and best time, under keys of their own: a win keeps
// them, only a better one replaces them, and damaged values read as none.
#include "shell/level_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "platform/storage/memory_settings.h"
#include "tests/support/named_case.h"

namespace {

struct Win {
  int stars;
  float seconds;
};

struct WinsCase {
  const char* name;
  std::vector<Win> wins;
  LevelRecord kept;
};
using testing_support::PrintTo;

class WinsOnALevel : public ::testing::TestWithParam<WinsCase> {};

// Stars and seconds are each kept at their best, whichever win brought it.
TEST_P(WinsOnALevel, KeepTheMostStarsAndTheFewestSeconds) {
  platform::MemorySettings settings;
  for (const Win& w : GetParam().wins) RecordWin(settings, 4, w.stars, w.seconds);
  EXPECT_EQ(ReadLevelRecord(settings, 4), GetParam().kept);
  // Only that level's keys: its neighbours hold nothing.
  EXPECT_EQ(ReadLevelRecord(settings, 3), LevelRecord{});
  EXPECT_EQ(ReadLevelRecord(settings, 5), LevelRecord{});
  if (!GetParam().wins.empty()) {
    EXPECT_EQ(settings.GetInt("Stars4"), GetParam().kept.stars);
    EXPECT_EQ(settings.GetFloat("BestSeconds4"), GetParam().kept.bestSeconds.value_or(0));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Records, WinsOnALevel,
    ::testing::Values(WinsCase{"NeverWon", {}, {}}, WinsCase{"OneWin", {{3, 12.5f}}, {3, 12.5f}},
                      WinsCase{"ALaterWorseWinLowersNothing", {{3, 12.5f}, {1, 90}}, {3, 12.5f}},
                      WinsCase{"MoreStarsButSlower", {{1, 20}, {2, 40}}, {2, 20}},
                      WinsCase{"FasterButFewerStars", {{2, 40}, {1, 30}}, {2, 30}},
                      WinsCase{"AWinPastTheLongestTimeKeepsItsStars", {{2, 4e6f}}, {2, {}}}),
    [](const auto& test) { return std::string(test.param.name); });

struct DamagedCase {
  const char* name;
  std::function<void(platform::Settings&)> store;
  LevelRecord read;
};

class DamagedRecord : public ::testing::TestWithParam<DamagedCase> {};

// A good record, one of its two values then spoiled: that one reads as none,
// and the next win writes it again.
TEST_P(DamagedRecord, ReadsAsNoneAndTheNextWinReplacesIt) {
  platform::MemorySettings settings;
  RecordWin(settings, 0, 2, 50);
  GetParam().store(settings);
  EXPECT_EQ(ReadLevelRecord(settings, 0), GetParam().read);
  RecordWin(settings, 0, 1, 70);
  const LevelRecord after = ReadLevelRecord(settings, 0);
  EXPECT_EQ(after.stars, std::max(GetParam().read.stars, 1));
  EXPECT_EQ(after.bestSeconds, GetParam().read.bestSeconds.value_or(70));
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Stored, DamagedRecord,
    ::testing::Values(
        DamagedCase{"StarsAbove3", [](auto& s) { s.SetInt("Stars0", 4); }, {0, 50}},
        DamagedCase{"StarsBelow0", [](auto& s) { s.SetInt("Stars0", -2); }, {0, 50}},
        DamagedCase{"StarsAsAFloat", [](auto& s) { s.SetFloat("Stars0", 2.5f); }, {0, 50}},
        DamagedCase{"SecondsAsAnInt", [](auto& s) { s.SetInt("BestSeconds0", 40); }, {2, {}}},
        DamagedCase{
            "SecondsNotANumber", [](auto& s) { s.SetFloat("BestSeconds0", kNaN); }, {2, {}}},
        DamagedCase{
            "SecondsInfinite", [](auto& s) { s.SetFloat("BestSeconds0", kInfinity); }, {2, {}}},
        DamagedCase{"SecondsBelow0", [](auto& s) { s.SetFloat("BestSeconds0", -3); }, {2, {}}},
        DamagedCase{"SecondsZero", [](auto& s) { s.SetFloat("BestSeconds0", 0); }, {2, {}}},
        DamagedCase{
            "SecondsPastTheLongest", [](auto& s) { s.SetFloat("BestSeconds0", 1e9f); }, {2, {}}}),
    [](const auto& test) { return std::string(test.param.name); });

// A win against the best kept before it: only a faster one is a new best, and a first win,
// with nothing kept, beats nothing.
TEST(BestTime, IsBeatenOnlyByAFasterWinOverATimeKept) {
  struct Case {
    const char* name;
    std::optional<float> kept;
    float seconds;
    bool beaten;
  };
  const Case cases[] = {
      {"first win", std::nullopt, 12, false},
      {"faster", 20, 12, true},
      {"equal", 12, 12, false},
      {"slower", 10, 12, false},
      {"a time no clock shows", 20, std::numeric_limits<float>::quiet_NaN(), false},
  };
  for (const Case& c : cases) {
    const BestTime best =
        CompareBestTime(LevelRecord{.stars = 1, .bestSeconds = c.kept}, c.seconds);
    EXPECT_EQ(best.before, c.kept) << c.name;
    EXPECT_EQ(best.beaten, c.beaten) << c.name;
  }
}

}  // namespace
