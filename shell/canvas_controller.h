#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "shell/game_states.h"
#include "shell/level_result.h"
#include "shell/progress.h"

class EventManager;
class LevelController;
class Star;

/// The HUD: keeps the player's progress (level index, level number, currency)
/// in stored settings (`shell/progress.h`), reports each level's start and end, counts the seconds
/// played, and shows the finish screen: the fail panel, or confetti, the win
/// panel and up to three stars by the time taken. Moves on or restarts through
/// a fresh load of the game scene.
class CanvasController : public platform::Component {
 public:
  static inline CanvasController* instance = nullptr;

  /// Listens to `hub` and reads the game state `state`; both outlive it (they live as long
  /// as the scene).
  CanvasController(EventManager& hub, LevelController& state) : hub_(hub), state_(state) {}

  // Tutorial settings.
  platform::GameObject* tutorialPanel = nullptr;
  platform::GameObject* endlessTutorialPanel = nullptr;
  platform::GameObject* horizontalTutorialPanel = nullptr;
  platform::RectTransform* handIcon = nullptr;
  bool movable = true;
  float maxPosX = 300;
  float minPosX = -184;
  float swipeAnimSpeed = 400;
  platform::SequenceHandle horizontalMoveHandIcon;
  platform::SequenceHandle currencyCo;
  // Game settings.
  bool hasLevelInfo = false;
  platform::UIText* levelInfo = nullptr;
  bool hasLevelSlider = false;
  platform::GameObject* levelSlider = nullptr;
  bool hasCurrency = false;
  platform::GameObject* currencyObj = nullptr;
  platform::UIText* currencyText = nullptr;
  platform::GameObject* gamePanel = nullptr;
  platform::UIImage* sliderFillImage = nullptr;
  platform::Vector3 currencyTextAnimScale = platform::Vector3::One();
  // Finish settings.
  platform::UIText* levelCompletedTMP = nullptr;
  platform::UIImage* accuracySliderIMG = nullptr;
  platform::UIText* accuracySliderTMP = nullptr;
  std::array<Star*, 3> stars{};
  bool hasAccuracySlider = false;
  platform::GameObject* accuracySliderGroup = nullptr;
  bool hasStars = false;
  platform::GameObject* starGroup = nullptr;
  platform::GameObject* finishPanel = nullptr;
  platform::GameObject* winPanel = nullptr;
  platform::GameObject* failPanel = nullptr;
  platform::Template confetti;
  /// The win's confetti while the player's reduced-motion choice is on; none: `confetti`.
  platform::Template reducedConfetti;
  int maxLevel = 10;
  int loopStartLevel = 10;
  bool isFixedLevel = false;
  int fixedLevel = 0;
  float timer = 0;
  platform::SequenceHandle timerCoroutine;
  // What the player sees of the clock and the outcome; any may be left unset.
  platform::UIText* timerText = nullptr;       // in play: the seconds played so far
  platform::UIText* finishTimeText = nullptr;  // win panel: the time taken
  platform::UIText* nextStarText = nullptr;    // win panel: the time the next star needed
  platform::UIText* newBestText = nullptr;     // win panel: a replay faster than the best kept
  platform::UIText* levelFailedTMP = nullptr;  // fail panel headline
  platform::UIText* lossReasonText = nullptr;  // fail panel: why the level was lost
  /// The played level's star times, read when the stars are given (the scene
  /// wires it to the board); unset, every star but the first needs 0 s.
  std::function<StarTimes()> starTimes;
  /// A level picked on the map (or the win card's Replay) to play again, kept
  /// between loads of the game scene by whoever registers the scenes (null:
  /// none). While it holds one, that level plays and shows in place of the
  /// stored progress, which it never moves: Next lets go of it and goes on
  /// where the progress stands, moving on from a win left without Next.
  std::optional<int>* replayLevel = nullptr;
  /// This load plays a level picked again on the map.
  bool isReplay() const { return replay_; }

  float Currency() const { return currency_; }
  /// Stores the total under "Currency" and shows it.
  void SetCurrency(float value);
  int Level() const { return level_; }
  /// Stores the level index under "level".
  void SetLevel(int value);
  int CurrentLevel() const { return currentLevel_; }
  /// Stores the levels advanced under "currentLevel".
  void SetCurrentLevel(int value);
  float SliderValue() const { return sliderValue_; }
  void SetSliderValue(float value);
  /// Accuracy as a fraction (the stored rate is in percent).
  float AccuracyRate() const { return accuracyRate_ / 100.0f; }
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

  /// Shows the optional HUD elements the scene switched on.
  void SetInitialGameObjects();
  /// Sets an object's active flag (for binding to buttons).
  void GameObjectActivater(platform::GameObject* obj, bool enable);
  /// Moves on to the next level (looping back past `maxLevel`) and reloads the scene.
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
  /// Stops the play clock; `timer` keeps the seconds played.
  void StopTimer();

  /// The in-play panel's help button: pauses the game and shows the `Endless`
  /// overlay, the how-to-play, through the hub. The clock stands, the board's
  /// physics, steps and sequences stand (the scene's pause, which this HUD
  /// runs through), and the tap that dismisses it reaches nothing else.
  /// Nothing while the level is not in play or the help is already up.
  void ShowHowToPlay();
  /// The how-to-play is up and the game paused under it.
  bool isHowToPlayUp() const { return howToPlayUp_; }
  /// Raised through the hub at the first frame, when the scene asks for it.
  std::optional<TutorialTypes> overlayAtStart;

  // Listeners of the event hub.
  /// Shows the overlay of the type over the game and watches for the tap that ends it.
  void StartTutorial(TutorialTypes tutorialType);
  void StartLevel();
  void FinishLevel(bool isWin);
  void ClickNextButton();
  void ClickRestartButton();

  /// How many levels the game has; a stored index outside them is brought back in.
  int levelCount = 0;
  /// The finish event has been raised in this scene.
  bool isFinished() const { return finished_; }
  /// The finish screen is up and the result has been reported.
  bool isFinishScreenDone() const { return finishScreenDone_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Sequence CheckScreenClicked();
  platform::Sequence MoveHandIcon();
  platform::Sequence CurrencyAnimWithTime(int value, float time);
  platform::Sequence Timer();
  platform::Sequence ShowFinishPanel(LevelResult result);
  platform::Sequence StartSliderAndStarAnimation();
  /// Stores a win's stars and time, and the furthest level, as the finish screen starts.
  void KeepWin(const LevelResult& result);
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

  float currency_ = 0;
  int level_ = 0;
  int currentLevel_ = 0;
  float sliderValue_ = 0;
  float accuracyRate_ = 0;
  bool finished_ = false;
  bool finishScreenDone_ = false;
  int shownSecond_ = -1;
  EventManager& hub_;
  LevelController& state_;
  LossCause lossCause_ = LossCause::None;
  std::optional<int> fullColoumn_;
  int turns_ = 0;
  std::optional<LevelResult> result_;
  bool howToPlayUp_ = false;
  bool replay_ = false;
  bool leaving_ = false;
};
