#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/color_type.h"

namespace sim {

/// What a player sees when a tap is free: the board (a string a row, top first, a letter a cell
/// as the trace writes it, '.' empty), the two preview beads and the goals still open.
struct View {
  std::vector<std::string> rows;
  std::array<Pomelo::ColorType, 2> preview{};
  struct Goal {
    Pomelo::ColorType color = Pomelo::ColorType::COLORFUL;
    int left = 0;
  };
  std::vector<Goal> goals;
};

enum class BotKind { Random, Greedy, Lookahead };

std::optional<BotKind> BotFromName(std::string_view name);
std::string_view BotName(BotKind kind);

/// The row a bead dropped into `column` comes to rest in (the cell above the column's topmost
/// bead); none when the column has no room.
std::optional<int> LandingRow(const View& view, int column);
/// Beads of `color` that a bead of that colour landing in `column` would join, itself counted
/// (eight neighbours, as groups form); 0 when the column has no room.
int GroupIfDropped(const View& view, int column, Pomelo::ColorType color);

/// Any column with room, by `roll`.
std::optional<int> ChooseRandom(const View& view, std::uint64_t roll);
/// The column whose landing bead joins the largest group of its colour; ties go to the cell
/// beside the most beads that open goals ask for, then to the lower board, then to the left.
std::optional<int> ChooseGreedy(const View& view);
/// Weighs the next bead and the one after it: every pair of columns, with the first bead's
/// burst taken off the board before the second lands.
std::optional<int> ChooseLookahead(const View& view);

/// The bot's column for this view; `roll` feeds the random bot only.
std::optional<int> Choose(BotKind kind, const View& view, std::uint64_t roll);

}  // namespace sim
