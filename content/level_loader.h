#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/base/level.h"

namespace content {

// The level set, or why it could not be read.
struct LevelsResult {
  std::vector<Pomelo::Level> levels;  // in file-name order; empty when `error` is set
  std::string error;                  // "<file>: <field>: <what is wrong>"; empty when read
  bool ok() const { return error.empty(); }
};

/// Reads every *.json file of `dir`, in file-name order, as the levels; the first bad file
/// stops the read with one message naming the file, the field and the fault. Never throws.
LevelsResult LoadLevels(const std::filesystem::path& dir);

/// Reads one level from the text of a file called `name`, as LoadLevels reads each file (the
/// first of a set carries the tutorial board). Returns the refusal, "<name>: <field>: <what>",
/// or an empty string when `level` was read. Never throws.
std::string ReadLevelText(const std::string& text, const std::string& name, bool isFirstLevel,
                          Pomelo::LevelData* level);

/// The *.json files of `dir` in file-name order, the order the levels play in; none with
/// `why` saying what is wrong with the folder.
std::vector<std::filesystem::path> ListLevelFiles(const std::filesystem::path& dir,
                                                  std::string* why);

/// One file of a folder of levels, read on its own.
struct LevelFileResult {
  std::filesystem::path file;
  Pomelo::Level level;  // as read when `refusal` is empty
  std::string refusal;  // as LoadLevels words it
};

/// Reads every *.json file of `dir` in file-name order as LoadLevels does, but goes on past a
/// bad one, so each file gets its own verdict. Empty, with `error` set, when the folder cannot
/// be read or holds no level files.
std::vector<LevelFileResult> LoadEachLevel(const std::filesystem::path& dir, std::string* error);

}  // namespace content
