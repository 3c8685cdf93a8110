#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

/// Everything the command line can ask for.
struct CliOptions {
  bool help = false;
  bool headless = false;
  /// Frames to run; unset runs until the player quits (or, headless, until finish).
  std::optional<long long> frames;
  std::optional<std::filesystem::path> trace;
  std::optional<std::filesystem::path> tapScript;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> assets;
  std::optional<std::filesystem::path> font;
  std::optional<std::uint64_t> seed;
  int screenWidth = 1080;
  int screenHeight = 1920;
  /// Screen pixels a point (a CSS pixel), as a phone's device pixel ratio.
  float pixelsPerPoint = 1;
  bool log = false;
  /// A fixed level to play, 1-based; 0 when not asked for.
  int level = 0;
  bool untilFinish = false;
  bool analytics = false;
  /// Shows the engine's demonstration scene instead of the game.
  bool demo = false;
  /// "endless" or "horizontal": that tutorial overlay, raised as the level starts.
  std::string overlay;
  /// The level's start card in a headless run too (a window always shows it).
  bool startCard = false;
  /// The colours' symbols on the beads for this run, whatever the stored choice.
  bool colourBlind = false;
  /// What the run opens on: "level", "title" or "map"; empty for the usual (the title card in
  /// the window, the level with --level or --headless).
  std::string open;
  /// Development aids: `FRAME detonate X Y` in a tap script.
  bool dev = false;
  /// Writes "frame N" to the error stream as each frame ends, once its writes are saved.
  bool markFrames = false;
  /// `pomelo sim ...`: the simulator, with the arguments after "sim".
  std::optional<std::vector<std::string>> sim;
  /// Checks a folder of level files and plays each good one.
  std::optional<std::filesystem::path> validate;
  /// The games a level --validate plays at each pace.
  std::optional<int> games;
};

struct ParseResult {
  CliOptions options;
  std::string error;  // empty when the command line is good
};

/// Reads the arguments after the program name.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
/// The usage text that --help prints.
std::string Usage();
/// Where the settings database lives by default: $XDG_DATA_HOME/pomelo, else ~/.local/share/pomelo.
std::filesystem::path DefaultDataDir();
/// Where what the game can make again is kept (the painted sprite atlas): $XDG_CACHE_HOME/pomelo,
/// else ~/.cache/pomelo; none without either.
std::optional<std::filesystem::path> DefaultCacheDir();
/// Runs the game as the options say; returns the process exit code.
int RunPomelo(const CliOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
