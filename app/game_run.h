#pragma once

#include <ostream>

#include "app/cli.h"
#include "app/tap_script.h"

namespace app {

/// One run of the game as the command line asked: loads the assets, opens
/// the stored settings, picks the window or the headless backend, plays the
/// tap script, writes the trace and the screenshot.
class GameRun {
 public:
  GameRun(const CliOptions& options, const TapScript& script)
      : options_(options), script_(script) {}
  /// Runs to the end; returns the process exit code (2 for bad input).
  int Play(std::ostream& out, std::ostream& err);

 private:
  const CliOptions& options_;
  const TapScript& script_;
};

}  // namespace app
