#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/vec.h"
#include "platform/input/input.h"

namespace app {

/// One line of a tap script.
struct TapCommand {
  enum class Kind { Column, Next, Restart, Point, Enter, Detonate, Key, Unfocus, Hover };
  long long frame = 0;
  Kind kind = Kind::Column;
  int column = 0;
  platform::Vector2 point;  // screen pixels, origin top-left
  platform::Key key = platform::Key::Enter;
  int line = 0;  // where it came from, for messages
};

struct TapScript {
  std::vector<TapCommand> commands;  // in file order
  std::string error;                 // "FILE:LINE: what is wrong"; empty when read
};

/// Reads a script: one command a line, `#` starts a comment. Lines are
/// `FRAME COLUMN`, `FRAME next`, `FRAME restart`, `FRAME enter`, `FRAME tap X Y` and
/// `FRAME detonate X Y` (the bead at a screen point, for development runs), `FRAME key NAME`
/// (escape, space, left, right, up, down, 1 to 9), `FRAME unfocus` (the window losing the
/// focus) and `FRAME hover X Y` (a mouse pointer resting there from that frame on).
TapScript ParseTapScript(const std::string& text, const std::string& sourceName);
/// The largest tap script read: a million taps take about 10 MB.
inline constexpr std::size_t kMaxTapScriptBytes = std::size_t{64} << 20;

/// Reads the file, a regular file of at most kMaxTapScriptBytes; anything else (missing, a
/// folder, a FIFO, a device, too large) is an error naming it.
TapScript LoadTapScript(const std::filesystem::path& file);
/// The indices of the script's commands in frame order, file order within a frame.
std::vector<std::size_t> CommandsByFrame(const TapScript& script);

}  // namespace app
