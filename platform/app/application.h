#pragma once

namespace platform {

/// App-wide presets that a start-up scene applies.
struct Application {
  /// Frames per second the app aims for; -1 lets the platform choose.
  int targetFrameRate = -1;
  /// Seconds of no input before the screen may sleep; kNeverSleep keeps it on.
  int sleepTimeout = kSystemSetting;
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  bool quitRequested = false;
};

}  // namespace platform
