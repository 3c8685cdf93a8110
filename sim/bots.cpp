#include "sim/bots.h"

#include <algorithm>
#include <limits>

namespace sim {

using Pomelo::ColorType;

namespace {

constexpr char kEmpty = '.';
// A cell of a row that rose after a turn: its colour is not known yet, so it matches nothing.
constexpr char kUnknown = '?';

int Rows(const View& v) { return static_cast<int>(v.rows.size()); }
int Columns(const View& v) { return v.rows.empty() ? 0 : static_cast<int>(v.rows[0].size()); }

// The beads of the landed bead's group, itself included, by eight neighbours.
std::vector<std::pair<int, int>> GroupAt(const View& v, int row, int column) {
  const char letter = v.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  std::vector<std::pair<int, int>> group{{row, column}};
  std::vector<std::vector<bool>> seen(v.rows.size(),
                                      std::vector<bool>(static_cast<std::size_t>(Columns(v))));
  seen[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = true;
  for (std::size_t i = 0; i < group.size(); ++i) {
    const auto [r, c] = group[i];
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        const int nr = r + dr, nc = c + dc;
        if (nr < 0 || nc < 0 || nr >= Rows(v) || nc >= Columns(v)) continue;
        const auto ur = static_cast<std::size_t>(nr), uc = static_cast<std::size_t>(nc);
        if (seen[ur][uc] || v.rows[ur][uc] != letter) continue;
        seen[ur][uc] = true;
        group.emplace_back(nr, nc);
      }
    }
  }
  return group;
}

bool CountsForGoal(const View& v, ColorType color) {
  return std::any_of(v.goals.begin(), v.goals.end(), [&](const View::Goal& g) {
    return g.left > 0 && (g.color == color || g.color == ColorType::COLORFUL);
  });
}

// What one drop does to a copy of the board: the beads it bursts and whether the board then
// takes a rising row.
struct Drop {
  int burst = 0;
  int forGoals = 0;
  int joined = 0;
  bool lost = false;
};

Drop Apply(View& v, int column, ColorType color) {
  Drop drop;
  const std::optional<int> row = LandingRow(v, column);
  if (!row) return drop;
  const auto uc = static_cast<std::size_t>(column);
  v.rows[static_cast<std::size_t>(*row)][uc] = Pomelo::ColorTypeLetter(color);
  const auto group = GroupAt(v, *row, column);
  drop.joined = static_cast<int>(group.size());
  if (group.size() >= 3) {
    drop.burst = drop.joined;
    if (CountsForGoal(v, color)) drop.forGoals = drop.joined;
    for (const auto& [r, c] : group) {
      v.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = kEmpty;
    }
    // The beads above the gaps fall into them.
    for (int c = 0; c < Columns(v); ++c) {
      std::string column_;
      for (int r = Rows(v) - 1; r >= 0; --r) {
        const char cell = v.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        if (cell != kEmpty) column_ += cell;
      }
      for (int r = Rows(v) - 1, k = 0; r >= 0; --r, ++k) {
        v.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
            k < static_cast<int>(column_.size()) ? column_[static_cast<std::size_t>(k)] : kEmpty;
      }
    }
    for (View::Goal& g : v.goals) {
      if (g.color == color || g.color == ColorType::COLORFUL) g.left -= drop.burst;
    }
  } else {
    // A turn that bursts nothing loses with a column full, or with every column one below
    // the top, and else pushes a row up from below.
    bool allHigh = true;
    for (int c = 0; c < Columns(v); ++c) {
      const auto cell = static_cast<std::size_t>(c);
      drop.lost = drop.lost || v.rows[0][cell] != kEmpty;
      allHigh = allHigh && v.rows[1][cell] != kEmpty;
    }
    drop.lost = drop.lost || allHigh;
    v.rows.erase(v.rows.begin());
    v.rows.emplace_back(static_cast<std::size_t>(Columns(v)), kUnknown);
  }
  return drop;
}

int Height(const View& v, int column) {
  const std::optional<int> row = LandingRow(v, column);
  return row ? Rows(v) - 1 - *row : Rows(v);
}

// Columns near the top cost: with one full, the next turn that bursts nothing ends the level,
// and one a bead below it is full after the next rise.
int Room(const View& v) {
  int score = 0;
  for (int c = 0; c < Columns(v); ++c) {
    const int room = Rows(v) - Height(v, c);
    if (room == 0) score -= 20;
    if (room == 1) score -= 4;
  }
  return score;
}

// Colours that a bead landing somewhere would burst with: the more, the likelier the bead
// after the preview bursts too.
int ReadyColours(const View& v) {
  int ready = 0;
  for (int n = 0; n < Pomelo::kBeadColorCount; ++n) {
    const auto color = static_cast<ColorType>(n);
    for (int c = 0; c < Columns(v); ++c) {
      if (GroupIfDropped(v, c, color) >= 3) {
        ++ready;
        break;
      }
    }
  }
  return ready;
}

}  // namespace

std::optional<BotKind> BotFromName(std::string_view name) {
  if (name == "random") return BotKind::Random;
  if (name == "greedy") return BotKind::Greedy;
  if (name == "lookahead") return BotKind::Lookahead;
  return std::nullopt;
}

std::string_view BotName(BotKind kind) {
  switch (kind) {
    case BotKind::Random:
      return "random";
    case BotKind::Greedy:
      return "greedy";
    case BotKind::Lookahead:
      return "lookahead";
  }
  return "";
}

std::optional<int> LandingRow(const View& view, int column) {
  if (column < 0 || column >= Columns(view)) return std::nullopt;
  const auto uc = static_cast<std::size_t>(column);
  int top = Rows(view);
  for (int r = Rows(view) - 1; r >= 0; --r) {
    if (view.rows[static_cast<std::size_t>(r)][uc] != kEmpty) top = r;
  }
  if (top == 0) return std::nullopt;
  return top - 1;
}

int GroupIfDropped(const View& view, int column, ColorType color) {
  const std::optional<int> row = LandingRow(view, column);
  if (!row) return 0;
  View trial = view;
  trial.rows[static_cast<std::size_t>(*row)][static_cast<std::size_t>(column)] =
      Pomelo::ColorTypeLetter(color);
  return static_cast<int>(GroupAt(trial, *row, column).size());
}

std::optional<int> ChooseRandom(const View& view, std::uint64_t roll) {
  std::vector<int> open;
  for (int c = 0; c < Columns(view); ++c) {
    if (LandingRow(view, c)) open.push_back(c);
  }
  if (open.empty()) return std::nullopt;
  return open[static_cast<std::size_t>(roll % open.size())];
}

std::optional<int> ChooseGreedy(const View& view) {
  const ColorType color = view.preview[0];
  std::optional<int> best;
  std::array<int, 3> bestKey{};
  for (int c = 0; c < Columns(view); ++c) {
    const std::optional<int> row = LandingRow(view, c);
    if (!row) continue;
    // Beside the landing cell, the beads an open goal still asks for.
    int goalNeighbours = 0;
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        const int r = *row + dr, k = c + dc;
        if ((dr == 0 && dc == 0) || r < 0 || k < 0 || r >= Rows(view) || k >= Columns(view)) {
          continue;
        }
        const char letter = view.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
        for (int n = 0; n < Pomelo::kBeadColorCount; ++n) {
          const auto neighbour = static_cast<ColorType>(n);
          if (letter == Pomelo::ColorTypeLetter(neighbour) && CountsForGoal(view, neighbour)) {
            ++goalNeighbours;
          }
        }
      }
    }
    const std::array<int, 3> key{GroupIfDropped(view, c, color), goalNeighbours, *row};
    if (!best || key > bestKey) {
      best = c;
      bestKey = key;
    }
  }
  return best;
}

std::optional<int> ChooseLookahead(const View& view) {
  std::optional<int> best;
  int bestValue = std::numeric_limits<int>::min();
  for (int first = 0; first < Columns(view); ++first) {
    if (!LandingRow(view, first)) continue;
    View once = view;
    const Drop a = Apply(once, first, view.preview[0]);
    int value = std::numeric_limits<int>::min();
    for (int second = 0; second < Columns(view); ++second) {
      View twice = once;
      Drop b;
      if (!a.lost && LandingRow(twice, second)) b = Apply(twice, second, view.preview[1]);
      // Never a loss; then goal beads, any burst, beads joined that a later bead completes,
      // colours the bead after the preview would burst with, and room near the top.
      const int score = (a.lost ? -100000 : 0) + (b.lost ? -50000 : 0) +
                        16 * (a.forGoals + b.forGoals) + 8 * (a.burst + b.burst) +
                        8 * ((a.burst ? 0 : a.joined) + (b.burst ? 0 : b.joined)) +
                        8 * ReadyColours(twice) + Room(twice);
      value = std::max(value, score);
    }
    if (value > bestValue) {
      bestValue = value;
      best = first;
    }
  }
  return best;
}

std::optional<int> Choose(BotKind kind, const View& view, std::uint64_t roll) {
  switch (kind) {
    case BotKind::Random:
      return ChooseRandom(view, roll);
    case BotKind::Greedy:
      return ChooseGreedy(view);
    case BotKind::Lookahead:
      return ChooseLookahead(view);
  }
  return std::nullopt;
}

}  // namespace sim
