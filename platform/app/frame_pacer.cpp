/*
 * Each call chooses when the next frame starts, a deadline or the present moment, and returns its
 * distance from the previous start. Those starts are carried between calls, so the returned times
 * add up to the clock's progress.
 */
#include "platform/app/frame_pacer.h"

namespace platform {

float FramePacer::NextFrame(int rate) {
  const std::uint64_t frequency = clock_.frequency;
  std::uint64_t now = clock_.now();
  if (!started_ || rate != rate_) {
    const bool first = !started_;
    started_ = true;
    rate_ = rate;
    // A changed rate counts its first deadline from the current frame's start, not from now.
    origin_ = first ? now : start_;
    frames_ = 0;
    if (first) {
      start_ = now;
      return 1.0f / static_cast<float>(rate > 0 ? rate : 60);
    }
  }
  std::uint64_t next = now;
  if (rate > 0) {
    const auto perSecond = static_cast<std::uint64_t>(rate);
    // Whole seconds hold exactly `frequency` ticks, so the grid restarts at
    // each one and the products stay small.
    const std::uint64_t due = origin_ + (frames_ + 1) * frequency / perSecond;
    if (now < due) {
      while (now < due) {
        clock_.sleep(due - now);
        now = clock_.now();
      }
      // Taking the deadline rather than the wake time keeps oversleep out of this frame's length.
      next = due;
      if (++frames_ == perSecond) {
        origin_ = due;
        frames_ = 0;
      }
    } else {
      origin_ = now;
      frames_ = 0;
    }
  }
  const float seconds =
      static_cast<float>(static_cast<double>(next - start_) / static_cast<double>(frequency));
  start_ = next;
  return seconds;
}

}  // namespace platform
