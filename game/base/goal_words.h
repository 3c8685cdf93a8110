#pragma once

#include <string>
#include <vector>

#include "game/base/level.h"

namespace Pomelo {

/// A level's goals as one line of words, for a player who has not yet learnt what the goal
/// counters count: "Burst 5 orange and 4 blue beads", "Burst 24 beads of any colour",
/// "Burst 6 red, 6 green and 12 of any colour". Empty for no goals.
std::string GoalWords(const std::vector<Goal>& goals);

}  // namespace Pomelo
