#include "tests/game/board/play_model.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "game/board/cell_records.h"
#include "game/board/tutorial_script.h"

namespace Pomelo::testing_model {

namespace {

// The columns the two tutorial taps must take, in order.
constexpr std::array<int, 2> kTutorialColoumns = {tutorial_script::kFirst.coloumn,
                                                  tutorial_script::kSecond.coloumn};

// A preview or row roll that keeps returning one colour would stall the real game; the model
// gives up rather than hang the test.
constexpr int kMaxRerolls = 100000;

}  // namespace

PlayModel::PlayModel(const LevelData& level, bool isFirstLevel, std::uint64_t seed)
    : level_(level), isFirstLevel_(isFirstLevel), random_(seed), coloumns_(level.coloumn) {
  const int cells = level.row * level.coloumn;
  std::vector<ChipColor> placed;
  // Cells in generation order, from the top-left; beads fill the last initialColorCount.
  for (int n = cells - level.initialColorCount; n < cells; ++n) {
    const int r = n / level.coloumn, c = n % level.coloumn;
    ColorType color = ColorType::RED;
    if (isFirstLevel) {
      color = tutorial_script::ColorOfCell(n).value_or(color);
    } else {
      for (int roll = 0; roll < kMaxRerolls; ++roll) {
        color = GetColorValue(level_, TutorialStep::None, random_);
        if (FindDetonableRecords(placed, ChipColor(r, c, color)).empty()) break;
      }
    }
    placed.emplace_back(r, c, color);
  }
  // Placed top row first; stack each column from its bottom bead.
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    coloumns_[it->coloumnIndex].push_back(it->colorType);
  }
  for (const Goal& goal : level.goals) goalsLeft_.push_back(goal.count);

  const TutorialStep step = isFirstLevel ? TutorialStep::First : TutorialStep::None;
  const std::vector<ColorType> colors = BoardColors();
  preview_[0] = GetBlockColorValue(level_, step, tutorialIndex_, colors, random_);
  preview_[1] = NextPreviewColor(preview_[0]);
}

std::optional<ColorType> PlayModel::At(int coloumn, int level) const {
  if (coloumn < 0 || coloumn >= level_.coloumn || level < 0 || level >= Height(coloumn)) {
    return std::nullopt;
  }
  return coloumns_[coloumn][level];
}

bool PlayModel::CanTap(int coloumn) const {
  if (outcome_ != Outcome::Playing || coloumn < 0 || coloumn >= level_.coloumn) return false;
  if (isFirstLevel_ && tutorialTaps_ < 2 && coloumn != kTutorialColoumns[tutorialTaps_]) {
    return false;
  }
  return Height(coloumn) != level_.row;
}

std::vector<ColorType> PlayModel::BoardColors() const {
  std::vector<ColorType> colors;
  for (const auto& coloumn : coloumns_) colors.insert(colors.end(), coloumn.begin(), coloumn.end());
  return colors;
}

ColorType PlayModel::NextPreviewColor(ColorType differentFrom) {
  const TutorialStep step = !isFirstLevel_ || tutorialTaps_ >= 2
                                ? TutorialStep::None
                                : (tutorialTaps_ == 0 ? TutorialStep::First : TutorialStep::Second);
  const std::vector<ColorType> colors = BoardColors();
  ColorType color = differentFrom;
  for (int roll = 0; roll < kMaxRerolls && color == differentFrom; ++roll) {
    color = GetBlockColorValue(level_, step, tutorialIndex_, colors, random_);
  }
  return color;
}

std::vector<std::pair<int, int>> PlayModel::GroupAt(int coloumn, int level) const {
  const ColorType color = *At(coloumn, level);
  std::vector<std::pair<int, int>> group = {{coloumn, level}};
  for (std::size_t next = 0; next < group.size(); ++next) {
    const auto [c, l] = group[next];
    for (int dc = -1; dc <= 1; ++dc) {
      for (int dl = -1; dl <= 1; ++dl) {
        const std::pair<int, int> cell = {c + dc, l + dl};
        if (At(cell.first, cell.second) != color) continue;
        if (std::find(group.begin(), group.end(), cell) == group.end()) group.push_back(cell);
      }
    }
  }
  return group;
}

int PlayModel::GroupSizeIfDropped(int coloumn, ColorType color) const {
  PlayModel trial = *this;
  trial.coloumns_[coloumn].push_back(color);
  return static_cast<int>(trial.GroupAt(coloumn, trial.Height(coloumn) - 1).size());
}

void PlayModel::RaiseRow() {
  // The new row's own rule: a third repeat of the previous bead's colour is rolled again.
  std::optional<ColorType> previous;
  int colorIndex = 1;
  for (int c = 0; c < level_.coloumn; ++c) {
    ColorType color = GetColorValue(level_, TutorialStep::None, random_);
    if (previous && *previous == color) ++colorIndex;
    for (int roll = 0; roll < kMaxRerolls && colorIndex == 3; ++roll) {
      if (*previous != color) {
        colorIndex = 0;
        break;
      }
      color = GetColorValue(level_, TutorialStep::None, random_);
    }
    previous = color;
    coloumns_[c].insert(coloumns_[c].begin(), color);
  }
}

int PlayModel::Tap(int coloumn) {
  if (!CanTap(coloumn)) return 0;
  ++turns_;
  if (isFirstLevel_ && tutorialTaps_ < 2) ++tutorialTaps_;
  coloumns_[coloumn].push_back(preview_[0]);
  preview_ = {preview_[1], NextPreviewColor(preview_[1])};

  auto group = GroupAt(coloumn, Height(coloumn) - 1);
  if (group.size() >= 3) {
    // Remove from the top down so the levels still to remove stay valid.
    std::sort(group.begin(), group.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [c, l] : group) {
      const ColorType color = coloumns_[c][l];
      coloumns_[c].erase(coloumns_[c].begin() + l);
      for (std::size_t g = 0; g < goalsLeft_.size(); ++g) {
        const ColorType goal = level_.goals[g].colorType;
        if ((goal == color || goal == ColorType::COLORFUL) && goalsLeft_[g] > 0) --goalsLeft_[g];
      }
    }
    if (!goalsLeft_.empty() &&
        std::all_of(goalsLeft_.begin(), goalsLeft_.end(), [](int left) { return left == 0; })) {
      outcome_ = Outcome::Won;
    }
    return static_cast<int>(group.size());
  }
  // The column counts are read for keys 0 to row - 1, as the game reads them.
  const auto count = [&](int n) { return n < level_.coloumn ? Height(n) : 0; };
  int underTop = 0;
  for (int n = 0; n < level_.row; ++n) {
    if (count(n) == level_.row) {
      outcome_ = Outcome::Lost;
      return 0;
    }
    if (count(n) == level_.row - 1) ++underTop;
  }
  if (underTop == level_.row - 1) {
    outcome_ = Outcome::Lost;
    return 0;
  }
  RaiseRow();
  return 0;
}

namespace {

// Half of the eight neighbours, so each pair of beads is looked at once.
constexpr std::array<std::pair<int, int>, 4> kForwardNeighbours = {
    {{1, -1}, {1, 0}, {1, 1}, {0, 1}}};

// How good a position looks to a player: goals met above all, then room left on the board.
double Value(const PlayModel& model, const LevelData& level) {
  if (model.outcome() == PlayModel::Outcome::Won) return 1e9 - model.turns();
  if (model.outcome() == PlayModel::Outcome::Lost) return -1e9;
  double value = 0;
  for (int left : model.GoalsLeft()) value -= 100.0 * left;
  for (int c = 0; c < level.coloumn; ++c) {
    const int height = model.Height(c);
    value -= 3.0 * height;
    // Same-coloured neighbours are explosions waiting for the right bead.
    for (int l = 0; l < height; ++l) {
      for (const auto& [dc, dl] : kForwardNeighbours) {
        if (model.At(c + dc, l + dl) == model.At(c, l)) value += 4.0;
      }
    }
    // A column near the top loses the level at the next turn without an explosion.
    if (height >= level.row - 1) value -= 300.0;
  }
  return value;
}

// The best value reachable with the next `depth` beads of the preview. Trials draw their own
// future, so the player cannot see which row will rise.
double Search(const PlayModel& model, const LevelData& level, int depth, std::uint64_t seed) {
  if (depth == 0 || model.outcome() != PlayModel::Outcome::Playing) return Value(model, level);
  double best = -std::numeric_limits<double>::infinity();
  for (int c = 0; c < level.coloumn; ++c) {
    if (!model.CanTap(c)) continue;
    PlayModel trial = model;
    trial.Reseed(seed * 31 + static_cast<std::uint64_t>(c));
    trial.Tap(c);
    best = std::max(best, Search(trial, level, depth - 1, seed * 7 + 3));
  }
  return best == -std::numeric_limits<double>::infinity() ? Value(model, level) : best;
}

}  // namespace

PlayModel PlayGreedy(const LevelData& level, std::uint64_t seed, int lookahead, int maxTurns) {
  PlayModel model(level, false, seed);
  while (model.outcome() == PlayModel::Outcome::Playing && model.turns() < maxTurns) {
    int best = -1;
    double bestValue = -std::numeric_limits<double>::infinity();
    for (int c = 0; c < level.coloumn; ++c) {
      if (!model.CanTap(c)) continue;
      PlayModel trial = model;
      trial.Reseed(seed + 7919u * static_cast<std::uint64_t>(model.turns() * 16 + c));
      trial.Tap(c);
      const double value =
          Search(trial, level, lookahead - 1, seed + static_cast<std::uint64_t>(c));
      if (value > bestValue) {
        bestValue = value;
        best = c;
      }
    }
    if (best < 0) break;  // every column full: the real game would sit waiting too
    model.Tap(best);
  }
  return model;
}

}  // namespace Pomelo::testing_model
