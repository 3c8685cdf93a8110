#include "platform/sequence/sequence.h"

#include <cstdio>
#include <exception>

#include "platform/sequence/scheduler.h"

namespace platform {

bool Sequence::Awaiter::await_ready() const noexcept {
  // Waiting on a sequence that is already over (or none) goes on at once; every
  // other wait suspends, so even a 0 s wait resumes in a later frame.
  return kind == Kind::Sequence && !(scheduler && scheduler->IsAlive(awaited));
}

void Sequence::Awaiter::await_suspend(Handle h) const noexcept {
  h.promise().scheduler->Suspend(*h.promise().entry, *this);
}

void Sequence::promise_type::unhandled_exception() noexcept {
  // Nothing in the game's flow throws; an escaped exception is a bug worth a loud stop.
  std::fputs("pomelo: an exception escaped a timed sequence\n", stderr);
  std::terminate();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Sequence::~Sequence() {
  // Never started: the frame sits at its initial suspension, so destroying it is safe.
  if (handle_) handle_.destroy();
}

}  // namespace platform
