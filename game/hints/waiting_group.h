#pragma once

#include <string>
#include <vector>

namespace Pomelo {

/// Whether a settled board holds a group that waits for its colour: three or more beads of one
/// colour, each touching the next (a side or a corner, the neighbours a landed bead reaches).
/// A group bursts only when a dropped bead joins it, so one that lies on the board stays there.
/// `rows` are the board's rows as the trace writes them: a letter a bead (R G B O P K Y), `.`
/// for an empty cell; a rainbow bead (C) belongs to no colour's group.
bool HasWaitingGroup(const std::vector<std::string>& rows);

}  // namespace Pomelo
