#include "app/stop_signals.h"

#include <atomic>

namespace app {

namespace {

// Written by the handler, read by the frame loop: a lock-free atomic is safe to touch in both.
std::atomic<int> arrived{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void NoteStopSignal(int signal) { arrived.store(signal, std::memory_order_relaxed); }

void Catch(int signal, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = &NoteStopSignal;
  sigemptyset(&action.sa_mask);
  // Reads and writes under way carry on (the database's, the trace's); the next signal of the
  // kind takes the default action.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(signal, &action, previous);
}

}  // namespace

StopSignals::StopSignals() {
  arrived.store(0, std::memory_order_relaxed);
  Catch(SIGINT, &previousInt_);
  Catch(SIGTERM, &previousTerm_);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &previousInt_, nullptr);
  sigaction(SIGTERM, &previousTerm_, nullptr);
}

bool StopSignals::stopped() const { return arrived.load(std::memory_order_relaxed) != 0; }

int StopSignals::ExitCode() const {
  const int signal = arrived.load(std::memory_order_relaxed);
  return signal == 0 ? 0 : 128 + signal;
}

}  // namespace app
