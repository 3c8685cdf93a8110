#pragma once

#include <string>

namespace platform {

/// The font files text is drawn with; an empty name is looked up through
/// fontconfig (DejaVu Sans, and DejaVu Sans:bold for bold text).
struct FontFiles {
  std::string regular;
  std::string bold;
};

inline constexpr const char* kRegularFontPattern = "DejaVu Sans";
inline constexpr const char* kBoldFontPattern = "DejaVu Sans:bold";

/// The file fontconfig matches to `pattern` (as "DejaVu Sans:bold"), only if
/// its family is the one asked for; otherwise false with a message naming the
/// pattern and what fontconfig offered instead. Each call scans fontconfig's
/// configuration afresh (a few milliseconds) and keeps nothing.
bool LocateFont(const std::string& pattern, std::string* file, std::string* error);

/// Fills the empty names of `requested` (bold from regular when only that is named, else through
/// fontconfig); false with a message on the first failure, leaving `resolved` untouched. Files
/// that are both named are used as they are, so resolve once and hand the result on: opening it
/// again asks fontconfig nothing.
bool ResolveFontFiles(const FontFiles& requested, FontFiles* resolved, std::string* error);

}  // namespace platform
