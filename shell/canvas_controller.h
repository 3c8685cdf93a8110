#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"
#include "shell/game_states.h"
#include "shell/hud_views.h"
#include "shell/level_result.h"
#include "shell/progress.h"

class EventManager;
class LevelController;

/// The HUD: keeps the player's progress (level index, level number, currency)
/// in stored settings (`shell/progress.h`), reports each level's start and end, counts the seconds
/// played, and shows the finish screen: the fail panel, or confetti, the win
/// panel and up to three stars by the time taken. Moves on or restarts through
/// a fresh load of the game scene.
class CanvasController : public platform::Component {
 public:
  /// Listens to `hub` and reads the game state `state`; both outlive it (they live as long
  /// as the scene). `run` says how the run plays its levels.
  CanvasController(EventManager& hub, LevelController& state, const HudRun& run = {})
      : hub_(hub), state_(state), run_(run) {}

  /// The scene's builder hands in what the HUD shows, before the HUD's creation step; each
  /// element it leaves unset is not shown.
  void SetPlayPanel(const PlayPanel& panel) { play_ = panel; }
  void SetTutorialOverlays(const TutorialOverlays& overlays) { overlays_ = overlays; }
  void SetFinishCards(const FinishCards& cards) { cards_ = cards; }
  /// The played level's star times, read when the stars are given (the scene wires it to the
  /// board); unset, every star but the first needs 0 s.
  void SetStarTimes(std::function<StarTimes()> starTimes) { starTimes_ = std::move(starTimes); }
  const PlayPanel& playPanel() const { return play_; }
  const TutorialOverlays& tutorialOverlays() const { return overlays_; }
  const FinishCards& finishCards() const { return cards_; }
  /// The hand's sweep over the horizontal overlay: its ends (reference pixels) and speed.
  static constexpr float kHandLeft = -184;
  static constexpr float kHandRight = 300;
  static constexpr float kHandSpeed = 400;  // reference pixels a second

  /// The seconds played, as the play clock counts them; it stops at the finish.
  float seconds() const { return timer_; }
  /// This load plays a level picked again on the map.
  bool isReplay() const { return replay_; }
  /// Raised through the hub at the first frame, when the run asks for it.
  const std::optional<TutorialTypes>& overlayAtStart() const { return run_.overlayAtStart; }

  float Currency() const { return currency_; }
  /// Stores the total under "Currency" and shows it.
  void SetCurrency(float value);
  /// The level index played (from 0).
  int Level() const { return level_; }
  /// The levels advanced through Next.
  int CurrentLevel() const { return currentLevel_; }
  /// The accuracy rate in percent, which the finish screen's slider fills to.
  void SetAccuracyRate(float percent) { accuracyRate_ = percent; }

  /// The game tells the HUD why it is about to raise a loss: the full column
  /// (from 0 at the left), or none when every column stands one below the top.
  void SetLossReason(std::optional<int> fullColoumn);
  /// The game accepted a tap: one more turn in the level's result.
  void CountTurn() { ++turns_; }
  /// The taps the game accepted in this level so far.
  int turns() const { return turns_; }
  /// How the level ended, once the finish event has been raised (see isFinished).
  const std::optional<LevelResult>& result() const { return result_; }

  /// Moves on to the next level (looping back past the set's last) and reloads the scene.
  void NextLevel();
  /// Plays the same level again.
  void RestartLevel();
  /// The win card's Replay: plays the level won again as a replay, so the win stays counted
  /// and Next then moves on from it (without a replay slot, as RestartLevel).
  void ReplayLevel();
  /// Counts `value` up onto the stored currency total over `time` seconds.
  void SetCurrency(int value, float time);
  /// Starts the play clock at 0, unless it already runs.
  void StartTimer();
  /// Stops the play clock; `seconds` keeps the seconds played.
  void StopTimer();

  /// The in-play panel's help button: pauses the game and shows the `Endless`
  /// overlay, the how-to-play, through the hub. The clock stands, the board's
  /// physics, steps and sequences stand (the scene's pause, which this HUD
  /// runs through), and the tap that dismisses it reaches nothing else.
  /// Nothing while the level is not in play or the help is already up.
  void ShowHowToPlay();
  /// The how-to-play is up and the game paused under it.
  bool isHowToPlayUp() const { return howToPlayUp_; }

  // Listeners of the event hub.
  /// Shows the overlay of the type over the game and watches for the tap that ends it.
  void StartTutorial(TutorialTypes tutorialType);
  void StartLevel();
  void FinishLevel(bool isWin);
  void ClickNextButton();
  void ClickRestartButton();

  /// The finish event has been raised in this scene.
  bool isFinished() const { return finished_; }
  /// The finish screen is up and the result has been reported.
  bool isFinishScreenDone() const { return finishScreenDone_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  /// Stores the level index under "level".
  void SetLevel(int value);
  /// Stores the levels advanced under "currentLevel".
  void SetCurrentLevel(int value);
  /// Accuracy as a fraction (the stored rate is in percent).
  float AccuracyRate() const { return accuracyRate_ / 100.0f; }
  platform::Sequence CheckScreenClicked();
  platform::Sequence MoveHandIcon();
  platform::Sequence CurrencyAnimWithTime(int value, float time);
  platform::Sequence Timer();
  platform::Sequence ShowFinishPanel(LevelResult result);
  platform::Sequence StartSliderAndStarAnimation();
  /// Stores a win's stars and time, and the furthest level, as the finish screen starts.
  void KeepWin(const LevelResult& result);
  /// The loss card with its headline and cause, its cue and the level's "finished" report.
  void ShowLossCard(const LevelResult& result, const std::string& headline);
  /// The `stars` trace event: the stars lit, the time, the best before and whether it fell.
  void TraceStars(const LevelResult& result);
  void LightStar(std::size_t index);
  void ShowNextStar();
  void ReportFinished(bool isWin);
  /// True for the first of the card's ways out of the level (Next, Replay, Try again) in this
  /// scene; false for any after it, which must not act as well.
  bool Leave();
  void LoadGameScene();
  LevelSet levelSet() const;
  /// Next's step of the stored progress: the next level index, one more level advanced.
  void AdvanceProgress();

  EventManager& hub_;
  LevelController& state_;
  HudRun run_;
  PlayPanel play_;
  TutorialOverlays overlays_;
  FinishCards cards_;
  std::function<StarTimes()> starTimes_;
  platform::SequenceHandle handSweep_;
  platform::SequenceHandle currencyCount_;
  platform::SequenceHandle clock_;
  float timer_ = 0;
  float currency_ = 0;
  int level_ = 0;
  int currentLevel_ = 0;
  float accuracyRate_ = 0;
  bool finished_ = false;
  bool finishScreenDone_ = false;
  int shownSecond_ = -1;
  LossCause lossCause_ = LossCause::None;
  std::optional<int> fullColoumn_;
  int turns_ = 0;
  std::optional<LevelResult> result_;
  bool howToPlayUp_ = false;
  bool replay_ = false;
  bool leaving_ = false;
};
