/*
 * Looks for three touching cells of one colour, diagonals included, by a flood fill from each cell
 * not yet visited, and stops at the first group that is large enough.
 */
#include "game/hints/waiting_group.h"

#include <cstddef>
#include <utility>

namespace Pomelo {

namespace {
// Has to agree with `ExplosionController::kMinGroup`, or the hint would speak of groups that a
// turn does not burst.
constexpr std::size_t kGroup = 3;
}  // namespace

bool HasWaitingGroup(const std::vector<std::string>& rows) {
  std::vector<std::string> seen = rows;  // a visited cell becomes '.'
  const auto height = static_cast<int>(rows.size());
  for (int r0 = 0; r0 < height; ++r0) {
    for (int c0 = 0; c0 < static_cast<int>(rows[static_cast<std::size_t>(r0)].size()); ++c0) {
      const char colour = seen[static_cast<std::size_t>(r0)][static_cast<std::size_t>(c0)];
      if (colour == '.' || colour == 'C') continue;
      // A flood fill over the eight neighbours, counting the group's beads.
      std::size_t size = 0;
      std::vector<std::pair<int, int>> open = {{r0, c0}};
      seen[static_cast<std::size_t>(r0)][static_cast<std::size_t>(c0)] = '.';
      while (!open.empty()) {
        const auto [r, c] = open.back();
        open.pop_back();
        if (++size >= kGroup) return true;
        for (int dr = -1; dr <= 1; ++dr) {
          for (int dc = -1; dc <= 1; ++dc) {
            const int nr = r + dr;
            const int nc = c + dc;
            if (nr < 0 || nr >= height || nc < 0) continue;
            std::string& row = seen[static_cast<std::size_t>(nr)];
            if (nc >= static_cast<int>(row.size()) || row[static_cast<std::size_t>(nc)] != colour)
              continue;
            row[static_cast<std::size_t>(nc)] = '.';
            // The cell is blanked as it is pushed, so a second neighbour cannot push it again and
            // count it twice. With rows "R.R" and ".R.", the fill goes from (0,0) to (1,1) to
            // (0,2), and the third pop returns true.
            open.emplace_back(nr, nc);
          }
        }
      }
    }
  }
  return false;
}

}  // namespace Pomelo
