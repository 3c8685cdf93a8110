/*
 * Records a winning play of a level as a pair of text files and later plays it again to see
 * whether the game still behaves the same. RecordReplay tries seeds until the bot wins, then
 * writes the taps with the seed, stars and level hash in '#' lines, and the trace beside them.
 * CheckReplay loads both through ReadReplay, hands the seed and taps to PlayGame and compares the
 * new trace with the old line by line. Writer and reader share the line prefixes and LevelName, so
 * changing either strands the files already recorded.
 */
#include "sim/replay.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "content/level_loader.h"
#include "platform/core/file_read.h"
#include "platform/core/hash.h"

namespace sim {

namespace {

// A final newline adds no empty line at the end. ReadReplay splits the trace file by the same
// getline rule, so the played and recorded lines can be compared index by index.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The frame a trace line was written in, from its leading "frame" field.
long long FrameOf(const std::string& line) {
  // The number starts 8 characters on, the length of "frame": with its quotes and colon, so
  // {"frame":120 gives 120. A line without the field, or without digits right after the colon,
  // gives -1, which CheckReplay takes as no frame known.
  const auto at = line.find("\"frame\":");
  if (at == std::string::npos) return -1;
  long long frame = -1;
  const char* begin = line.data() + at + 8;
  std::from_chars(begin, line.data() + line.size(), frame);
  return frame;
}

constexpr std::string_view kSeedLine = "# seed ";
constexpr std::string_view kStarsLine = "# stars ";
constexpr std::string_view kHashLine = "# level-hash ";

// Levels count from 1 and file names from 0, so level 1 is level_000 and level 12 is level_011.
std::string LevelName(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level_%03d", level - 1);
  return name;
}

}  // namespace

std::filesystem::path TapsFile(const std::filesystem::path& dir, int level) {
  return dir / (LevelName(level) + ".taps");
}
std::filesystem::path TraceFile(const std::filesystem::path& dir, int level) {
  return dir / (LevelName(level) + ".trace");
}

std::filesystem::path LevelFileOf(const std::filesystem::path& levelsDir, int level,
                                  std::string* error) {
  const std::vector<std::filesystem::path> files = content::ListLevelFiles(levelsDir, error);
  if (files.empty()) return {};
  if (level < 1 || static_cast<std::size_t>(level) > files.size()) {
    *error = levelsDir.string() + ": holds " + std::to_string(files.size()) + " level files, no " +
             "level " + std::to_string(level);
    return {};
  }
  return files[static_cast<std::size_t>(level - 1)];
}

std::string FileHash(const std::filesystem::path& file, std::string* error) {
  // A level file is a few hundred bytes; the loader takes none past a mebibyte.
  constexpr std::size_t kMostBytes = std::size_t{1} << 20;
  std::string bytes, why;
  if (!platform::ReadRegularFile(file, kMostBytes, &bytes, &why)) {
    *error = file.string() + ": " + why;
    return "";
  }
  // Sixteen digits and the closing NUL. The zero padding keeps the length fixed, so an empty
  // string can only mean failure, and callers test for just that.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx",
                static_cast<unsigned long long>(platform::Hash64(bytes)));
  return hex;
}

std::optional<Replay> ReadReplay(const std::filesystem::path& dir, int level, std::string* error) {
  Replay replay;
  const std::filesystem::path taps = TapsFile(dir, level);
  std::ifstream in(taps);
  if (!in) {
    *error = taps.string() + ": cannot be read";
    return std::nullopt;
  }
  // Set once a header line has parsed, since a seed or star count of 0 could not be told from a
  // missing line by its value.
  bool seeded = false, starred = false;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.rfind(kSeedLine, 0) == 0) {
      unsigned long long seed = 0;
      seeded = std::sscanf(line.c_str() + kSeedLine.size(), "%llu", &seed) == 1;
      replay.seed = seed;
      continue;
    }
    if (line.rfind(kStarsLine, 0) == 0) {
      starred = std::sscanf(line.c_str() + kStarsLine.size(), "%d", &replay.stars) == 1;
      continue;
    }
    if (line.rfind(kHashLine, 0) == 0) {
      replay.levelHash = line.substr(kHashLine.size());
      continue;
    }
    // The three header lines also begin with '#', so they have to be matched before this line
    // drops comments.
    if (line.empty() || line[0] == '#') continue;
    Tap tap;
    char rest = 0;
    // The trailing %c catches anything after the two numbers: "120 3" converts 2 fields and
    // passes, "120 3 x" converts 3 and "120" only 1, and both are refused. The space before it
    // lets trailing blanks through.
    if (std::sscanf(line.c_str(), "%lld %d %c", &tap.frame, &tap.column, &rest) != 2) {
      *error = taps.string() + ":" + std::to_string(number) + ": needs FRAME COLUMN";
      return std::nullopt;
    }
    replay.taps.push_back(tap);
  }
  for (const auto& [had, line] : {std::pair{seeded, "# seed S"},
                                  {starred, "# stars N"},
                                  {!replay.levelHash.empty(), "# level-hash H"}}) {
    if (!had) {
      *error = taps.string() + ": needs a \"" + line + "\" line; pomelo sim record writes it";
      return std::nullopt;
    }
  }
  std::ifstream traceIn(TraceFile(dir, level));
  if (!traceIn) {
    *error = TraceFile(dir, level).string() + ": cannot be read";
    return std::nullopt;
  }
  for (std::string line; std::getline(traceIn, line);) replay.trace.push_back(line);
  return replay;
}

bool RecordReplay(const content::GameAssets& assets, int level, const std::filesystem::path& dir,
                  const std::filesystem::path& levelsDir, std::uint64_t seedBase, int tries,
                  std::string* error) {
  const std::filesystem::path levelFile = LevelFileOf(levelsDir, level, error);
  if (levelFile.empty()) return false;
  const std::string hash = FileHash(levelFile, error);
  if (hash.empty()) return false;
  // The index i goes into the seed just as a game's index does in a simulator run, so try i plays
  // the seed of game i of that level under the same base.
  for (int i = 0; i < tries; ++i) {
    GameSetup setup;
    setup.level = level;
    setup.seed = GameSeed(seedBase, level, i);
    setup.bot = BotKind::Lookahead;
    std::ostringstream trace;
    setup.trace = &trace;
    const GameResult result = PlayGame(assets, setup);
    // Nothing is written before a win, so a search that finds none leaves an earlier recording as
    // it was.
    if (!result.won) continue;
    std::ofstream taps(TapsFile(dir, level));
    taps << "# A winning play of " << LevelName(level) << ".json found by the look-ahead bot; "
         << "pomelo sim record writes it again.\n# A line a tap: FRAME COLUMN.\n"
         << kSeedLine << setup.seed << '\n'
         << kStarsLine << result.stars << '\n'
         << kHashLine << hash << '\n';
    for (const Tap& t : result.taps) taps << t.frame << ' ' << t.column << '\n';
    std::ofstream traceOut(TraceFile(dir, level));
    traceOut << trace.str();
    if (!taps || !traceOut) {
      *error = TapsFile(dir, level).string() + ": cannot be written";
      return false;
    }
    return true;
  }
  *error = "level " + std::to_string(level) + ": the look-ahead bot won none of " +
           std::to_string(tries) + " games";
  return false;
}

std::string CheckReplay(const content::GameAssets& assets, int level,
                        const std::filesystem::path& dir, const std::filesystem::path& levelsDir) {
  const std::string name = "level " + std::to_string(level);
  std::string error;
  const std::optional<Replay> replay = ReadReplay(dir, level, &error);
  if (!replay) return name + ": " + error;
  const std::filesystem::path levelFile = LevelFileOf(levelsDir, level, &error);
  // With no level file the hash is skipped, which keeps the error LevelFileOf reported instead of
  // one about an empty path.
  const std::string hash = levelFile.empty() ? "" : FileHash(levelFile, &error);
  if (hash.empty()) return name + ": " + error;
  // A changed file is named whatever else the play shows: it is why the play parted.
  const std::string changed =
      hash == replay->levelHash
          ? ""
          : "; " + levelFile.filename().string() + " is not the file the replay was recorded " +
                "on (level-hash " + hash + ", recorded " + replay->levelHash +
                "): pomelo sim record --levels " + std::to_string(level) + " writes it again";
  GameSetup setup;
  setup.level = level;
  setup.seed = replay->seed;
  setup.replay = &replay->taps;
  std::ostringstream trace;
  setup.trace = &trace;
  const GameResult result = PlayGame(assets, setup);
  const std::vector<std::string> played = Lines(trace.str());
  const std::size_t n = std::min(played.size(), replay->trace.size());
  // The loop runs one step past the shorter trace so that a trace which merely stops early is also
  // a difference. With 5 recorded lines and 3 played ones that match, i reaches 3 and the message
  // expects the fourth recorded line and got "the end".
  for (std::size_t i = 0; i <= n; ++i) {
    const bool endsHere = i == n;
    if (endsHere && played.size() == replay->trace.size()) break;
    if (!endsHere && played[i] == replay->trace[i]) continue;
    // Either side may have no line here or a line without a frame. The earlier of two known frames
    // is reported, or the only known one; -1 is left when neither is known.
    const long long recordedFrame = i < replay->trace.size() ? FrameOf(replay->trace[i]) : -1;
    const long long playedFrame = i < played.size() ? FrameOf(played[i]) : -1;
    const long long frame = recordedFrame < 0 ? playedFrame
                            : playedFrame < 0 ? recordedFrame
                                              : std::min(recordedFrame, playedFrame);
    std::string why = name + (result.won ? "" : " no longer wins with its replay;") +
                      " the play diverged from its recorded trace at frame " +
                      std::to_string(frame) + ": expected ";
    why.append(i < replay->trace.size() ? replay->trace[i] : "the end")
        .append(", got ")
        .append(i < played.size() ? played[i] : "the end")
        .append(changed);
    return why;
  }
  // Reached only when the traces match to the last line, so a divergence is reported ahead of a
  // lost win, other stars or a changed file.
  if (!result.won) return name + " no longer wins with its replay" + changed;
  if (result.stars != replay->stars) {
    return name + ": the replay wins " + std::to_string(result.stars) + " stars, recorded " +
           std::to_string(replay->stars) + changed;
  }
  if (!changed.empty()) return name + ": the replay plays the same" + changed;
  return "";
}

}  // namespace sim
