#include "shell/canvas_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "platform/analytics/analytics.h"
#include "platform/app/trace.h"
#include "platform/core/compat_charconv.h"
#include "platform/core/debug_log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene/engine_services.h"
#include "platform/storage/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_events.h"
#include "shell/clock_text.h"
#include "shell/event_manager.h"
#include "shell/level_controller.h"
#include "shell/level_records.h"
#include "shell/player_prefs.h"
#include "shell/progress.h"
#include "shell/sound_cue.h"
#include "shell/star.h"

namespace {
constexpr int kGameScene = 1;

// The finish screen's beats, in seconds.
constexpr float kPanelDelay = 0.5f;       // the last move sinks in before anything shows
constexpr float kConfettiSeconds = 2.0f;  // the confetti plays before the win panel
constexpr float kStarStep = 0.2f;         // between the star row and each star
// Over the whole game once the level is over, tutorial overlays included.
constexpr int kFinishSortingOrder = 100;
// The accuracy slider fills at this much a frame at 60 frames a second.
constexpr float kSliderFillPerSecond = 0.01f * 60;

void Show(platform::GameObject* o, bool on = true) {
  if (o) o->SetActive(on);
}

// Seconds for the trace, to the millisecond.
double Milliseconds(float seconds) {
  return std::round(static_cast<double>(seconds) * 1000.0) / 1000.0;
}

std::string PercentText(float fill) {
  return std::to_string(static_cast<int>(std::trunc(fill * 100))) + "%";
}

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
  const Progress stored = ReadProgress(settings, levelSet());
  // Stored again when it was there (or was unusable), as a first launch stores nothing yet.
  level_ = stored.level;
  if (settings.HasKey(kLevelKey) || level_ != 0) SetLevel(level_);
  currentLevel_ = stored.currentLevel;
  // A replay shows its own level's number, and writes nothing of the progress.
  if (replayLevel && *replayLevel && levelCount > 0) {
    replay_ = true;
    level_ = std::clamp(**replayLevel, 0, levelCount - 1);
    currentLevel_ = level_;
  } else if (stored.winPending() && !isFixedLevel) {
    // The player left a win's finish screen without Next; coming back to play is that Next.
    AdvanceProgress();
  }
  const std::string number = std::to_string(currentLevel_ + 1);
  engine().analytics->GameStarted(number);
  engine().trace->Emit("analytics", [&](auto& j) {
    j["report"] = "started";
    j["level"] = number;
  });

  {
    EventManager* hub = &hub_;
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
  // The place in the set, as the level map numbers it.
  if (levelInfo) {
    levelInfo->text =
        levelCount > 0 ? "Level " + std::to_string(level_ + 1) + " of " + std::to_string(levelCount)
                       : "Level " + std::to_string(currentLevel_ + 1);
  }
  StartTimer();
  if (overlayAtStart) hub_.StartTutorial(*overlayAtStart);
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

bool CanvasController::Leave() {
  // The first button pressed leaves the level: Next and a click on Replay, or two Nexts (a tap
  // and the Enter key), landing in one frame would otherwise both act, and the second Next would
  // skip a level never played.
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void CanvasController::LoadGameScene() { engine().sceneLoader->LoadScene(kGameScene); }

LevelSet CanvasController::levelSet() const { return {levelCount, maxLevel, loopStartLevel}; }

void CanvasController::AdvanceProgress() {
  SetLevel(NextLevelIndex(Level(), levelSet()));
  SetCurrentLevel(std::min(currentLevel_ + 1, kMaxLevelsAdvanced));
}

void CanvasController::NextLevel() {
  if (!Leave()) return;
  // After a replay the game goes on where the stored progress stands, a win not yet moved on
  // from included (the next load takes that Next).
  if (replay_) {
    if (replayLevel) replayLevel->reset();
  } else {
    AdvanceProgress();
  }
  LoadGameScene();
}

void CanvasController::ReplayLevel() {
  if (!Leave()) return;
  // Played as a replay, so that a win just won stays counted and is moved on from by Next.
  if (replayLevel && !replay_) *replayLevel = level_;
  LoadGameScene();
}

void CanvasController::RestartLevel() {
  if (Leave()) LoadGameScene();
}

void CanvasController::SetCurrency(int value, float time) {
  if (currencyCo) {
    StopSequence(currencyCo);
    currencyCo = {};
  }
  currencyCo = StartSequence(CurrencyAnimWithTime(value, time));
}

platform::Sequence CanvasController::CurrencyAnimWithTime(int value, float time) {
  float counted = 0;
  const int base = static_cast<int>(ReadCurrency(*engine().settings));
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

void CanvasController::ShowHowToPlay() {
  if (howToPlayUp_ || finished_ || state_.currentGameState() != GameStates::Start) return;
  howToPlayUp_ = true;
  // The tap watch and the overlay's widgets run on through the pause; the
  // clock, which this HUD also runs, holds itself (Timer).
  runsWhilePaused = true;
  scene().SetPaused(true);
  hub_.StartTutorial(TutorialTypes::Endless);
}

void CanvasController::StartTutorial(TutorialTypes tutorialType) {
  Show(winPanel, false);
  Show(failPanel, false);
  Show(finishPanel, false);
  Show(tutorialPanel);
  switch (tutorialType) {
    case TutorialTypes::None:
      Show(endlessTutorialPanel, false);
      Show(horizontalTutorialPanel, false);
      hub_.StartLevel();
      return;
    case TutorialTypes::Horizontal:
      Show(horizontalTutorialPanel);
      Show(endlessTutorialPanel, false);
      if (!horizontalMoveHandIcon) horizontalMoveHandIcon = StartSequence(MoveHandIcon());
      break;
    case TutorialTypes::Endless:
      Show(endlessTutorialPanel);
      Show(horizontalTutorialPanel, false);
      break;
    default:
      engine().log->Log("There is not a such tutorial type");
      return;
  }
  StartSequence(CheckScreenClicked());
}

platform::Sequence CanvasController::CheckScreenClicked() {
  while (state_.currentGameState() == GameStates::Tutorial) {
    const bool pressed = engine().input->primaryPointerDown();
    // A press on one of the overlay's own buttons (its pages) is not the tap that ends it.
    const bool onOverlayButton = scene().System<platform::UIEvents>().pressCapturedThisFrame();
    if (pressed && !onOverlayButton) {
      switch (state_.currentTutorialType) {
        case TutorialTypes::Horizontal:
          if (horizontalMoveHandIcon) {
            StopSequence(horizontalMoveHandIcon);
            horizontalMoveHandIcon = {};
          }
          Show(horizontalTutorialPanel, false);
          hub_.StartLevel();
          break;
        case TutorialTypes::Endless:
          Show(endlessTutorialPanel, false);
          hub_.StartLevel();
          break;
        default:
          engine().log->Log("There is not a such tutorial type");
          break;
      }
    }
    co_await platform::WaitFrame{};
  }
}

platform::Sequence CanvasController::MoveHandIcon() {
  while (movable) {
    float x = minPosX;
    // A UI rectangle's place in its parent is its anchored position (the hand
    // is anchored at its parent's centre, so it is the local position there).
    auto place = [this](float atX) {
      if (handIcon) handIcon->anchoredPosition.x = atX;
    };
    auto handX = [this, &x] { return handIcon ? handIcon->anchoredPosition.x : x; };
    while (handX() != maxPosX) {
      x = platform::MoveTowards(x, maxPosX, engine().time->deltaTime * swipeAnimSpeed);
      place(x);
      co_await platform::WaitFrame{};
    }
    while (handX() != minPosX) {
      x = platform::MoveTowards(x, minPosX, engine().time->deltaTime * swipeAnimSpeed);
      place(x);
      co_await platform::WaitFrame{};
    }
    co_await platform::WaitFrame{};
  }
  horizontalMoveHandIcon = {};
}

void CanvasController::StartTimer() {
  if (timerCoroutine) return;
  timerCoroutine = StartSequence(Timer());
}

void CanvasController::StopTimer() {
  if (!timerCoroutine) return;
  StopSequence(timerCoroutine);
  timerCoroutine = {};
}

platform::Sequence CanvasController::Timer() {
  timer = 0;
  while (true) {
    // Held while the game is paused: this HUD runs on through the pause for its overlay.
    if (!scene().paused()) timer += engine().time->deltaTime;
    // A running clock counts whole seconds; a new text only when one is up.
    const int second = static_cast<int>(timer);
    if (timerText && second != shownSecond_) timerText->text = ClockText(second);
    shownSecond_ = second;
    co_await platform::WaitFrame{};
  }
}

void CanvasController::SetLossReason(std::optional<int> fullColoumn) {
  lossCause_ = fullColoumn ? LossCause::FullColumn : LossCause::FullBoard;
  fullColoumn_ = fullColoumn;
}

namespace {

// The fail panel's words for why the level was lost; empty when nothing was told.
std::string LossText(const LevelResult& result) {
  switch (result.loss) {
    case LossCause::FullColumn:
      // Players count columns from 1 at the left.
      return "No room left in column " + std::to_string(result.fullColoumn.value_or(0) + 1);
    case LossCause::FullBoard:
      return "The board is full";
    case LossCause::None:
      break;
  }
  return {};
}

}  // namespace

void CanvasController::StartLevel() {
  if (howToPlayUp_) {
    howToPlayUp_ = false;
    runsWhilePaused = false;
    scene().SetPaused(false);
  }
  Show(winPanel, false);
  Show(failPanel, false);
  Show(finishPanel, false);
  Show(endlessTutorialPanel, false);
  Show(horizontalTutorialPanel, false);
  Show(tutorialPanel, false);
  Show(gamePanel);
}

void CanvasController::FinishLevel(bool isWin) {
  // The first outcome stands: a late loss check must not replay the screen.
  if (finished_) return;
  finished_ = true;
  StopTimer();
  const StarTimes limits = starTimes ? starTimes() : StarTimes{};
  // Read before the win is kept, which may replace it.
  const BestTime best =
      isWin ? CompareBestTime(ReadLevelRecord(*engine().settings, level_), timer) : BestTime{};
  result_ = LevelResult{.won = isWin,
                        .stars = isWin ? limits.StarsFor(timer) : 0,
                        .seconds = timer,
                        .turns = turns_,
                        .loss = isWin ? LossCause::None : lossCause_,
                        .fullColoumn = isWin ? std::nullopt : fullColoumn_,
                        .previousBest = best.before,
                        .newBest = best.beaten};
  engine().trace->Emit("finish", [&](auto& j) {
    j["win"] = isWin;
    if (const std::string reason = LossText(*result_); !reason.empty()) j["reason"] = reason;
  });
  StartSequence(ShowFinishPanel(*result_));
}

platform::Sequence CanvasController::ShowFinishPanel(LevelResult result) {
  const bool isWin = result.won;
  // The clock stops on the time the finish screen shows: rounded up, so a
  // time shown equal to a star's limit always earned that star.
  const std::string timeTaken = ClockText(static_cast<int>(std::ceil(timer)));
  if (timerText) timerText->text = timeTaken;
  if (isWin) KeepWin(result);
  co_await platform::WaitSeconds{kPanelDelay};
  if (auto* canvas = GetComponent<platform::Canvas>()) canvas->sortingOrder = kFinishSortingOrder;
  const std::string headline = "Level  " + std::to_string(currentLevel_ + 1) + "\n";
  if (!isWin) {
    Show(finishPanel);
    Show(failPanel);
    PlayCue(engine(), SoundCue::Loss);
    if (levelFailedTMP) levelFailedTMP->text = headline + "FAILED";
    if (lossReasonText) lossReasonText->text = LossText(result);
    ReportFinished(false);
    co_return;
  }

  // Not under the HUD: the confetti plays in the world, where the template puts it.
  const bool reduced = reducedConfetti && ReadPlayerPrefs(*engine().settings).reducedMotion;
  if (const platform::Template& shower = reduced ? reducedConfetti : confetti) {
    scene().Instantiate(shower, nullptr);
  }
  PlayCue(engine(), SoundCue::Win);
  co_await platform::WaitSeconds{kConfettiSeconds};
  Show(finishPanel);
  Show(winPanel);
  if (levelCompletedTMP) levelCompletedTMP->text = headline + "COMPLETED";
  if (hasAccuracySlider) Show(accuracySliderGroup);
  if (finishTimeText) finishTimeText->text = "Time " + timeTaken;
  if (newBestText) {
    // The old time as the card showed it then: rounded up, like the time above it.
    newBestText->text =
        result.newBest
            ? "New best, was " + ClockText(static_cast<int>(std::ceil(*result.previousBest)))
            : "";
  }
  if (nextStarText) nextStarText->text.clear();
  if (hasStars) {
    Show(starGroup);
    co_await platform::WaitSeconds{kStarStep};
    LightStar(0);
    const StarTimes limits = starTimes ? starTimes() : StarTimes{};
    // Each star by its own limit: a level may ask less time for two stars than for three.
    for (int star = 1; star < 3; ++star) {
      if (!limits.Earns(star, timer)) continue;
      co_await platform::WaitSeconds{kStarStep};
      LightStar(static_cast<std::size_t>(star));
    }
    ShowNextStar();
    const int count = static_cast<int>(std::count_if(
        stars.begin(), stars.end(), [](const Star* star) { return star && star->animDone; }));
    engine().trace->Emit("stars", [&](auto& j) {
      j["count"] = count;
      j["seconds"] = Milliseconds(timer);
      if (result.previousBest) {
        j["best"] = Milliseconds(*result.previousBest);
      } else {
        j["best"] = nullptr;
      }
      j["newBest"] = result.newBest;
    });
  }
  if (hasAccuracySlider || hasStars) StartSequence(StartSliderAndStarAnimation());
  ReportFinished(true);
}

void CanvasController::KeepWin(const LevelResult& result) {
  // Kept at once, before the finish screen plays: a game closed during it keeps the win.
  RecordWin(*engine().settings, level_, result.stars, timer);
  // The map and the title count the win now; the stored progress moves on at Next.
  if (!replay_) {
    // At the cap Next cannot count one more level, so no win may be owed there either.
    engine().settings->SetInt(kFurthestLevelKey, std::min(currentLevel_ + 1, kMaxLevelsAdvanced));
  }
}

void CanvasController::LightStar(std::size_t index) {
  if (index >= stars.size() || !stars[index]) return;
  if (!stars[index]->animDone)
    PlayCue(engine(), SoundCue::Star, StarPitch(static_cast<int>(index)));
  stars[index]->StarAnim();
}

void CanvasController::ShowNextStar() {
  if (!nextStarText) return;
  const StarTimes limits = starTimes ? starTimes() : StarTimes{};
  // The first star left unlit, and the time it asked for, in whole seconds
  // that earn it.
  for (std::size_t i = 1; i < stars.size(); ++i) {
    if (stars[i] && !stars[i]->animDone) {
      const float limit = limits.Limit(static_cast<int>(i));
      nextStarText->text =
          std::to_string(i + 1) + " stars within " + ClockText(static_cast<int>(std::floor(limit)));
      return;
    }
  }
  nextStarText->text = "All three stars!";
}

void CanvasController::ReportFinished(bool isWin) {
  const std::string number = std::to_string(currentLevel_ + 1);
  const int score = isWin ? 1 : 0;
  engine().analytics->GameFinished(isWin, score, number);
  engine().trace->Emit("analytics", [&](auto& j) {
    j["report"] = "finished";
    j["complete"] = isWin;
    j["score"] = score;
    j["level"] = number;
  });
  finishScreenDone_ = true;
}

platform::Sequence CanvasController::StartSliderAndStarAnimation() {
  float fill = 0;
  auto showFill = [this](float amount) {
    if (accuracySliderIMG) accuracySliderIMG->fillAmount = amount;
    if (accuracySliderTMP) accuracySliderTMP->text = PercentText(amount);
  };
  showFill(fill);
  while (fill < AccuracyRate()) {
    fill += engine().time->deltaTime * kSliderFillPerSecond;
    showFill(fill);
    if (fill > 0) LightStar(0);
    if (fill > 0.33f) LightStar(1);
    if (fill > 0.66f) LightStar(2);
    co_await platform::WaitFrame{};
  }
  showFill(AccuracyRate());
}

void CanvasController::ClickNextButton() { NextLevel(); }

void CanvasController::ClickRestartButton() { RestartLevel(); }
