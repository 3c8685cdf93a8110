#include "content/level_loader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "content/json_file.h"
#include "game/base/color_type.h"
#include "game/base/tutorial_script.h"
#include "platform/core/printable.h"

namespace content {

namespace {

using nlohmann::json;
using Pomelo::ColorType;
using Pomelo::Goal;
using Pomelo::LevelData;

// The first level's board is scripted cell by cell for the two tutorial taps.
constexpr int kTutorialRows = Pomelo::tutorial_script::kRows;
constexpr int kTutorialColoumns = Pomelo::tutorial_script::kColoumns;
constexpr int kTutorialInitialColorCount = Pomelo::tutorial_script::kInitialColorCount;

// With two colours a cell can be reached where either colour completes a line, and the
// generator, which re-rolls until no line forms, would never finish.
constexpr int kMinChanceColors = 3;

// An hour: the shipped levels ask two minutes at most, and the play clock runs on a float.
constexpr double kMaxSeconds = 3600;
// Three digits fit the goal counter, and a board bursts far fewer beads than that in a level.
constexpr std::int32_t kMaxGoalCount = 999;

using Refusal = JsonRefusal;

// The fields of one JSON object. Each is taken by name once; whatever is left untaken at the
// end is a field the format does not know, most likely a typo of one it does.
class ObjectReader {
 public:
  ObjectReader(const json& object, std::string path) : object_(object), path_(std::move(path)) {}

  std::string PathOf(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
  }

  const json* Optional(std::string_view name) {
    taken_.emplace_back(name);
    const auto found = object_.find(name);
    return found == object_.end() ? nullptr : &*found;
  }

  const json& Required(std::string_view name) {
    const json* value = Optional(name);
    if (value == nullptr) throw Refusal{PathOf(name), "missing; every level file needs it"};
    return *value;
  }

  std::int32_t Int(std::string_view name) { return ToInt(Required(name), PathOf(name)); }

  // Seconds of play; bounded so the value always fits a float.
  float Seconds(std::string_view name) {
    const json& value = Required(name);
    if (!value.is_number()) {
      throw Refusal{PathOf(name),
                    "expected a number of seconds, found " + DescribeJsonValue(value)};
    }
    if (!(value.get<double>() >= 0 && value.get<double>() <= kMaxSeconds)) {
      throw Refusal{PathOf(name), value.dump() + " is outside 0..3600 seconds (an hour)"};
    }
    return value.get<float>();
  }

  bool Flag(std::string_view name) {
    const json& value = Required(name);
    if (!value.is_boolean()) {
      throw Refusal{PathOf(name), "expected true or false, found " + DescribeJsonValue(value)};
    }
    return value.get<bool>();
  }

  void RefuseUnknownFields() const {
    for (const auto& [name, value] : object_.items()) {
      if (std::find(taken_.begin(), taken_.end(), name) == taken_.end()) {
        throw Refusal{PathOf(name), "not a field the level format knows (misspelt?)"};
      }
    }
  }

  static std::int32_t ToInt(const json& value, const std::string& path) {
    if (!value.is_number_integer()) {
      throw Refusal{path, "expected a whole number, found " + DescribeJsonValue(value)};
    }
    const bool fits =
        value.is_number_unsigned()
            ? value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<std::int32_t>::max()}
            : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                  value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) throw Refusal{path, value.dump() + " does not fit a 32-bit number"};
    return static_cast<std::int32_t>(value.get<std::int64_t>());
  }

 private:
  const json& object_;
  std::string path_;
  std::vector<std::string> taken_;
};

// A goal colour by name ("RED") or by number (0 to 7).
ColorType ReadColorType(const json& value, const std::string& path) {
  constexpr std::string_view kChoices =
      "RED, GREEN, BLUE, ORANGE, PURPLE, PINK, YELLOW, COLORFUL or 0 to 7";
  if (value.is_string()) {
    if (auto color = Pomelo::ColorTypeFromName(value.get<std::string>())) return *color;
    throw Refusal{path, value.dump() + " is not a colour; use " + std::string(kChoices)};
  }
  if (value.is_number_integer()) {
    // Non-negative numbers parse as unsigned; read them as such so none wraps into range.
    const auto number =
        value.is_number_unsigned()
            ? Pomelo::ColorTypeFromValue(static_cast<std::int64_t>(
                  std::min<std::uint64_t>(value.get<std::uint64_t>(), Pomelo::kColorTypeCount)))
            : Pomelo::ColorTypeFromValue(value.get<std::int64_t>());
    if (number) return *number;
    throw Refusal{path, value.dump() + " is outside 0..7; use " + std::string(kChoices)};
  }
  throw Refusal{path, "expected a colour name or number, found " + DescribeJsonValue(value)};
}

std::vector<Goal> ReadGoals(const json& value, const std::string& path) {
  if (!value.is_array())
    throw Refusal{path, "expected a list of goals, found " + DescribeJsonValue(value)};
  // A colour's counter takes every burst bead of that colour, so two goals of one colour would
  // both be met by the same beads: one goal a colour, and so no more goals than colours.
  if (value.size() > static_cast<std::size_t>(Pomelo::kColorTypeCount)) {
    throw Refusal{path, std::to_string(value.size()) + " goals; at most " +
                            std::to_string(Pomelo::kColorTypeCount) + ", one a colour"};
  }
  std::vector<Goal> goals;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::string goalPath = path + "[" + std::to_string(i) + "]";
    if (!value[i].is_object()) {
      throw Refusal{goalPath, "expected a goal {\"colorType\", \"count\"}, found " +
                                  DescribeJsonValue(value[i])};
    }
    ObjectReader fields(value[i], goalPath);
    Goal goal;
    goal.colorType = ReadColorType(fields.Required("colorType"), fields.PathOf("colorType"));
    goal.count = fields.Int("count");
    if (goal.count < 0 || goal.count > kMaxGoalCount) {
      throw Refusal{fields.PathOf("count"), std::to_string(goal.count) + " is outside 0.." +
                                                std::to_string(kMaxGoalCount) + " beads"};
    }
    fields.RefuseUnknownFields();
    for (std::size_t earlier = 0; earlier < goals.size(); ++earlier) {
      if (goals[earlier].colorType == goal.colorType) {
        throw Refusal{fields.PathOf("colorType"),
                      std::string(Pomelo::ColorTypeName(goal.colorType)) + " has a goal already (" +
                          path + "[" + std::to_string(earlier) + "]); one goal a colour"};
      }
    }
    goals.push_back(goal);
  }
  return goals;
}

struct PercentField {
  std::string_view name;
  std::int32_t LevelData::*field;
};
constexpr std::array<PercentField, Pomelo::kBeadColorCount> kColorPercentFields = {{
    {"redPercent", &LevelData::redPercent},
    {"greenPercent", &LevelData::greenPercent},
    {"bluePercent", &LevelData::bluePercent},
    {"orangePercent", &LevelData::orangePercent},
    {"purplePercent", &LevelData::purplePercent},
    {"pinkPercent", &LevelData::pinkPercent},
    {"yellowPercent", &LevelData::yellowPercent},
}};

Pomelo::DesignNote ReadDesignNote(const json& value) {
  if (value == "hard") return Pomelo::DesignNote::Hard;
  if (value == "rest") return Pomelo::DesignNote::Rest;
  throw Refusal{"designNote", (value.is_string() ? value.dump() : DescribeJsonValue(value)) +
                                  " is not a design note; use \"hard\" or \"rest\""};
}

LevelData ReadLevelData(const json& root) {
  if (!root.is_object()) {
    throw Refusal{"(top level)",
                  "expected an object of level fields, found " + DescribeJsonValue(root)};
  }
  ObjectReader fields(root, "");
  LevelData level;
  // Read in the format's field order, so the first fault reported is the first in the file's
  // documented layout.
  level.row = fields.Int("row");
  level.coloumn = fields.Int("coloumn");
  level.initialColorCount = fields.Int("initialColorCount");
  level.goals = ReadGoals(fields.Required("goals"), "goals");
  level.secondThreeStar = fields.Seconds("secondThreeStar");
  level.secondTwoStar = fields.Seconds("secondTwoStar");
  if (const json* value = fields.Optional("maxRandomValue")) {
    level.maxRandomValue = ObjectReader::ToInt(*value, "maxRandomValue");
  }
  level.hasRowUp = fields.Flag("hasRowUp");
  for (const PercentField& percent : kColorPercentFields) {
    level.*percent.field = fields.Int(percent.name);
  }
  level.mostCommonColorPercent = fields.Int("mostCommonColorPercent");
  if (const json* value = fields.Optional("designNote")) level.designNote = ReadDesignNote(*value);
  fields.RefuseUnknownFields();
  return level;
}

// Seconds as a designer wrote them: 3.65 s, not the float's 3.650000.
std::string SecondsText(float seconds) {
  std::ostringstream text;
  text << seconds << " s";
  return text.str();
}

void CheckPercent(std::string_view field, std::int32_t value) {
  if (value < 0 || value > 100) {
    throw Refusal{std::string(field), std::to_string(value) + " is outside 0..100"};
  }
}

// The board layout is sized for a narrow range of boards only; past it beads stop landing or
// the board runs into the panels above it, so the level is refused before any of it is built.
void CheckBoardSize(std::string_view field, std::int32_t value, int min, int max,
                    std::string_view what) {
  if (value < min || value > max) {
    throw Refusal{std::string(field), std::to_string(value) + " is outside " + std::to_string(min) +
                                          ".." + std::to_string(max) + ", the " +
                                          std::string(what) + " the board layout is built for"};
  }
}

void CheckLevelData(const LevelData& level, bool isFirstLevel) {
  CheckBoardSize("row", level.row, Pomelo::kMinRow, Pomelo::kMaxRow, "rows");
  CheckBoardSize("coloumn", level.coloumn, Pomelo::kMinColoumn, Pomelo::kMaxColoumn, "columns");
  const std::int64_t cells = std::int64_t{level.row} * level.coloumn;
  if (level.initialColorCount < 0 || level.initialColorCount >= cells) {
    throw Refusal{"initialColorCount", std::to_string(level.initialColorCount) + " is outside 0.." +
                                           std::to_string(cells - 1) + "; a board of " +
                                           std::to_string(cells) +
                                           " cells must keep one free for the first tap"};
  }
  if (isFirstLevel) {
    namespace script = Pomelo::tutorial_script;
    const std::string layout =
        " does not fit the tutorial board the first level must carry: " +
        std::to_string(kTutorialRows) + " rows, " + std::to_string(kTutorialColoumns) +
        " columns and " + std::to_string(kTutorialInitialColorCount) + " initial beads (cells " +
        std::to_string(script::kFirstCell) + " to " + std::to_string(script::kLastCell) + ")";
    if (level.row != kTutorialRows) throw Refusal{"row", std::to_string(level.row) + layout};
    if (level.coloumn != kTutorialColoumns) {
      throw Refusal{"coloumn", std::to_string(level.coloumn) + layout};
    }
    if (level.initialColorCount != kTutorialInitialColorCount) {
      throw Refusal{"initialColorCount", std::to_string(level.initialColorCount) + layout};
    }
  }
  if (level.goals.empty()) {
    throw Refusal{"goals", "the list is empty; a level without a goal can never be won"};
  }
  // Stars count the limits a win came in under, so a three-star limit past the two-star one
  // gives a win between them two stars for being faster than three-star time.
  if (level.secondThreeStar > level.secondTwoStar) {
    throw Refusal{"secondThreeStar", SecondsText(level.secondThreeStar) +
                                         " is longer than secondTwoStar's " +
                                         SecondsText(level.secondTwoStar) +
                                         "; three stars must ask for a faster win than two"};
  }
  int chanceColors = 0;
  for (const PercentField& percent : kColorPercentFields) {
    CheckPercent(percent.name, level.*percent.field);
    if (level.*percent.field > 0) ++chanceColors;
  }
  if (chanceColors < kMinChanceColors) {
    throw Refusal{"redPercent..yellowPercent",
                  "only " + std::to_string(chanceColors) +
                      " colours have a chance above 0; at least 3 are needed to build a board "
                      "without ready-made lines"};
  }
  // 99 and 100 are allowed: the preview's redraw is bounded, so a board whose
  // most common colour is always drawn still shows two different colours.
  CheckPercent("mostCommonColorPercent", level.mostCommonColorPercent);
  // The first level's goals are met by its scripted beads, whatever the chances say.
  if (isFirstLevel) return;
  for (std::size_t i = 0; i < level.goals.size(); ++i) {
    const Goal& goal = level.goals[i];
    if (goal.colorType == ColorType::COLORFUL || goal.count == 0) continue;
    if (level.*kColorPercentFields[Pomelo::ToInt(goal.colorType)].field == 0) {
      throw Refusal{"goals[" + std::to_string(i) + "].colorType",
                    std::string(Pomelo::ColorTypeName(goal.colorType)) + " has no chance (" +
                        std::string(kColorPercentFields[Pomelo::ToInt(goal.colorType)].name) +
                        " is 0), so the goal can never be met"};
    }
  }
}

std::string ReadLevelRoot(const json& root, const std::string& name, bool isFirstLevel,
                          LevelData& level) {
  try {
    level = ReadLevelData(root);
    CheckLevelData(level, isFirstLevel);
  } catch (const Refusal& refusal) {
    return DescribeRefusal(name, refusal);
  }
  return {};
}

// One level file, or the message that refuses it.
std::string LoadLevelFile(const std::filesystem::path& file, bool isFirstLevel, LevelData& level) {
  json root;
  if (std::string error; !ReadJsonFile(file, &root, &error)) return error;
  return ReadLevelRoot(root, platform::Printable(file.string()), isFirstLevel, level);
}

}  // namespace

std::string ReadLevelText(const std::string& text, const std::string& name, bool isFirstLevel,
                          Pomelo::LevelData* level) {
  json root;
  if (std::string error; !ParseJsonText(text, name, &root, &error)) return error;
  return ReadLevelRoot(root, name, isFirstLevel, *level);
}

std::vector<std::filesystem::path> ListLevelFiles(const std::filesystem::path& dir,
                                                  std::string* why) {
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) {
    *why = dir.string() + (std::filesystem::exists(dir, error) ? ": not a folder of level files"
                                                               : ": no such folder of level files");
    return {};
  }
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::directory_iterator(dir, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (it->path().extension() == ".json" && !it->is_directory(error)) files.push_back(it->path());
  }
  if (error) {
    *why = dir.string() + ": cannot be listed (" + error.message() + ")";
    return {};
  }
  if (files.empty()) {
    *why = dir.string() + ": holds no level files (*.json)";
    return {};
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return a.filename().string() < b.filename().string();
  });
  return files;
}

LevelsResult LoadLevels(const std::filesystem::path& dir) {
  LevelsResult result;
  const std::vector<std::filesystem::path> files = ListLevelFiles(dir, &result.error);
  for (const auto& file : files) {
    Pomelo::Level level;
    if (std::string refusal = LoadLevelFile(file, result.levels.empty(), level.levelData);
        !refusal.empty()) {
      return {{}, std::move(refusal)};
    }
    result.levels.push_back(std::move(level));
  }
  return result;
}

std::vector<LevelFileResult> LoadEachLevel(const std::filesystem::path& dir, std::string* error) {
  std::vector<LevelFileResult> results;
  const std::vector<std::filesystem::path> files = ListLevelFiles(dir, error);
  for (const auto& file : files) {
    LevelFileResult& r = results.emplace_back();
    r.file = file;
    r.refusal = LoadLevelFile(file, results.size() == 1, r.level.levelData);
  }
  return results;
}

}  // namespace content
