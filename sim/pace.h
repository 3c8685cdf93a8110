#pragma once

#include <cstdint>
#include <random>

namespace sim {

/// How long a bot looks at the board once the input lock is free, before it taps.
struct Pace {
  /// Seconds of thinking a turn; the bots' own pace is a steady 0.4 s, which every recorded
  /// replay and table rests on.
  double seconds = 0.4;
  /// A person's pace: each wait is drawn from a log-normal spread whose mean is `seconds`, so
  /// most turns go quicker and a few take much longer, as a player's do.
  bool spread = false;
  bool operator==(const Pace&) const = default;
};

/// The longest pace a run takes, in seconds a turn.
inline constexpr double kMostThinkSeconds = 60;

/// A player's pace of `seconds` a turn, spread.
Pace PlayerPace(double seconds);

/// The waits of one game at a pace, in frames of 1/60 s. A spread pace draws from a source of
/// its own seeded by the game's seed, so a game waits the same whatever worker or shard plays
/// it, and the bots' choices draw nothing from it.
class Thinker {
 public:
  Thinker(const Pace& pace, std::uint64_t gameSeed);
  /// Frames to wait before the next tap.
  long long NextWait();

 private:
  Pace pace_;
  std::mt19937_64 source_;
};

}  // namespace sim
