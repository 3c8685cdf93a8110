#pragma once

#include <functional>
#include <ostream>

#include "app/cli.h"
#include "app/storage_setup.h"
#include "app/tap_script.h"

namespace content {
struct GameAssets;
}
namespace platform {
struct FontFiles;
}

namespace app {

/// Makes the text burst's word pictures, each painted the first time it shows in the fonts
/// `fonts` gives then.
void PrepareTextBurstWords(content::GameAssets& assets,
                           const std::function<platform::FontFiles()>& fonts);

/// One run of the game as the command line asked: loads the assets, opens
/// the stored settings, picks the window or the headless backend, plays the
/// tap script, writes the trace and the screenshot.
class GameRun {
 public:
  GameRun(const CliOptions& options, const TapScript& script)
      : options_(options), script_(script) {}
  /// Runs to the end; returns the process exit code (2 for bad input).
  int Play(std::ostream& out, std::ostream& err);

  /// Called after each frame, once its writes are saved, with the frame's number and the run's
  /// stored settings (for tests that follow what a run keeps).
  using FrameObserver = std::function<void(long long frame, const Storage& storage)>;
  void ObserveFrames(FrameObserver observer) { observer_ = std::move(observer); }

 private:
  const CliOptions& options_;
  const TapScript& script_;
  FrameObserver observer_;
};

}  // namespace app
