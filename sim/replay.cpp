/*
 * Turns a winning bot game into two text files and later replays them to see whether the game
 * still behaves the same. RecordReplay plays seeds until one wins, then writes the seed and taps
 * to one file and the game's trace to the other. ReadReplay parses both back into a Replay.
 * CheckReplay feeds the recorded seed and taps to PlayGame again and compares the fresh trace with
 * the stored one line by line, so the writer and the reader here must agree on the format.
 */
#include "sim/replay.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace sim {

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The frame a trace line was written in, from its leading "frame" field.
long long FrameOf(const std::string& line) {
  // The number starts 8 characters after the match, the length of "frame": with its quotes and
  // colon. A line without the field, or with no digits right behind the colon, gives -1, since
  // from_chars leaves its output alone on failure.
  const auto at = line.find("\"frame\":");
  if (at == std::string::npos) return -1;
  long long frame = -1;
  const char* begin = line.data() + at + 8;
  std::from_chars(begin, line.data() + line.size(), frame);
  return frame;
}

std::string LevelName(int level) {
  char name[32];
  // Levels count from 1 but files from 0, so level 12 becomes level_011.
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

std::optional<Replay> ReadReplay(const std::filesystem::path& dir, int level, std::string* error) {
  Replay replay;
  const std::filesystem::path taps = TapsFile(dir, level);
  std::ifstream in(taps);
  if (!in) {
    *error = taps.string() + ": cannot be read";
    return std::nullopt;
  }
  bool seeded = false;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // Tested before the comment skip below, because the seed line also starts with '#'.
    if (line.rfind("# seed ", 0) == 0) {
      seeded = std::sscanf(line.c_str() + 7, "%llu",
                           reinterpret_cast<unsigned long long*>(&replay.seed)) == 1;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    Tap tap;
    char rest = 0;
    // Exactly 2 means both numbers were read and nothing but white space followed: "120 3" gives
    // 2, while "120 3 x" fills rest as well, gives 3 and is refused.
    if (std::sscanf(line.c_str(), "%lld %d %c", &tap.frame, &tap.column, &rest) != 2) {
      *error = taps.string() + ":" + std::to_string(number) + ": needs FRAME COLUMN";
      return std::nullopt;
    }
    replay.taps.push_back(tap);
  }
  if (!seeded) {
    *error = taps.string() + ": needs a \"# seed S\" line";
    return std::nullopt;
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
                  std::uint64_t seedBase, int tries, std::string* error) {
  for (int i = 0; i < tries; ++i) {
    GameSetup setup;
    setup.level = level;
    setup.seed = GameSeed(seedBase, level, i);
    setup.bot = BotKind::Lookahead;
    // A new trace for each try, so the lines of lost games never reach the file.
    std::ostringstream trace;
    setup.trace = &trace;
    const GameResult result = PlayGame(assets, setup);
    if (!result.won) continue;
    std::ofstream taps(TapsFile(dir, level));
    taps << "# A winning play of " << LevelName(level) << ".json found by the look-ahead bot; "
         << "pomelo sim record writes it again.\n# A line a tap: FRAME COLUMN.\n# seed "
         << setup.seed << '\n';
    for (const Tap& t : result.taps) taps << t.frame << ' ' << t.column << '\n';
    std::ofstream traceOut(TraceFile(dir, level));
    traceOut << trace.str();
    // A stream whose file did not open stays failed through the writes above, so this one test
    // covers both files.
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
                        const std::filesystem::path& dir) {
  std::string error;
  const std::optional<Replay> replay = ReadReplay(dir, level, &error);
  if (!replay) return "level " + std::to_string(level) + ": " + error;
  GameSetup setup;
  setup.level = level;
  setup.seed = replay->seed;
  setup.replay = &replay->taps;
  std::ostringstream trace;
  setup.trace = &trace;
  const GameResult result = PlayGame(assets, setup);
  const std::vector<std::string> played = Lines(trace.str());
  const std::size_t n = std::min(played.size(), replay->trace.size());
  // Runs one step past the shared length to catch a trace that is only a prefix of the other. With
  // 5 recorded lines and 3 equal played ones, n is 3 and step 3 reports the fourth recorded line
  // against "the end".
  for (std::size_t i = 0; i <= n; ++i) {
    const bool endsHere = i == n;
    if (endsHere && played.size() == replay->trace.size()) break;
    if (!endsHere && played[i] == replay->trace[i]) continue;
    const long long recordedFrame = i < replay->trace.size() ? FrameOf(replay->trace[i]) : -1;
    const long long playedFrame = i < played.size() ? FrameOf(played[i]) : -1;
    // The earlier of the two frames, where -1 stands for a side that has ended or names no frame
    // and so must not win the minimum.
    const long long frame = recordedFrame < 0 ? playedFrame
                            : playedFrame < 0 ? recordedFrame
                                              : std::min(recordedFrame, playedFrame);
    return "level " + std::to_string(level) +
           (result.won ? "" : " no longer wins with its replay;") +
           " the play diverged from its recorded trace at frame " + std::to_string(frame) +
           ": expected " + (i < replay->trace.size() ? replay->trace[i] : "the end") + ", got " +
           (i < played.size() ? played[i] : "the end");
  }
  // Reached only when the traces match in full; a difference is reported first, with the lost win
  // mentioned in the same line.
  if (!result.won) return "level " + std::to_string(level) + " no longer wins with its replay";
  return "";
}

}  // namespace sim
