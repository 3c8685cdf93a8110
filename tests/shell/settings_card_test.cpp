// The settings card over the game scene: it shows the stored choices, stores
// each change at once under its own key and tells the hub, and closes back to
// whoever opened it.
#include "content/settings_card.h"

#include <gtest/gtest.h>

#include "shell/event_manager.h"
#include "shell/settings_controller.h"
#include "tests/support/game_rig.h"

namespace {

using testing_support::GameRig;
using testing_support::LaterLevel;
using testing_support::TestLevel;

// Opens the settings card over a running game scene with chosen values already in storage, works
// its controls by calling their methods, and compares what the card draws, what storage holds and
// how often the hub said that the choices changed. SettingsRig ties these together: it stores the
// values before the scene is built, hooks a counter to the hub, then opens the card with a
// callback that raises the hub's event.
struct Heard {
  int changes = 0;
  void PrefsChanged() { ++changes; }
};

struct SettingsRig {
  std::unique_ptr<GameRig> rig;
  Heard heard;
  explicit SettingsRig(std::function<void(platform::Settings&)> prepare = {}) {
    GameRig::Options o = LaterLevel(TestLevel(7, 5, 10));
    // The level's own preparation runs first, so a value the test stores under the same key wins.
    // Either function may be empty, and calling an empty std::function throws, hence both checks.
    o.prepare = [base = o.prepare, prepare](platform::Settings& s) {
      if (base) base(s);
      if (prepare) prepare(s);
    };
    rig = std::make_unique<GameRig>(o);
    EventManager& hub = rig->hub();
    // The listener is given heard's address, so a SettingsRig has to stay where it was built.
    hub.OnPrefsChanged = With(hub.OnPrefsChanged, Listener<>::Of<&Heard::PrefsChanged>(&heard));
  }
  // As the pause card opens it: each change told to the scene's hub.
  SettingsController& Open(std::function<void()> onClose = {}) {
    EventManager* hub = &rig->hub();
    return content::ShowSettingsCard(
        *rig->engine->activeScene(), *rig->assets, [hub] { hub->PrefsChanged(); },
        std::move(onClose));
  }
};

TEST(SettingsCard, ShowsTheStoredChoicesAndStoresEachChangeAtOnce) {
  SettingsRig t([](platform::Settings& s) {
    s.SetInt("Volume", 30);
    s.SetInt("Mute", 1);
  });
  SettingsController& card = t.Open();
  EXPECT_TRUE(card.isOpen());
  EXPECT_EQ(card.volumeText->text, "30");
  EXPECT_EQ(card.mute.word->text, "ON");
  EXPECT_EQ(card.colourBlind.word->text, "OFF");
  EXPECT_FLOAT_EQ(card.volumeFill->fillAmount, 0.3f);

  // The volume moves in steps and stops at its ends.
  for (int i = 0; i < 9; ++i) card.StepVolume(SettingsController::kVolumeStep);
  // From 30, seven steps of 10 reach 100 and the last two stay there.
  EXPECT_EQ(t.rig->settings.GetInt("Volume"), 100);
  EXPECT_EQ(card.volumeText->text, "100");
  for (int i = 0; i < 12; ++i) card.StepVolume(-SettingsController::kVolumeStep);
  EXPECT_EQ(t.rig->settings.GetInt("Volume"), 0);

  card.ToggleMute();
  card.ToggleColourBlind();
  card.ToggleReducedMotion();
  EXPECT_EQ(t.rig->settings.GetInt("Mute"), 0);
  EXPECT_EQ(t.rig->settings.GetInt("ColourBlind"), 1);
  EXPECT_EQ(t.rig->settings.GetInt("ReducedMotion"), 1);
  EXPECT_EQ(card.colourBlind.word->text, "ON");
  // Steps that change nothing count too, two at the top and two at the bottom: 9 + 12 + 3 = 24.
  EXPECT_EQ(t.heard.changes, 9 + 12 + 3);
  const PlayerPrefs stored = ReadPlayerPrefs(t.rig->settings);
  EXPECT_EQ(stored, card.prefs());
}

TEST(SettingsCard, TheMusicRowShowsItsOwnChoiceAndStoresItUnderItsOwnKeys) {
  SettingsRig t([](platform::Settings& s) {
    s.SetInt("MusicVolume", 20);
    s.SetInt("MusicMute", 1);
  });
  SettingsController& card = t.Open();
  EXPECT_FLOAT_EQ(card.musicFill->fillAmount, 0.2f);
  EXPECT_EQ(card.musicText->text, "20");
  // The stored value is a mute, so 1 reads OFF here, the reverse of the mute row, where 1 reads
  // ON.
  EXPECT_EQ(card.music.word->text, "OFF") << "the switch says whether the music plays";
  EXPECT_EQ(card.musicFill->color, card.offColor);
  card.ToggleMusic();
  card.StepMusicVolume(SettingsController::kVolumeStep);
  EXPECT_EQ(card.music.word->text, "ON");
  EXPECT_FLOAT_EQ(card.musicFill->fillAmount, 0.3f);
  EXPECT_EQ(t.rig->settings.GetInt("MusicMute"), 0);
  EXPECT_EQ(t.rig->settings.GetInt("MusicVolume"), 30);
  EXPECT_EQ(t.rig->settings.GetInt("Volume"), 70) << "the sound's own volume stays";
  for (int i = 0; i < 12; ++i) card.StepMusicVolume(SettingsController::kVolumeStep);
  EXPECT_EQ(t.rig->settings.GetInt("MusicVolume"), 100);
  // One toggle and one step, then twelve more: seven take 30 to 100, and five stay at 100 but
  // still count.
  EXPECT_EQ(t.heard.changes, 2 + 12);
  // The whole game muted greys the music's bar too.
  card.ToggleMute();
  EXPECT_EQ(card.musicFill->color, card.offColor);
}

TEST(SettingsCard, ABadStoredValueShowsAsItsDefault) {
  SettingsRig t([](platform::Settings& s) {
    // 250 lies above the top of 100, so the card shows 70 instead of clamping.
    s.SetInt("Volume", 250);
    s.SetFloat("MusicVolume", 0.5f);
  });
  SettingsController& card = t.Open();
  EXPECT_EQ(card.volumeText->text, "70");
  EXPECT_FLOAT_EQ(card.musicFill->fillAmount, 0.5f);
}

TEST(SettingsCard, DoneClosesItBackToWhoOpenedItAndItIsBuiltOnceAScene) {
  SettingsRig t;
  int closed = 0;
  t.Open([&] { ++closed; });
  SettingsController& again = t.Open([&] { closed += 10; });
  EXPECT_EQ(t.rig->engine->activeScene()->FindObjectsOfType<SettingsController>(true).size(), 1u);
  // Enter presses Done, the card's topmost default button.
  t.rig->backend.ScheduleKey(static_cast<long long>(t.rig->engine->time().frameCount),
                             platform::Key::Enter);
  t.rig->Frames(1);
  EXPECT_FALSE(again.isOpen());
  // The second Open replaced the first callback: both running would give 11, the first alone 1.
  EXPECT_EQ(closed, 10);
}

}  // namespace
