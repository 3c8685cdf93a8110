#include "sim/pace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sim {

namespace {

constexpr double kFramesASecond = 60;
// The spread of a player's waits in log space: the middle half of them between about 0.6 and
// 1.2 times the mean.
constexpr double kSpreadSigma = 0.5;
// A wait never runs past a minute: the draw's long tail stays a long pause, not a walk away.
constexpr double kLongestWait = 60;
// Keeps the pace's source apart from the game's own, which the same seed feeds.
constexpr std::uint64_t kSourceSalt = 0x70616365'77616974ULL;

// A uniform draw in (0, 1) from 53 bits, never 0 so its logarithm is finite.
double Uniform(std::mt19937_64& source) {
  return (static_cast<double>(source() >> 11) + 0.5) / 9007199254740992.0;
}

}  // namespace

Pace PlayerPace(double seconds) { return {seconds, true}; }

Thinker::Thinker(const Pace& pace, std::uint64_t gameSeed)
    : pace_(pace), source_(gameSeed ^ kSourceSalt) {}

long long Thinker::NextWait() {
  double seconds = pace_.seconds;
  if (pace_.spread && seconds > 0) {
    // Box-Muller by hand: the standard library's distributions differ between its makers.
    const double u = Uniform(source_), v = Uniform(source_);
    const double normal = std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * v);
    const double mu = std::log(seconds) - kSpreadSigma * kSpreadSigma / 2;
    seconds = std::min(std::exp(mu + kSpreadSigma * normal), kLongestWait);
  }
  return std::max(0LL, std::llround(seconds * kFramesASecond));
}

}  // namespace sim
