#pragma once

#include <filesystem>
#include <string>

#include "game/base/theme.h"

namespace content {

// The colour theme, or why it could not be read.
struct ThemeResult {
  Pomelo::ThemeData theme;  // eight presets in ColorType order when read
  std::string error;        // "<file>: <field>: <what is wrong>"; empty when read
  bool ok() const { return error.empty(); }
};

/// Reads the theme file: a preset for each of the eight ColorType names, the two tile colours
/// and an optional joker gradient. A bad file gives one message naming the file, the field and
/// the fault. Never throws.
ThemeResult LoadTheme(const std::filesystem::path& file);

/// Reads a theme from the text of a file called `name`, as LoadTheme reads the file.
ThemeResult ReadThemeText(const std::string& text, const std::string& name);

}  // namespace content
