#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

/// Paces a frame loop to a fixed rate on a grid of deadlines, sleeping until
/// each one. A frame that starts on time lasts exactly one period, however
/// late the sleep wakes, so the frame time never drifts from the clock; one
/// that starts late (the last frame took longer than its period) lasts as
/// long as it really took, and the grid starts again from it.
class FramePacer {
 public:
  /// The clock it reads and sleeps on, in ticks of `frequency` a second.
  struct Clock {
    std::uint64_t frequency = 1;
    std::function<std::uint64_t()> now;
    /// Sleeps for about `ticks`; may wake early or late.
    std::function<void(std::uint64_t ticks)> sleep;
  };

  explicit FramePacer(Clock clock) : clock_(std::move(clock)) {}

  /// Waits for the start of the next frame at `rate` frames a second (none when 0 or less: the
  /// frame starts at once) and returns in seconds how long the frame that ended lasted. The first
  /// call returns at once with one period (1/60 s without a rate).
  float NextFrame(int rate);

  /// Starts the grid anew: the next call returns at once with one period, as the first did.
  void Restart() { started_ = false; }

 private:
  Clock clock_;
  bool started_ = false;
  int rate_ = 0;
  std::uint64_t origin_ = 0;  // where the grid of deadlines starts
  std::uint64_t frames_ = 0;  // deadlines passed since the origin, fewer than `rate_`
  std::uint64_t start_ = 0;   // when the current frame started
};

}  // namespace platform
