#include "platform/sequence/scheduler.h"

#include <algorithm>
#include <cassert>

namespace platform {

namespace {
// Frame time is a running sum of floats; forgive its rounding so a 0.05 s wait
// at 60 frames a second takes three frames, not four.
constexpr double kTimeSlack = 1e-6;
}  // namespace

SequenceScheduler::SequenceScheduler(const Time& time) : time_(time) {}

SequenceScheduler::~SequenceScheduler() {
  for (auto& e : entries_) {
    assert(!e->running && "a scheduler was destroyed from inside one of its sequences");
    if (e->wait != SequenceEntry::Wait::Ended) e->coroutine.destroy();
  }
}

SequenceHandle SequenceScheduler::Start(Sequence sequence, const void* owner) {
  Sequence::Handle h = sequence.Release();
  if (!h) return {};
  auto entry = std::make_unique<SequenceEntry>();
  entry->id = nextId_++;
  entry->coroutine = h;
  entry->owner = owner;
  SequenceEntry& e = *entry;
  h.promise().scheduler = this;
  h.promise().entry = &e;
  entries_.push_back(std::move(entry));
  ++liveCount_;
  const SequenceHandle handle(e.id);
  Resume(e);
  return handle;
}

SequenceEntry* SequenceScheduler::Find(std::uint64_t id) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const auto& e, std::uint64_t v) { return e->id < v; });
  if (it == entries_.end() || (*it)->id != id || (*it)->wait == SequenceEntry::Wait::Ended) {
    return nullptr;
  }
  return it->get();
}

bool SequenceScheduler::IsAlive(SequenceHandle handle) const {
  const SequenceEntry* e = handle ? Find(handle.id()) : nullptr;
  return e && !e->stopped;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
  SequenceEntry* e = handle ? Find(handle.id()) : nullptr;
  if (!e || e->stopped) return;
  e->stopped = true;
  // A running step is never cut short: it ends at its next wait (see Resume).
  if (!e->running) Finish(*e);
}

void SequenceScheduler::StopAll(const void* owner) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    SequenceEntry& e = *entries_[i];
    if (e.owner == owner && e.wait != SequenceEntry::Wait::Ended) Stop(SequenceHandle(e.id));
  }
}

void SequenceScheduler::Suspend(SequenceEntry& e, const Sequence::Awaiter& a) {
  // Between frames the clock already names the next frame; a wait begun there
  // belongs to the frame just ended, so "one frame" means the next one to run.
  const bool betweenFrames = time_.phase == FramePhase::Advance && time_.frameCount > 0;
  e.suspendFrame = betweenFrames ? time_.frameCount - 1 : time_.frameCount;
  e.suspendPhase = time_.phase;
  e.waitStart = time_.time;
  switch (a.kind) {
    case Sequence::Awaiter::Kind::Seconds:
      e.wait = SequenceEntry::Wait::Seconds;
      e.seconds = a.seconds;
      break;
    case Sequence::Awaiter::Kind::Frame:
      e.wait = SequenceEntry::Wait::Frame;
      break;
    case Sequence::Awaiter::Kind::EndOfFrame:
      e.wait = SequenceEntry::Wait::EndOfFrame;
      break;
    case Sequence::Awaiter::Kind::Sequence:
      e.wait = SequenceEntry::Wait::Sequence;
      e.awaited = a.awaited.id();
      Find(e.awaited)->waiters.push_back(e.id);
      break;
  }
}

bool SequenceScheduler::SuspendedNow(const SequenceEntry& e) const {
  return e.suspendFrame == time_.frameCount && e.suspendPhase == time_.phase;
}

void SequenceScheduler::Resume(SequenceEntry& e) {
  e.running = true;
  e.wait = SequenceEntry::Wait::Running;
  e.coroutine.resume();
  e.running = false;
  if (e.coroutine.done() || e.stopped) Finish(e);
}

void SequenceScheduler::Finish(SequenceEntry& e) {
  e.coroutine.destroy();
  e.coroutine = {};
  e.wait = SequenceEntry::Wait::Ended;
  --liveCount_;
  ++deadCount_;
  for (std::uint64_t id : e.waiters) {
    SequenceEntry* w = Find(id);
    if (w && w->wait == SequenceEntry::Wait::Sequence && w->awaited == e.id) woken_.push_back(id);
  }
  e.waiters.clear();
}

void SequenceScheduler::ResumeWaiters() {
  // Resumed here, at the top of a pass, never nested inside another sequence's step.
  while (!woken_.empty()) {
    std::vector<std::uint64_t> batch;
    batch.swap(woken_);
    std::sort(batch.begin(), batch.end());
    for (std::uint64_t id : batch) {
      SequenceEntry* w = Find(id);
      if (!w || w->stopped || w->wait != SequenceEntry::Wait::Sequence) continue;
      if (Held(*w)) {
        heldWoken_.push_back(id);
        continue;
      }
      if (SuspendedNow(*w)) {
        // Its awaited sequence ended in the very phase it suspended in: it may
        // not resume here, so it goes on in the next frame.
        w->wait = SequenceEntry::Wait::Frame;
        continue;
      }
      Resume(*w);
    }
  }
}

template <typename Ready>
void SequenceScheduler::Pass(Ready ready) {
  ++passDepth_;
  ResumeWaiters();
  // Index, not iterator: sequences started during the pass append to the list.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    SequenceEntry& e = *entries_[i];
    if (e.running || e.stopped || e.wait == SequenceEntry::Wait::Ended || SuspendedNow(e) ||
        Held(e) || !ready(e)) {
      continue;
    }
    Resume(e);
    ResumeWaiters();
  }
  --passDepth_;
  if (passDepth_ == 0) Compact();
}

void SequenceScheduler::SetHold(std::function<bool(const void* owner)> held) {
  if (held_) {
    // The time held does not count toward a seconds wait: it goes on from
    // where it stood when the hold began.
    const double heldFor = time_.time - holdStart_;
    for (auto& e : entries_) {
      if (e->wait == SequenceEntry::Wait::Seconds && held_(e->owner)) {
        e->waitStart += std::max(0.0, std::min(heldFor, time_.time - e->waitStart));
      }
    }
    woken_.insert(woken_.end(), heldWoken_.begin(), heldWoken_.end());
    heldWoken_.clear();
  }
  held_ = std::move(held);
  holdStart_ = time_.time;
}

void SequenceScheduler::RunReady() {
  Pass([this](const SequenceEntry& e) {
    switch (e.wait) {
      case SequenceEntry::Wait::Frame:
        return time_.frameCount > e.suspendFrame;
      case SequenceEntry::Wait::Seconds:
        return time_.frameCount > e.suspendFrame &&
               time_.time - e.waitStart + kTimeSlack >= static_cast<double>(e.seconds);
      default:
        return false;
    }
  });
}

void SequenceScheduler::RunEndOfFrame() {
  Pass([](const SequenceEntry& e) { return e.wait == SequenceEntry::Wait::EndOfFrame; });
}

void SequenceScheduler::Compact() {
  if (deadCount_ == 0) return;
  std::erase_if(entries_, [](const auto& e) { return e->wait == SequenceEntry::Wait::Ended; });
  deadCount_ = 0;
}

}  // namespace platform
