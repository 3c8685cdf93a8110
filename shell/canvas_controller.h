#pragma once

#include <array>

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "shell/game_states.h"

class Star;

/// The HUD: keeps the player's progress (level index, level number, currency)
/// in stored settings, reports each level's start, and moves on or restarts
/// through a fresh load of the game scene.
class CanvasController : public platform::Component {
 public:
  static inline CanvasController* instance = nullptr;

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
  int maxLevel = 10;
  int loopStartLevel = 10;
  bool isFixedLevel = false;
  int fixedLevel = 0;
  float timer = 0;
  platform::SequenceHandle timerCoroutine;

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

  /// Shows the optional HUD elements the scene switched on.
  void SetInitialGameObjects();
  /// Sets an object's active flag (for binding to buttons).
  void GameObjectActivater(platform::GameObject* obj, bool enable);
  /// Moves on to the next level (looping back past `maxLevel`) and reloads the scene.
  void NextLevel();
  /// Plays the same level again.
  void RestartLevel();
  /// Counts `value` up onto the stored currency total over `time` seconds.
  void SetCurrency(int value, float time);

  // Listeners of the event hub.
  void StartTutorial(TutorialTypes tutorialType);
  void StartLevel();
  void FinishLevel(bool isWin);
  void ClickNextButton();
  void ClickRestartButton();

  /// How many levels the game has; a stored index outside them is brought back in.
  int levelCount = 0;
  /// The finish event has been raised in this scene.
  bool isFinished() const { return finished_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Sequence CurrencyAnimWithTime(int value, float time);
  void LoadGameScene();

  float currency_ = 0;
  int level_ = 0;
  int currentLevel_ = 0;
  float sliderValue_ = 0;
  float accuracyRate_ = 0;
  bool finished_ = false;
};
