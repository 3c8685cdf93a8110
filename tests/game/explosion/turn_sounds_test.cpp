// A turn's sounds on the real game scene: the drop, the landing, the group's pops climbing in
// pitch and each trail reaching its counter; and a muted player hears none of it.
#include <gtest/gtest.h>

#include "shell/player_prefs.h"
#include "shell/sound_cue.h"
#include "tests/support/recording_audio.h"
#include "tests/support/turn_fixture.h"

namespace {

using Pomelo::ColorType;
using testing_support::RecordingAudio;

class TurnSounds : public testing_support::Turn {
 protected:
  RecordingAudio audio;
  ~TurnSounds() override {
    if (rig) rig->engine->SetAudio(nullptr);  // the rig outlives this fixture's own members
  }
  // A red group of four once a red lands on column 1; red is the level's goal.
  void PlayAGroupOfFour() {
    Build({"GRBGBG", "BRRGBG"});
    rig->engine->SetAudio(&audio);
    Next(ColorType::RED);
    Play(1);
    rig->Frames(120);  // the group goes and its trails fly home
  }
};

TEST_F(TurnSounds, DropLandingRisingPopsAndATrailArrivalForEachBead) {
  PlayAGroupOfFour();
  ASSERT_GE(audio.played.size(), 2u);
  EXPECT_EQ(audio.played[0].cue, SoundCue::Drop);
  EXPECT_EQ(audio.played[1].cue, SoundCue::Landing);
  const auto pops = audio.Of(SoundCue::Pop);
  ASSERT_EQ(pops.size(), 4u);
  for (std::size_t i = 0; i < pops.size(); ++i) {
    EXPECT_FLOAT_EQ(pops[i].pitch, PopPitch(static_cast<int>(i)));
  }
  EXPECT_EQ(audio.Of(SoundCue::TrailArrival).size(), 4u);
  EXPECT_EQ(audio.played.size(), 2u + 4u + 4u) << "nothing else sounds in a turn";
  for (const auto& p : audio.played) EXPECT_FLOAT_EQ(p.gain, 0.7f);
}

TEST_F(TurnSounds, AMutedPlayerHearsNothing) {
  Build({"GRBGBG", "BRRGBG"});
  rig->settings.SetInt(kMuteKey, 1);
  rig->engine->SetAudio(&audio);
  Next(ColorType::RED);
  Play(1);
  rig->Frames(120);
  EXPECT_EQ(rig->board().Beads().size(), 12u + 1u - 4u) << "the group went all the same";
  EXPECT_TRUE(audio.played.empty());
}

}  // namespace
