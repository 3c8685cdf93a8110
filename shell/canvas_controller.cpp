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
  platform::Settings& settings = *engine().settings;
  if (run_.isFixedLevel) {
    settings.DeleteAll();
    SetLevel(run_.fixedLevel - 1);
    SetCurrentLevel(run_.fixedLevel - 1);
  }
  const Progress stored = ReadProgress(settings, levelSet());
  // Stored again when it was there (or was unusable), as a first launch stores nothing yet.
  level_ = stored.level;
  if (settings.HasKey(kLevelKey) || level_ != 0) SetLevel(level_);
  currentLevel_ = stored.currentLevel;
  // A replay shows its own level's number, and writes nothing of the progress.
  if (run_.replayLevel && *run_.replayLevel && run_.levels.count > 0) {
    replay_ = true;
    level_ = std::clamp(**run_.replayLevel, 0, run_.levels.count - 1);
    currentLevel_ = level_;
  } else if (stored.winPending() && !run_.isFixedLevel) {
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
  if (play_.currency) play_.currency->SetActive(play_.hasCurrency);
  // The place in the set, as the level map numbers it.
  if (play_.levelInfo) {
    play_.levelInfo->text = run_.levels.count > 0 ? "Level " + std::to_string(level_ + 1) + " of " +
                                                        std::to_string(run_.levels.count)
                                                  : "Level " + std::to_string(currentLevel_ + 1);
  }
  StartTimer();
  if (run_.overlayAtStart) hub_.StartTutorial(*run_.overlayAtStart);
}

void CanvasController::SetCurrency(float value) {
  currency_ = value;
  // Also when the key is still absent: the first award must be kept, not zeroed.
  engine().settings->SetFloat(kCurrencyKey, value);
  if (play_.currencyText) play_.currencyText->text = GeneralText(value);
}

void CanvasController::SetLevel(int value) {
  level_ = value;
  engine().settings->SetInt(kLevelKey, value);
}

void CanvasController::SetCurrentLevel(int value) {
  currentLevel_ = value;
  engine().settings->SetInt(kCurrentLevelKey, value);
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

LevelSet CanvasController::levelSet() const { return run_.levels; }

void CanvasController::AdvanceProgress() {
  SetLevel(NextLevelIndex(Level(), levelSet()));
  SetCurrentLevel(std::min(currentLevel_ + 1, kMaxLevelsAdvanced));
}

void CanvasController::NextLevel() {
  if (!Leave()) return;
  // After a replay the game goes on where the stored progress stands, a win not yet moved on
  // from included (the next load takes that Next).
  if (replay_) {
    if (run_.replayLevel) run_.replayLevel->reset();
  } else {
    AdvanceProgress();
  }
  LoadGameScene();
}

void CanvasController::ReplayLevel() {
  if (!Leave()) return;
  // Played as a replay, so that a win just won stays counted and is moved on from by Next.
  if (run_.replayLevel && !replay_) *run_.replayLevel = level_;
  LoadGameScene();
}

void CanvasController::RestartLevel() {
  if (Leave()) LoadGameScene();
}

void CanvasController::SetCurrency(int value, float time) {
  if (currencyCount_) {
    StopSequence(currencyCount_);
    currencyCount_ = {};
  }
  currencyCount_ = StartSequence(CurrencyAnimWithTime(value, time));
}

platform::Sequence CanvasController::CurrencyAnimWithTime(int value, float time) {
  float counted = 0;
  const int base = static_cast<int>(ReadCurrency(*engine().settings));
  float t = 0;
  if (play_.currencyText) play_.currencyText->transform().SetLocalScale(play_.currencyCountScale);
  while (t < 1) {
    // A zero time jumps to the full value at once.
    t = time > 0 ? t + engine().time->deltaTime / time : 1.0f;
    counted = static_cast<float>(value) * std::clamp(t, 0.0f, 1.0f);
    const int total = base + static_cast<int>(std::trunc(counted));
    if (play_.currencyText) play_.currencyText->text = std::to_string(total);
    SetCurrency(static_cast<float>(total));
    co_await platform::WaitFrame{};
  }
  if (play_.currencyText)
    play_.currencyText->transform().SetLocalScale({0.82586f, 0.82586f, 0.82586f});
  SetCurrency(static_cast<float>(base + static_cast<int>(std::trunc(counted))));
  currencyCount_ = {};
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
  Show(cards_.win, false);
  Show(cards_.fail, false);
  Show(cards_.panel, false);
  Show(overlays_.root);
  switch (tutorialType) {
    case TutorialTypes::None:
      Show(overlays_.endless, false);
      Show(overlays_.horizontal, false);
      hub_.StartLevel();
      return;
    case TutorialTypes::Horizontal:
      Show(overlays_.horizontal);
      Show(overlays_.endless, false);
      if (!handSweep_) handSweep_ = StartSequence(MoveHandIcon());
      break;
    case TutorialTypes::Endless:
      Show(overlays_.endless);
      Show(overlays_.horizontal, false);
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
          if (handSweep_) {
            StopSequence(handSweep_);
            handSweep_ = {};
          }
          Show(overlays_.horizontal, false);
          hub_.StartLevel();
          break;
        case TutorialTypes::Endless:
          Show(overlays_.endless, false);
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
  for (;;) {
    float x = kHandLeft;
    // A UI rectangle's place in its parent is its anchored position (the hand
    // is anchored at its parent's centre, so it is the local position there).
    auto place = [this](float atX) {
      if (overlays_.hand) overlays_.hand->anchoredPosition.x = atX;
    };
    auto handX = [this, &x] { return overlays_.hand ? overlays_.hand->anchoredPosition.x : x; };
    while (handX() != kHandRight) {
      x = platform::MoveTowards(x, kHandRight, engine().time->deltaTime * kHandSpeed);
      place(x);
      co_await platform::WaitFrame{};
    }
    while (handX() != kHandLeft) {
      x = platform::MoveTowards(x, kHandLeft, engine().time->deltaTime * kHandSpeed);
      place(x);
      co_await platform::WaitFrame{};
    }
    co_await platform::WaitFrame{};
  }
}

void CanvasController::StartTimer() {
  if (clock_) return;
  clock_ = StartSequence(Timer());
}

void CanvasController::StopTimer() {
  if (!clock_) return;
  StopSequence(clock_);
  clock_ = {};
}

platform::Sequence CanvasController::Timer() {
  timer_ = 0;
  while (true) {
    // Held while the game is paused: this HUD runs on through the pause for its overlay.
    if (!scene().paused()) timer_ += engine().time->deltaTime;
    // A running clock counts whole seconds; a new text only when one is up.
    const int second = static_cast<int>(timer_);
    if (play_.clock && second != shownSecond_) play_.clock->text = ClockText(second);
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
  Show(cards_.win, false);
  Show(cards_.fail, false);
  Show(cards_.panel, false);
  Show(overlays_.endless, false);
  Show(overlays_.horizontal, false);
  Show(overlays_.root, false);
  Show(play_.panel);
}

void CanvasController::FinishLevel(bool isWin) {
  // The first outcome stands: a late loss check must not replay the screen.
  if (finished_) return;
  finished_ = true;
  StopTimer();
  const StarTimes limits = starTimes_ ? starTimes_() : StarTimes{};
  // Read before the win is kept, which may replace it.
  const BestTime best =
      isWin ? CompareBestTime(ReadLevelRecord(*engine().settings, level_), timer_) : BestTime{};
  result_ = LevelResult{.won = isWin,
                        .stars = isWin ? limits.StarsFor(timer_) : 0,
                        .seconds = timer_,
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
  const int shownSeconds = static_cast<int>(std::ceil(timer_));
  const std::string timeTaken = ClockText(shownSeconds);
  if (play_.clock) play_.clock->text = timeTaken;
  if (isWin) KeepWin(result);
  co_await platform::WaitSeconds{kPanelDelay};
  if (auto* canvas = GetComponent<platform::Canvas>()) canvas->sortingOrder = kFinishSortingOrder;
  const std::string headline = "Level " + std::to_string(currentLevel_ + 1) + "\n";
  if (!isWin) {
    ShowLossCard(result, headline);
    co_return;
  }

  // Not under the HUD: the confetti plays in the world, where the template puts it.
  const bool reduced = cards_.reducedConfetti && ReadPlayerPrefs(*engine().settings).reducedMotion;
  if (const platform::Template& shower = reduced ? cards_.reducedConfetti : cards_.confetti) {
    scene().Instantiate(shower, nullptr);
  }
  PlayCue(engine(), SoundCue::Win);
  co_await platform::WaitSeconds{kConfettiSeconds};
  Show(cards_.panel);
  Show(cards_.win);
  if (cards_.completedHeadline) cards_.completedHeadline->text = headline + "COMPLETED";
  if (cards_.hasAccuracySlider) Show(cards_.accuracyGroup);
  if (cards_.finishTime) cards_.finishTime->text = "Time " + timeTaken;
  if (cards_.newBest) {
    // The old time as the card showed it then: rounded up, like the time above it. A win faster
    // by less than those whole seconds tell still lowers the record, but says nothing: "New
    // best, was 0:11" under "Time 0:11" reads as a fault.
    const int was = result.newBest ? static_cast<int>(std::ceil(*result.previousBest)) : 0;
    cards_.newBest->text =
        result.newBest && shownSeconds < was ? "New best, was " + ClockText(was) : "";
  }
  if (cards_.nextStar) cards_.nextStar->text.clear();
  if (cards_.hasStars) {
    Show(cards_.starGroup);
    co_await platform::WaitSeconds{kStarStep};
    LightStar(0);
    const StarTimes limits = starTimes_ ? starTimes_() : StarTimes{};
    // Each star by its own limit: a level may ask less time for two stars than for three.
    for (int star = 1; star < 3; ++star) {
      if (!limits.Earns(star, timer_)) continue;
      co_await platform::WaitSeconds{kStarStep};
      LightStar(static_cast<std::size_t>(star));
    }
    ShowNextStar();
    TraceStars(result);
  }
  if (cards_.hasAccuracySlider || cards_.hasStars) StartSequence(StartSliderAndStarAnimation());
  ReportFinished(true);
}

void CanvasController::ShowLossCard(const LevelResult& result, const std::string& headline) {
  Show(cards_.panel);
  Show(cards_.fail);
  PlayCue(engine(), SoundCue::Loss);
  if (cards_.failedHeadline) cards_.failedHeadline->text = headline + "FAILED";
  if (cards_.lossReason) cards_.lossReason->text = LossText(result);
  ReportFinished(false);
}

void CanvasController::TraceStars(const LevelResult& result) {
  const int count =
      static_cast<int>(std::count_if(cards_.stars.begin(), cards_.stars.end(),
                                     [](const Star* star) { return star && star->animDone; }));
  engine().trace->Emit("stars", [&](auto& j) {
    j["count"] = count;
    j["seconds"] = Milliseconds(timer_);
    if (result.previousBest) {
      j["best"] = Milliseconds(*result.previousBest);
    } else {
      j["best"] = nullptr;
    }
    j["newBest"] = result.newBest;
  });
}

void CanvasController::KeepWin(const LevelResult& result) {
  // Kept at once, before the finish screen plays: a game closed during it keeps the win.
  RecordWin(*engine().settings, level_, result.stars, timer_);
  // The map and the title count the win now; the stored progress moves on at Next.
  if (!replay_) {
    // At the cap Next cannot count one more level, so no win may be owed there either.
    engine().settings->SetInt(kFurthestLevelKey, std::min(currentLevel_ + 1, kMaxLevelsAdvanced));
  }
}

void CanvasController::LightStar(std::size_t index) {
  if (index >= cards_.stars.size() || !cards_.stars[index]) return;
  if (!cards_.stars[index]->animDone)
    PlayCue(engine(), SoundCue::Star, StarPitch(static_cast<int>(index)));
  cards_.stars[index]->StarAnim();
}

void CanvasController::ShowNextStar() {
  if (!cards_.nextStar) return;
  const StarTimes limits = starTimes_ ? starTimes_() : StarTimes{};
  // The first star left unlit, and the time it asked for, in whole seconds
  // that earn it.
  for (std::size_t i = 1; i < cards_.stars.size(); ++i) {
    if (cards_.stars[i] && !cards_.stars[i]->animDone) {
      const float limit = limits.Limit(static_cast<int>(i));
      cards_.nextStar->text =
          std::to_string(i + 1) + " stars within " + ClockText(static_cast<int>(std::floor(limit)));
      return;
    }
  }
  cards_.nextStar->text = "All three stars!";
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
    if (cards_.accuracyFill) cards_.accuracyFill->fillAmount = amount;
    if (cards_.accuracyText) cards_.accuracyText->text = PercentText(amount);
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
