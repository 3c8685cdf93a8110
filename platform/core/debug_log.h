#pragma once

#include <ostream>
#include <string_view>

namespace platform {

/// The engine's debug log: information lines to a stream while switched on.
class DebugLog {
 public:
  /// Writes to `out` (standard error by default); the stream must outlive the log.
  explicit DebugLog(std::ostream* out = nullptr);

  /// Sends later lines to `out` (standard error when null); the stream must outlive the log.
  void SetStream(std::ostream* out);
  /// Switching off is ignored once KeepOn was called (the --log option).
  void SetEnabled(bool on) { enabled_ = on || keptOn_; }
  /// Keeps the log on for the rest of the run, whatever presets say.
  void KeepOn() { keptOn_ = enabled_ = true; }
  bool enabled() const { return enabled_; }
  /// One line; nothing when switched off.
  void Log(std::string_view line);

 private:
  std::ostream* out_;
  bool enabled_ = true;
  bool keptOn_ = false;
};

}  // namespace platform
