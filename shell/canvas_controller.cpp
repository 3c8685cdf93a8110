#include "shell/canvas_controller.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/analytics/analytics.h"
#include "platform/app/trace.h"
#include "platform/core/time.h"
#include "platform/scene/engine_services.h"
#include "platform/storage/settings.h"
#include "shell/event_manager.h"

namespace {
constexpr const char* kLevelKey = "level";
constexpr const char* kCurrentLevelKey = "currentLevel";
constexpr const char* kCurrencyKey = "Currency";
constexpr int kGameScene = 1;

// A float as people write it: integral values as plain digits (a stream writes 1000000 as
// "1e+06"), anything else in the stream's general form.
std::string GeneralText(float value) {
  if (std::isfinite(value) && value == std::trunc(value)) {
    // Every float from 2^24 up is integral, up to 39 digits long.
    std::array<char, 48> digits{};
    const float plain = value == 0 ? 0.0f : value;  // no "-0"
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), plain,
                                   std::chars_format::fixed, 0)
                         .ptr;
    return std::string(digits.data(), end);
  }
  std::ostringstream out;
  out << value;
  return out.str();
}
}  // namespace

void CanvasController::Awake() {
  scene().ClaimInstance(instance, this);
  platform::Settings& settings = *engine().settings;
  if (isFixedLevel) {
    settings.DeleteAll();
    SetLevel(fixedLevel - 1);
    SetCurrentLevel(fixedLevel - 1);
  }
  if (settings.HasKey(kLevelKey)) {
    int stored = settings.GetInt(kLevelKey);
    // A save from a build with more levels, or a hand-edited file, must not
    // index past the level list: play the loop start instead, and store it.
    if (levelCount > 0 && (stored < 0 || stored >= levelCount)) {
      stored = std::clamp(loopStartLevel, 0, levelCount - 1);
    }
    SetLevel(stored);
  }
  if (settings.HasKey(kCurrentLevelKey)) currentLevel_ = settings.GetInt(kCurrentLevelKey);

  const std::string number = std::to_string(currentLevel_ + 1);
  engine().analytics->GameStarted(number);
  engine().trace->Emit("analytics", [&](auto& j) {
    j["report"] = "started";
    j["level"] = number;
  });

  if (EventManager* hub = EventManager::instance) {
    hub->AddOnStartTutorial(Listener<TutorialTypes>::Of<&CanvasController::StartTutorial>(this));
    hub->OnStartLevel =
        With(hub->OnStartLevel, Listener<>::Of<&CanvasController::StartLevel>(this));
    hub->AddOnFinishLevel(Listener<bool>::Of<&CanvasController::FinishLevel>(this));
    hub->OnClickNextButton =
        With(hub->OnClickNextButton, Listener<>::Of<&CanvasController::ClickNextButton>(this));
    hub->OnClickRestartButton = With(hub->OnClickRestartButton,
                                     Listener<>::Of<&CanvasController::ClickRestartButton>(this));
  }
}

void CanvasController::Start() {
  SetInitialGameObjects();
  if (levelInfo) levelInfo->text = "Level " + std::to_string(currentLevel_ + 1);
}

void CanvasController::SetCurrency(float value) {
  currency_ = value;
  // Also when the key is still absent: the first award must be kept, not zeroed.
  engine().settings->SetFloat(kCurrencyKey, value);
  if (currencyText) currencyText->text = GeneralText(value);
}

void CanvasController::SetLevel(int value) {
  level_ = value;
  engine().settings->SetInt(kLevelKey, value);
}

void CanvasController::SetCurrentLevel(int value) {
  currentLevel_ = value;
  engine().settings->SetInt(kCurrentLevelKey, value);
}

void CanvasController::SetSliderValue(float value) {
  sliderValue_ = value;
  if (sliderFillImage) sliderFillImage->fillAmount = value;
}

void CanvasController::SetInitialGameObjects() {
  if (currencyObj) currencyObj->SetActive(hasCurrency);
  if (levelInfo) levelInfo->gameObject().SetActive(hasLevelInfo);
  if (levelSlider) levelSlider->SetActive(hasLevelSlider);
}

void CanvasController::GameObjectActivater(platform::GameObject* obj, bool enable) {
  if (obj) obj->SetActive(enable);
}

void CanvasController::LoadGameScene() { engine().sceneLoader->LoadScene(kGameScene); }

void CanvasController::NextLevel() {
  int n = Level();
  n = n < maxLevel ? n + 1 : loopStartLevel;
  SetLevel(n);
  SetCurrentLevel(currentLevel_ + 1);
  LoadGameScene();
}

void CanvasController::RestartLevel() { LoadGameScene(); }

void CanvasController::SetCurrency(int value, float time) {
  if (currencyCo) {
    StopSequence(currencyCo);
    currencyCo = {};
  }
  currencyCo = StartSequence(CurrencyAnimWithTime(value, time));
}

platform::Sequence CanvasController::CurrencyAnimWithTime(int value, float time) {
  float counted = 0;
  const int base = static_cast<int>(engine().settings->GetFloat(kCurrencyKey));
  float t = 0;
  if (currencyText) currencyText->transform().SetLocalScale(currencyTextAnimScale);
  while (t < 1) {
    // A zero time jumps to the full value at once.
    t = time > 0 ? t + engine().time->deltaTime / time : 1.0f;
    counted = static_cast<float>(value) * std::clamp(t, 0.0f, 1.0f);
    const int total = base + static_cast<int>(std::trunc(counted));
    if (currencyText) currencyText->text = std::to_string(total);
    SetCurrency(static_cast<float>(total));
    co_await platform::WaitFrame{};
  }
  if (currencyText) currencyText->transform().SetLocalScale({0.82586f, 0.82586f, 0.82586f});
  SetCurrency(static_cast<float>(base + static_cast<int>(std::trunc(counted))));
  currencyCo = {};
}

void CanvasController::StartTutorial(TutorialTypes /*tutorialType*/) {
  // The tutorial overlays come with their own panels.
}

void CanvasController::StartLevel() {
  if (finishPanel) finishPanel->SetActive(false);
  if (tutorialPanel) tutorialPanel->SetActive(false);
  if (gamePanel) gamePanel->SetActive(true);
}

void CanvasController::FinishLevel(bool isWin) {
  finished_ = true;
  // The finish screen: its Next and Restart buttons go through the event hub.
  if (finishPanel) finishPanel->SetActive(true);
  if (winPanel) winPanel->SetActive(isWin);
  if (failPanel) failPanel->SetActive(!isWin);
  engine().trace->Emit("finish", [&](auto& j) { j["win"] = isWin; });
}

void CanvasController::ClickNextButton() { NextLevel(); }

void CanvasController::ClickRestartButton() { RestartLevel(); }
