// The window's frame pacing on a clock the test winds by hand: sleeps that
// overshoot, frames that overrun, and no rate at all.
#include "platform/app/frame_pacer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using platform::FramePacer;

constexpr std::uint64_t kHz = 1'000'000'000;  // nanosecond ticks, as SDL's counter on Linux

// A clock whose sleeps wake `overshoot` late, and which the frame's own work moves on.
struct FakeClock {
  std::uint64_t now = 5'000'000'000;
  std::uint64_t overshoot = 0;
  int sleeps = 0;
  int reads = 0;

  FramePacer::Clock Handle() {
    return {kHz, [this] { return ++reads, now; },
            [this](std::uint64_t ticks) {
              ++sleeps;
              now += ticks + overshoot;
            }};
  }
  void Work(double seconds) { now += static_cast<std::uint64_t>(seconds * kHz); }
};

TEST(FramePacer, FramesOnTimeLastExactlyOnePeriodHoweverLateTheSleepWakes) {
  FakeClock clock;
  clock.overshoot = 300'000;  // 0.3 ms late out of every sleep
  FramePacer pacer(clock.Handle());
  EXPECT_FLOAT_EQ(pacer.NextFrame(60), 1.0f / 60);
  const std::uint64_t first = clock.now;
  double total = 0;
  for (int frame = 0; frame < 600; ++frame) {
    clock.Work(0.004);
    const float dt = pacer.NextFrame(60);
    EXPECT_NEAR(dt, 1.0 / 60, 1e-8) << frame;
    total += dt;
  }
  EXPECT_NEAR(total, 10.0, 1e-5);
  // One sleep a frame, never a spin; the frame starts where ten seconds of
  // deadlines put it, less nothing for all the late wake-ups.
  EXPECT_EQ(clock.sleeps, 600);
  EXPECT_LE(clock.reads, 2 * 600 + 1);
  EXPECT_LT(clock.now - first - 10 * kHz, 2 * clock.overshoot);
}

TEST(FramePacer, AFrameThatOverrunsLastsWhatItTookAndTheNextStartOnTime) {
  FakeClock clock;
  FramePacer pacer(clock.Handle());
  pacer.NextFrame(60);
  clock.Work(0.010);
  EXPECT_NEAR(pacer.NextFrame(60), 1.0 / 60, 1e-8);
  clock.Work(0.025);  // a stall: no sleep, the frame is as long as it was
  const int sleeps = clock.sleeps;
  EXPECT_NEAR(pacer.NextFrame(60), 0.025, 1e-7);
  EXPECT_EQ(clock.sleeps, sleeps);
  clock.Work(0.001);
  EXPECT_NEAR(pacer.NextFrame(60), 1.0 / 60, 1e-8);
}

TEST(FramePacer, WithoutARateAFrameStartsAtOnceAndLastsWhatItTook) {
  FakeClock clock;
  FramePacer pacer(clock.Handle());
  EXPECT_FLOAT_EQ(pacer.NextFrame(-1), 1.0f / 60);
  clock.Work(0.003);
  EXPECT_NEAR(pacer.NextFrame(-1), 0.003, 1e-7);
  EXPECT_EQ(clock.sleeps, 0);
  // Then a rate: paced from the frame that asked for it.
  clock.Work(0.002);
  EXPECT_NEAR(pacer.NextFrame(50), 0.02, 1e-7);
}

TEST(FramePacer, ARestartStartsTheNextFrameAtOnceAndPacesFromThere) {
  FakeClock clock;
  FramePacer pacer(clock.Handle());
  pacer.NextFrame(60);
  clock.Work(0.002);
  pacer.Restart();
  const std::uint64_t restarted = clock.now;
  EXPECT_FLOAT_EQ(pacer.NextFrame(60), 1.0f / 60);
  EXPECT_EQ(clock.sleeps, 0);
  EXPECT_EQ(clock.now, restarted);
  clock.Work(0.004);
  EXPECT_NEAR(pacer.NextFrame(60), 1.0 / 60, 1e-8);
  EXPECT_EQ(clock.now, restarted + kHz / 60);
}

}  // namespace
