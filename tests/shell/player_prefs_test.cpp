#include "shell/player_prefs.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/storage/memory_settings.h"
#include "tests/support/named_case.h"

namespace {

TEST(PlayerPrefs, WrittenChoicesReadBackAndMissingKeysAreTheDefaults) {
  platform::MemorySettings settings;
  EXPECT_EQ(ReadPlayerPrefs(settings), PlayerPrefs{});
  EXPECT_EQ(ReadPlayerPrefs(settings).Gain(), 0.7f);

  const PlayerPrefs chosen{25, true, true, true};
  WritePlayerPrefs(settings, chosen);
  StoredComplaints complaints;
  EXPECT_EQ(ReadPlayerPrefs(settings, &complaints), chosen);
  EXPECT_TRUE(complaints.lines.empty());
  EXPECT_EQ(chosen.Gain(), 0.0f);
}

struct BadCase {
  const char* name;
  const char* key;
  std::function<void(platform::Settings&)> store;
};
using testing_support::PrintTo;

class BadStoredPrefs : public ::testing::TestWithParam<BadCase> {};

// Every choice stored away from its default, then one key spoiled: that one
// reads as its default, the others as stored, and one line names the key.
TEST_P(BadStoredPrefs, ReadAsTheDefaultWithOneLineNamingTheKey) {
  platform::MemorySettings settings;
  const PlayerPrefs stored{40, true, true, true};
  WritePlayerPrefs(settings, stored);
  GetParam().store(settings);
  StoredComplaints complaints;
  const PlayerPrefs read = ReadPlayerPrefs(settings, &complaints);
  ASSERT_EQ(complaints.lines.size(), 1u);
  EXPECT_NE(complaints.lines[0].find(GetParam().key), std::string::npos) << complaints.lines[0];

  const std::string key = GetParam().key;
  const PlayerPrefs defaults;
  EXPECT_EQ(read.volume, key == kVolumeKey ? defaults.volume : stored.volume);
  EXPECT_EQ(read.mute, key == kMuteKey ? defaults.mute : stored.mute);
  EXPECT_EQ(read.colourBlind, key == kColourBlindKey ? defaults.colourBlind : stored.colourBlind);
  EXPECT_EQ(read.reducedMotion,
            key == kReducedMotionKey ? defaults.reducedMotion : stored.reducedMotion);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, BadStoredPrefs,
    ::testing::Values(
        BadCase{"VolumeAbove100", kVolumeKey, [](auto& s) { s.SetInt(kVolumeKey, 250); }},
        BadCase{"VolumeBelow0", kVolumeKey, [](auto& s) { s.SetInt(kVolumeKey, -1); }},
        BadCase{"VolumeAsAFloat", kVolumeKey, [](auto& s) { s.SetFloat(kVolumeKey, 55.5f); }},
        BadCase{"MuteTwo", kMuteKey, [](auto& s) { s.SetInt(kMuteKey, 2); }},
        BadCase{"ColourBlindNegative", kColourBlindKey,
                [](auto& s) { s.SetInt(kColourBlindKey, -7); }},
        BadCase{"ReducedMotionFloat", kReducedMotionKey,
                [](auto& s) { s.SetFloat(kReducedMotionKey, 0.5f); }}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
