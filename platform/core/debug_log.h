#pragma once

#include <ostream>
#include <string_view>

namespace platform {

/// The engine's debug log: information lines to a stream while switched on.
class DebugLog {
 public:
  /// Writes to `out` (standard error by default); the stream must outlive the log.
  explicit DebugLog(std::ostream* out = nullptr);

  void SetEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  /// One line; nothing when switched off.
  void Log(std::string_view line);

 private:
  std::ostream* out_;
  bool enabled_ = true;
};

}  // namespace platform
