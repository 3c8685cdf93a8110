#pragma once

#include <string>
#include <string_view>

namespace platform {

/// `bytes` made safe to print on one line of a terminal: valid UTF-8 text is kept as it is,
/// while control characters (newlines and escapes too) and bytes that are not valid UTF-8
/// become "\xNN", so a damaged file can neither break the line nor drive the terminal.
std::string Printable(std::string_view bytes);

}  // namespace platform
