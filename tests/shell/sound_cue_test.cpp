// The game's sounds from the shell's side: played at the player's stored volume (or not at all
// when muted), pitched up a group's pops and the stars, and heard at the level's end and under
// a finger on a button.
#include "shell/sound_cue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/scene/engine_services.h"
#include "platform/storage/memory_settings.h"
#include "platform/ui/rect_transform.h"
#include "shell/button_face.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/player_prefs.h"
#include "shell/volume_bar.h"
#include "tests/support/game_rig.h"
#include "tests/support/named_case.h"
#include "tests/support/recording_audio.h"

namespace {

using testing_support::RecordingAudio;

// Checks the sounds at three depths, with a recording audio service in place of a real one.
// PlayCue is called on a bare set of services to see how stored choices become a gain, the pitch
// functions are called by themselves, and the whole game scene is run frame by frame to see which
// cues its events raise. The scene tests share a fixture that swaps in the recorder before the
// first frames; taps and keys are scheduled for the current frame and take effect when the next
// one runs.
struct GainCase {
  const char* name;
  std::function<void(platform::Settings&)> store;
  std::optional<float> gain;  // none: nothing plays
};
using testing_support::PrintTo;

class CueGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(CueGain, PlaysAtTheStoredVolumeAndNotAtAllWhenMuted) {
  platform::MemorySettings settings;
  GetParam().store(settings);
  RecordingAudio audio;
  platform::EngineServices engine;
  engine.settings = &settings;
  engine.audio = &audio;
  // The pitch has to reach the audio service unchanged; the gain is not passed in, since PlayCue
  // works it out from the settings.
  PlayCue(engine, SoundCue::Pop, 1.5f);
  if (!GetParam().gain) {
    EXPECT_TRUE(audio.played.empty());
    return;
  }
  // Stops the test here if nothing was played, because the lines below index the first entry.
  ASSERT_EQ(audio.played.size(), 1u);
  EXPECT_EQ(audio.played[0].cue, SoundCue::Pop);
  EXPECT_FLOAT_EQ(audio.played[0].gain, *GetParam().gain);
  EXPECT_FLOAT_EQ(audio.played[0].pitch, 1.5f);
}

// The gain is the stored volume over 100, so 25 gives 0.25. A volume of 300 is out of range and
// gives the default 70, so 0.7. At volume 0 the cue is not played at all, rather than played at
// gain 0.
INSTANTIATE_TEST_SUITE_P(
    Prefs, CueGain,
    ::testing::Values(
        GainCase{"NothingStoredIsTheDefault", [](platform::Settings&) {}, 0.7f},
        GainCase{"AQuarter", [](platform::Settings& s) { s.SetInt(kVolumeKey, 25); }, 0.25f},
        GainCase{"Full", [](platform::Settings& s) { s.SetInt(kVolumeKey, 100); }, 1.0f},
        GainCase{"VolumeZero", [](platform::Settings& s) { s.SetInt(kVolumeKey, 0); },
                 std::nullopt},
        GainCase{"Muted",
                 [](platform::Settings& s) {
                   // A loud volume beside the mute shows that the mute alone is enough to silence
                   // the cue.
                   s.SetInt(kVolumeKey, 90);
                   s.SetInt(kMuteKey, 1);
                 },
                 std::nullopt},
        GainCase{"ABadVolumeIsTheDefault", [](platform::Settings& s) { s.SetInt(kVolumeKey, 300); },
                 0.7f}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PlayCue, WithoutAnAudioServiceDoesNothing) {
  platform::MemorySettings settings;
  platform::EngineServices engine;
  engine.settings = &settings;
  // There is nothing to compare: the test passes if the call returns without crashing.
  PlayCue(engine, SoundCue::Win);  // a test's fakes may leave it out
}

TEST(CuePitch, PopsClimbThroughAGroupAndHoldAtTheTopAsStarsClimbToo) {
  EXPECT_FLOAT_EQ(PopPitch(0), 1.0f);
  // Each place up to 10 must be strictly higher than the one before. Outside 0 to 10 the pitch
  // holds at the nearer end, so 25 sounds like 10 and -1 like 0.
  for (int place = 1; place <= 10; ++place) EXPECT_GT(PopPitch(place), PopPitch(place - 1));
  EXPECT_FLOAT_EQ(PopPitch(10), 4.0f);  // two octaves up
  EXPECT_FLOAT_EQ(PopPitch(25), PopPitch(10));
  EXPECT_FLOAT_EQ(PopPitch(-1), PopPitch(0));
  EXPECT_FLOAT_EQ(StarPitch(0), 1.0f);
  EXPECT_GT(StarPitch(1), StarPitch(0));
  EXPECT_FLOAT_EQ(StarPitch(2), 2.0f);
}

// The real game scene, with what it played kept.
class GameSounds : public ::testing::Test {
 protected:
  RecordingAudio audio;  // outlives the rig, which plays into it until it goes
  // Members are destroyed in reverse order of declaration, so the rig has to stay below the audio
  // it plays into.
  std::unique_ptr<testing_support::GameRig> rig;

  void SetUp() override {
    rig = std::make_unique<testing_support::GameRig>(
        testing_support::LaterLevel(testing_support::TestLevel(7, 6, 12)));
    rig->engine->SetAudio(&audio);
    rig->Frames(5);
  }
  // Counts 60 frames to a second: 3.5 seconds is 210 frames and 0.4 is 24.
  void FinishAndWait(bool isWin, double seconds) {
    rig->hub().FinishLevel(isWin);
    rig->Frames(static_cast<int>(seconds * 60));
  }
};

TEST_F(GameSounds, AWinPlaysItsTuneThenAStarAStepHigherForEachStarLit) {
  FinishAndWait(true, 3.5);
  std::vector<SoundCue> cues;
  for (const auto& p : audio.played) cues.push_back(p.cue);
  EXPECT_EQ(cues,
            (std::vector<SoundCue>{SoundCue::Win, SoundCue::Star, SoundCue::Star, SoundCue::Star}));
  // Entry 0 is the win tune, so star i has pitch StarPitch(i - 1): the first plays at 1 and the
  // third at 2.
  for (std::size_t i = 1; i < cues.size(); ++i) {
    EXPECT_FLOAT_EQ(audio.played[i].pitch, StarPitch(static_cast<int>(i) - 1));
  }
}

TEST_F(GameSounds, ALossPlaysOnceWhenItsCardComesUp) {
  FinishAndWait(false, 0.4);
  EXPECT_TRUE(audio.played.empty()) << "the card comes up after half a second";
  // 24 + 60 frames is 1.4 seconds, well past the card's half second, so a second loss cue would
  // have time to show up.
  rig->Frames(60);
  ASSERT_EQ(audio.played.size(), 1u);
  EXPECT_EQ(audio.played[0].cue, SoundCue::Loss);
}

TEST_F(GameSounds, AButtonTicksOnceAsItGoesDown) {
  FinishAndWait(true, 3.5);
  // Drops the win tune and the stars, so that what is left comes from the press alone.
  audio.played.clear();
  const ButtonFace* face = rig->hud().finishCards().win->GetComponentInChildren<ButtonFace>();
  ASSERT_NE(face, nullptr);
  const platform::Vector2 at =
      face->gameObject().GetComponent<platform::RectTransform>()->screenRect().center();
  const auto frame = static_cast<long long>(rig->engine->time().frameCount);
  rig->backend.SchedulePress(frame, 0, at);
  rig->Frames(5);  // held down for several frames: one tick
  ASSERT_EQ(audio.Of(SoundCue::Button).size(), 1u);
  EXPECT_EQ(audio.played.size(), 1u);
}

struct KeysCase {
  const char* name;
  PlayerPrefs before;
  std::vector<platform::Key> keys;  // a frame apart
  int volume;
  bool mute;
  int ticks;  // played at the new volume, unless muted
};

class SoundKeysCase : public GameSounds, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(SoundKeysCase, StoreTheNewChoiceSayItChangedAndTickAtTheNewVolume) {
  const KeysCase& c = GetParam();
  // The scene is already running by now, so a key has to start from what is stored at that moment
  // and not from what was read when the scene was built.
  WritePlayerPrefs(rig->settings, c.before);
  int changes = 0;
  struct Counter {
    int* n;
    void Bump() { ++*n; }
  } counter{&changes};
  EventManager& hub = rig->hub();
  // The hub is given counter's address, so counter has to stay alive for as long as frames run.
  hub.OnPrefsChanged = With(hub.OnPrefsChanged, Listener<>::Of<&Counter::Bump>(&counter));
  for (const platform::Key key : c.keys) {
    rig->backend.ScheduleKey(static_cast<long long>(rig->engine->time().frameCount), key);
    rig->Frames(1);
  }
  const PlayerPrefs after = ReadPlayerPrefs(rig->settings);
  EXPECT_EQ(after.volume, c.volume);
  EXPECT_EQ(after.mute, c.mute);
  EXPECT_EQ(after.colourBlind, c.before.colourBlind) << "the other choices are kept";
  // A key at the end of the range still says the choices changed, though the volume stays where it
  // is.
  EXPECT_EQ(changes, static_cast<int>(c.keys.size()));
  // The count comes first because back() on an empty list is undefined.
  ASSERT_EQ(static_cast<int>(audio.played.size()), c.ticks);
  if (c.ticks > 0) {
    EXPECT_EQ(audio.played.back().cue, SoundCue::Button);
    EXPECT_FLOAT_EQ(audio.played.back().gain, after.Gain());
  }
}

using platform::Key;
// A step that would pass an end stops on it: 95 goes to 100 and stays, 5 goes to 0 and stays. The
// tick follows the choice after the key, so M twice ticks once, on the unmute, and both steps at 0
// are silent.
INSTANTIATE_TEST_SUITE_P(
    Keys, SoundKeysCase,
    ::testing::Values(
        KeysCase{"MMutes", {70, false, true, false}, {Key::M}, 70, true, 0},
        KeysCase{"MAgainUnmutes", {70, false, true, false}, {Key::M, Key::M}, 70, false, 1},
        KeysCase{"PlusRaisesATenth", {70, false, false, false}, {Key::Plus}, 80, false, 1},
        KeysCase{"MinusLowersATenth", {70, false, false, false}, {Key::Minus}, 60, false, 1},
        KeysCase{
            "PlusStopsAtTheTop", {95, false, false, false}, {Key::Plus, Key::Plus}, 100, false, 2},
        KeysCase{
            "MinusStopsAtSilence", {5, false, false, false}, {Key::Minus, Key::Minus}, 0, false, 0},
        KeysCase{"AVolumeKeyKeepsTheMute", {40, true, false, false}, {Key::Plus}, 50, true, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GameSounds, AVolumeKeyShowsTheBarWithTheNewLevelForASecond) {
  auto* bar = rig->engine->activeScene()->FindObjectOfType<VolumeBar>(true);
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isShown()) << "nothing on screen before a key";
  const auto press = [&](platform::Key key) {
    rig->backend.ScheduleKey(static_cast<long long>(rig->engine->time().frameCount), key);
    rig->Frames(1);
  };
  press(Key::Minus);
  ASSERT_TRUE(bar->isShown());
  // The test stores no volume, so the key starts from the default 70 and lands on 60.
  EXPECT_FLOAT_EQ(bar->fill->fillAmount, 0.6f);
  EXPECT_EQ(bar->word->text, "Volume 60");
  EXPECT_EQ(bar->fill->color, bar->onColor);
  rig->Frames(50);  // 0.85 s: still up
  EXPECT_TRUE(bar->isShown());
  // A key while it is up shows the new level and counts its second again.
  press(Key::M);
  EXPECT_EQ(bar->word->text, "Muted");
  EXPECT_FLOAT_EQ(bar->fill->fillAmount, 0.6f) << "the volume kept for when the sound comes back";
  EXPECT_EQ(bar->fill->color, bar->offColor);
  rig->Frames(50);
  // 102 frames have passed since the first key, so the bar would be gone had the second key not
  // started its second afresh.
  EXPECT_TRUE(bar->isShown());
  rig->Frames(12);  // a little over the second since the last key
  EXPECT_FALSE(bar->isShown());

  // A key, and the game stands still at once under the how-to-play (or the pause card): the bar,
  // which lies over both, goes after its second all the same, not when the game goes on.
  press(Key::Plus);
  rig->hud().ShowHowToPlay();
  // Without this the wait below would prove nothing about a paused game.
  ASSERT_TRUE(rig->engine->activeScene()->paused());
  // With the frame that took the key this makes 63, just over the 60 of one second.
  rig->Frames(62);
  EXPECT_FALSE(bar->isShown());
}

}  // namespace
