#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "content/game_assets.h"
#include "sim/bots.h"
#include "sim/pace.h"

namespace sim {

/// One tap of a game: the frame it was made in and the column.
struct Tap {
  long long frame = 0;
  int column = 0;
  bool operator==(const Tap&) const = default;
};

enum class Loss { None, FullColumn, FullBoard, OutOfTime };

struct GameResult {
  bool won = false;
  int turns = 0;       // taps the game accepted
  double seconds = 0;  // on the play clock when the level ended
  int stars = 0;       // 0 for a loss
  Loss loss = Loss::None;
  long long frames = 0;  // frames run, start-up included
  std::vector<Tap> taps;
  /// A scripted column the game refused (its column full); the game stopped there.
  bool refused = false;
  /// The board when the game stopped, as `View::rows` holds it.
  std::vector<std::string> board;
};

/// How a game is played: the level (1-based) of `assets`, the game's seed, and either a bot or
/// the taps of a recorded game.
struct GameSetup {
  int level = 1;
  std::uint64_t seed = 1;
  BotKind bot = BotKind::Greedy;
  Pace pace;
  /// When set, the bot's first taps are these columns, in order.
  const std::vector<int>* script = nullptr;
  /// When above 0, the game stops when the bot would tap once more after this many taps were
  /// taken, the board settled: a look at the first turns of a deal.
  int stopAfter = 0;
  /// When set, these taps are played at their frames and the bot rests.
  const std::vector<Tap>* replay = nullptr;
  /// When set, the game's trace is written here.
  std::ostream* trace = nullptr;
};

/// Ten minutes of play at 60 frames a second: a game a bot cannot end (every column waiting on a
/// refused tap) stops there.
inline constexpr long long kFrameCap = 60LL * 60 * 10;

/// Plays one game on the real game scene, headless, from start-up to the level's end (or
/// kFrameCap frames). `assets` must have its sprites painted.
GameResult PlayGame(const content::GameAssets& assets, const GameSetup& setup);

/// The game's seed for game `index` of `level` in a run seeded `base`: the same whatever
/// shard or worker plays it.
std::uint64_t GameSeed(std::uint64_t base, int level, int index);

}  // namespace sim
