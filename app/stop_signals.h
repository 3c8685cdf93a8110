#pragma once

#include <csignal>

namespace app {

/// SIGINT and SIGTERM asked to stop a game run, for the life of the object: the frame under way
/// finishes and saves, and the run ends with `ExitCode()`. The handlers before it (the default,
/// or SDL's) come back when it goes. Each kind is caught once: a second one, for a run that does
/// not stop, ends the process by the default action (the saved frames are kept, as at a kill).
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  /// Whether a stop signal has arrived.
  bool stopped() const;
  /// 128 + the signal's number, as a shell reports a process a signal ended (130 for SIGINT,
  /// 143 for SIGTERM); 0 while none has arrived.
  int ExitCode() const;

 private:
  struct sigaction previousInt_ {};
  struct sigaction previousTerm_ {};
};

}  // namespace app
