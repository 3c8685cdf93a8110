/*
 * Checks that the player's choices survive being stored, that spoiled values fall back to
 * defaults, and that volumes and mutes turn into the right gains. Choices go through
 * WritePlayerPrefs into an in-memory store and come back through ReadPlayerPrefs, which judges
 * each key separately and reports a rejected value in StoredComplaints. The gains are worked out
 * from a PlayerPrefs value alone, with no store involved.
 */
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

  // The initialiser goes by position: sound volume and mute first, music volume and mute last, the
  // two display choices between them. Each value differs from its default, so a field that was not
  // written or read would show.
  const PlayerPrefs chosen{25, true, true, true, 40, true};
  WritePlayerPrefs(settings, chosen);
  StoredComplaints complaints;
  EXPECT_EQ(ReadPlayerPrefs(settings, &complaints), chosen);
  EXPECT_TRUE(complaints.lines.empty());
  EXPECT_EQ(chosen.Gain(), 0.0f);
  // The music's own keys, beside the sound's.
  EXPECT_EQ(settings.GetInt("MusicVolume"), 40);
  // The key names are spelled out instead of taken from the constants, so changing a stored name,
  // which would lose choices already saved, fails here.
  EXPECT_EQ(settings.GetInt("MusicMute"), 1);
}

TEST(PlayerPrefs, TheMusicPlaysAtTheSoundsGainTimesItsOwnAndEitherMuteSilencesIt) {
  struct Case {
    PlayerPrefs prefs;
    float music;
  };
  // Volumes are percentages and multiply: the defaults give 0.7 * 0.5 = 0.35, and 50 with 20 gives
  // 0.5 * 0.2 = 0.1.
  for (const Case& c : {Case{{}, 0.35f}, Case{{100, false, false, false, 100, false}, 1.0f},
                        Case{{50, false, false, false, 20, false}, 0.1f},
                        Case{{50, false, false, false, 0, false}, 0.0f},
                        Case{{80, true, false, false, 80, false}, 0.0f},
                        Case{{80, false, false, false, 80, true}, 0.0f}}) {
    EXPECT_FLOAT_EQ(c.prefs.MusicGain(), c.music) << c.prefs.volume << " " << c.prefs.musicVolume;
  }
  // Muting the music leaves the effects as they were.
  EXPECT_FLOAT_EQ((PlayerPrefs{80, false, false, false, 80, true}).Gain(), 0.8f);
}

// The key must be the one that store spoils, because the test uses it both to search the complaint
// and to decide which field should read as its default.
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
  const PlayerPrefs stored{40, true, true, true, 30, true};
  WritePlayerPrefs(settings, stored);
  // Spoiling comes after the full write, which would otherwise put a good value back over the bad
  // one.
  GetParam().store(settings);
  StoredComplaints complaints;
  const PlayerPrefs read = ReadPlayerPrefs(settings, &complaints);
  // An assertion that stops the test, since the next line reads the first complaint.
  ASSERT_EQ(complaints.lines.size(), 1u);
  EXPECT_NE(complaints.lines[0].find(GetParam().key), std::string::npos) << complaints.lines[0];

  const std::string key = GetParam().key;
  const PlayerPrefs defaults;
  EXPECT_EQ(read.volume, key == kVolumeKey ? defaults.volume : stored.volume);
  EXPECT_EQ(read.mute, key == kMuteKey ? defaults.mute : stored.mute);
  EXPECT_EQ(read.colourBlind, key == kColourBlindKey ? defaults.colourBlind : stored.colourBlind);
  EXPECT_EQ(read.reducedMotion,
            key == kReducedMotionKey ? defaults.reducedMotion : stored.reducedMotion);
  EXPECT_EQ(read.musicVolume, key == kMusicVolumeKey ? defaults.musicVolume : stored.musicVolume);
  EXPECT_EQ(read.musicMute, key == kMusicMuteKey ? defaults.musicMute : stored.musicMute);
}

// Bad values are replaced, not clamped: a volume of 250 reads as 70, not 100. Flags accept only 0
// and 1, and a float is refused even when it lies within the range, as 55.5 does.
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
                [](auto& s) { s.SetFloat(kReducedMotionKey, 0.5f); }},
        BadCase{"MusicVolumeAbove100", kMusicVolumeKey,
                [](auto& s) { s.SetInt(kMusicVolumeKey, 101); }},
        BadCase{"MusicVolumeAsAFloat", kMusicVolumeKey,
                [](auto& s) { s.SetFloat(kMusicVolumeKey, 40.5f); }},
        BadCase{"MusicMuteThree", kMusicMuteKey, [](auto& s) { s.SetInt(kMusicMuteKey, 3); }}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
