#include "sim/fairness.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "sim/bots.h"

namespace sim {

namespace {

// A game that wins, or has not lost when its first `turns` turns are over.
bool Lived(const GameResult& r, int turns) {
  if (r.won) return true;
  if (r.refused) return false;
  return r.turns > turns || (r.turns == turns && r.loss == Loss::None);
}

// True when no way of tapping can lose within `left` more turns: a loss needs a column full, or
// a row's worth standing one below the top, after a turn that burst nothing, and a turn raises a
// column by two at most (its bead and a rising row).
bool OutOfReach(const std::vector<std::string>& board, int left) {
  if (board.empty()) return false;
  View view;
  view.rows = board;
  const int rows = static_cast<int>(board.size());
  int highest = 0;
  for (int c = 0; c < static_cast<int>(board[0].size()); ++c) {
    const std::optional<int> landing = LandingRow(view, c);
    highest = std::max(highest, landing ? rows - 1 - *landing : rows);
  }
  return highest + 2 * left < rows - 1;
}

class Search {
 public:
  Search(const content::GameAssets& assets, const GameSetup& setup, int turns, int budget)
      : assets_(assets), setup_(setup), turns_(turns), budget_(budget) {}

  // Whether some taps after `line` live; none when the budget ran out first.
  std::optional<bool> CanLive(std::vector<int>& line, int columns) {
    for (int c = 0; c < columns; ++c) {
      if (budget_-- <= 0) return std::nullopt;
      line.push_back(c);
      GameSetup setup = setup_;
      setup.script = &line;
      setup.stopAfter = static_cast<int>(line.size());
      setup.trace = nullptr;
      setup.replay = nullptr;
      const GameResult r = PlayGame(assets_, setup);
      std::optional<bool> lives = false;
      if (Lived(r, turns_) || (!r.refused && r.loss == Loss::None &&
                               OutOfReach(r.board, turns_ - static_cast<int>(line.size())))) {
        lives = true;
      } else if (!r.refused && r.loss == Loss::None) {
        lives = CanLive(line, columns);
      }
      line.pop_back();
      if (!lives || *lives) return lives;
    }
    return false;
  }

 private:
  const content::GameAssets& assets_;
  const GameSetup& setup_;
  int turns_;
  int budget_;
};

}  // namespace

Fairness JudgeDeal(const content::GameAssets& assets, const GameSetup& setup,
                   const GameResult& played, int turns, int budget) {
  if (Lived(played, turns)) return Fairness::Open;
  const auto level = static_cast<std::size_t>(setup.level - 1);
  if (level >= assets.levels.size()) return Fairness::NotJudged;
  std::vector<int> line;
  Search search(assets, setup, turns, budget);
  const std::optional<bool> lives = search.CanLive(line, assets.levels[level].levelData.coloumn);
  if (!lives) return Fairness::Undecided;
  return *lives ? Fairness::Open : Fairness::Lost;
}

}  // namespace sim
