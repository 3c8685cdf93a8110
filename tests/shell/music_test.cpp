// The music from the shell's side: it loops on the title, the map and in a level at the sound's
// gain times its own, follows every change of the stored choices within the frame (the settings
// card's over a paused game too), and runs on from scene to scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/game_start.h"
#include "content/settings_card.h"
#include "platform/analytics/memory_analytics.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/storage/memory_settings.h"
#include "shell/event_manager.h"
#include "shell/level_map.h"
#include "shell/music_player.h"
#include "shell/pause_controller.h"
#include "shell/player_prefs.h"
#include "shell/settings_controller.h"
#include "tests/support/game_rig.h"
#include "tests/support/recording_audio.h"

namespace {

using testing_support::GameRig;
using testing_support::RecordingAudio;

struct MusicRig {
  RecordingAudio audio;  // outlives the rig, which plays into it until it goes
  std::unique_ptr<GameRig> rig;

  explicit MusicRig(int firstScene) {
    GameRig::Options o = testing_support::LaterLevel(testing_support::TestLevel(7, 5, 10));
    o.firstScene = firstScene;
    o.prepare = [base = o.prepare](platform::Settings& s) {
      base(s);
      s.SetInt(kVolumeKey, 80);
      s.SetInt(kMusicVolumeKey, 50);
    };
    rig = std::make_unique<GameRig>(o);
    // As a window's sound comes: after the first frame, which has already asked for the music.
    rig->engine->SetAudio(&audio);
    rig->Frames(2);
  }
  RecordingAudio::Looped Last() const {
    return audio.looped.empty() ? RecordingAudio::Looped{-1, -1} : audio.looped.back();
  }
};

TEST(Music, LoopsOnTheTitleTheMapAndALevelAtTheSoundsGainTimesItsOwn) {
  for (const int scene : {3, 2, 1}) {
    SCOPED_TRACE(scene);
    MusicRig t(scene);
    ASSERT_FALSE(t.audio.looped.empty()) << "the music asked before the sound came is handed on";
    EXPECT_EQ(t.Last().id, kMusicClip);
    EXPECT_FLOAT_EQ(t.Last().gain, 0.4f);
    EXPECT_TRUE(t.audio.played.empty()) << "the music is no cue";
    // Asked again only when the gain changes.
    const std::size_t asked = t.audio.looped.size();
    t.rig->Frames(30);
    EXPECT_EQ(t.audio.looped.size(), asked);
  }
}

TEST(Music, FollowsEachStoredChoiceWithinTheFrame) {
  MusicRig t(1);
  struct Step {
    const char* key;
    int value;
    float gain;
  };
  for (const Step& step : {Step{kMusicVolumeKey, 100, 0.8f}, Step{kMusicMuteKey, 1, 0.0f},
                           Step{kMusicMuteKey, 0, 0.8f}, Step{kMuteKey, 1, 0.0f},
                           Step{kMuteKey, 0, 0.8f}, Step{kVolumeKey, 30, 0.3f},
                           Step{kMusicVolumeKey, 250, 0.15f}}) {  // a bad value: the default
    SCOPED_TRACE(step.key);
    t.rig->settings.SetInt(step.key, step.value);
    t.rig->Frames(1);
    EXPECT_EQ(t.Last().id, kMusicClip);
    EXPECT_FLOAT_EQ(t.Last().gain, step.gain);
  }
}

TEST(Music, TheSettingsCardOverAPausedLevelIsHeardAtOnceAndTheLoopRunsOnIntoTheMap) {
  MusicRig t(1);
  t.rig->backend.ScheduleKey(static_cast<long long>(t.rig->engine->time().frameCount),
                             platform::Key::Escape);
  t.rig->Frames(2);
  ASSERT_TRUE(t.rig->engine->activeScene()->paused());
  SettingsController& card =
      content::ShowSettingsCard(*t.rig->engine->activeScene(), *t.rig->assets, {});
  card.StepMusicVolume(-SettingsController::kVolumeStep);
  t.rig->Frames(1);
  EXPECT_FLOAT_EQ(t.Last().gain, 0.8f * 0.4f);
  card.ToggleMusic();
  t.rig->Frames(1);
  EXPECT_FLOAT_EQ(t.Last().gain, 0.0f);
  card.ToggleMusic();
  t.rig->Frames(1);

  // The map's player asks for the same clip at the same gain: the mixer lets it run on.
  OpenLevelMap(*t.rig->engine->activeScene());
  t.rig->Frames(3);
  ASSERT_NE(t.rig->engine->activeScene()->FindObjectOfType<LevelMap>(), nullptr);
  EXPECT_EQ(t.Last().id, kMusicClip);
  EXPECT_FLOAT_EQ(t.Last().gain, 0.8f * 0.4f);
}

TEST(Music, TheSoundOpensOnceItsClipsAreMadeWithoutHoldingAFrameAndTheMusicReachesIt) {
  auto assets = content::LoadGameAssets(POMELO_ASSETS_DIR).assets;
  ASSERT_TRUE(assets);
  platform::HeadlessBackend backend({1080, 1920});
  platform::MemorySettings settings;
  platform::MemoryAnalytics analytics;
  int ready = 3;  // the frames its clips are still being made
  int opened = 0;
  content::GameStartOptions options;
  options.soundReady = [&ready] { return --ready < 0; };
  options.sound = [&opened](std::string* /*why*/) -> std::unique_ptr<platform::Audio> {
    ++opened;
    return std::make_unique<RecordingAudio>();
  };
  std::string error;
  auto game =
      content::Game::Start(*assets, backend, settings, analytics, std::move(options), &error);
  ASSERT_TRUE(game) << error;
  for (int frame = 0; frame < 3; ++frame) {
    game->RunFrame();
    EXPECT_EQ(opened, 0) << "frame " << frame << " goes on without the sound";
  }
  game->RunFrame();
  ASSERT_EQ(opened, 1);
  game->RunFrame();
  EXPECT_EQ(opened, 1);
  const auto* audio = static_cast<const RecordingAudio*>(game->audio());
  ASSERT_EQ(audio->looped.size(), 1u) << "the loop asked for in the first frame is handed on";
  EXPECT_EQ(audio->looped[0].id, kMusicClip);
  EXPECT_FLOAT_EQ(audio->looped[0].gain, PlayerPrefs{}.MusicGain());
}

}  // namespace
