#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/time.h"
#include "platform/sequence/sequence.h"

namespace platform {

/// The scheduler's record of one live sequence.
struct SequenceEntry {
  enum class Wait : std::uint8_t { Running, Seconds, Frame, EndOfFrame, Sequence, Ended };

  std::uint64_t id = 0;
  Sequence::Handle coroutine;
  const void* owner = nullptr;
  Wait wait = Wait::Running;
  double waitStart = 0;
  float seconds = 0;
  std::uint64_t awaited = 0;
  std::uint64_t suspendFrame = 0;
  FramePhase suspendPhase = FramePhase::Input;
  bool running = false;  // its step is executing somewhere up the call stack
  bool stopped = false;
  std::vector<std::uint64_t> waiters;  // sequences waiting for this one to end
};

/// Runs timed sequences frame by frame. One per scene: destroying it ends them all.
///
/// Rules it keeps: a sequence's first step runs inside Start; it never resumes
/// in the frame phase in which it suspended; those ready in the same pass resume
/// oldest first; one stopped while its step runs finishes that step and ends at
/// its next wait; a sequence waiting on another resumes in the phase in which
/// that one ends.
class SequenceScheduler {
 public:
  /// `time` is the engine's clock (frame, phase, seconds); it must outlive the scheduler.
  explicit SequenceScheduler(const Time& time);
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  /// Runs the first step at once; later steps after each wait. The handle stays
  /// valid (and simply reads as ended) when the sequence ends within that step;
  /// none only for an empty Sequence.
  SequenceHandle Start(Sequence sequence, const void* owner);
  /// Ends a sequence for good; nothing for none or one already over.
  void Stop(SequenceHandle handle);
  /// Ends every sequence started with this owner.
  void StopAll(const void* owner);
  /// True while the sequence has not ended.
  bool IsAlive(SequenceHandle handle) const;
  /// The number of live sequences.
  std::size_t size() const { return liveCount_; }

  /// While a hold is set, sequences whose owner it names stay where they are:
  /// they neither resume nor count the time held toward a seconds wait, and a
  /// sequence they await may end without waking them until the hold goes.
  /// Starting one still runs its first step. Null releases the hold.
  void SetHold(std::function<bool(const void* owner)> held);
  bool holding() const { return static_cast<bool>(held_); }

  /// Frame phase "sequences": resumes those whose seconds, frame or awaited sequence are over.
  void RunReady();
  /// Frame phase "end of frame": resumes those waiting for the end of the frame.
  void RunEndOfFrame();

  // Called by the awaiters of Sequence.
  void Suspend(SequenceEntry& entry, const Sequence::Awaiter& awaiter);

 private:
  SequenceEntry* Find(std::uint64_t id) const;
  bool SuspendedNow(const SequenceEntry& e) const;
  void Resume(SequenceEntry& e);
  void Finish(SequenceEntry& e);
  void ResumeWaiters();
  void Compact();
  bool Held(const SequenceEntry& e) const { return held_ && held_(e.owner); }
  template <typename Ready>
  void Pass(Ready ready);

  const Time& time_;
  std::uint64_t nextId_ = 1;
  // Sorted by id, which is start order: a pass over it is oldest first, and a
  // handle is found by binary search. Ended entries are null until compacted.
  std::vector<std::unique_ptr<SequenceEntry>> entries_;
  std::size_t liveCount_ = 0;
  std::size_t deadCount_ = 0;
  // Sequences whose awaited sequence ended; resumed as soon as they may be.
  std::vector<std::uint64_t> woken_;
  int passDepth_ = 0;
  std::function<bool(const void*)> held_;
  double holdStart_ = 0;
  // Woken while held: they are woken again when the hold goes.
  std::vector<std::uint64_t> heldWoken_;
};

}  // namespace platform
