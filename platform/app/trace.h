#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "platform/app/trace_fields.h"
#include "platform/core/time.h"

namespace platform {

/// The run's trace: one JSON object a line, each with "frame" and "t" (frame
/// time in seconds), then "event" and the event's fields. When no file was
/// asked for, Emit returns before building anything, so it costs nothing.
class Trace {
 public:
  /// `time` is the engine's clock; it must outlive the trace.
  explicit Trace(const Time& time) : time_(time) {}

  /// Starts writing to `file` (replacing it). Returns false when it cannot be opened.
  bool Open(const std::filesystem::path& file);
  /// Writes to a stream the caller keeps alive (for tests).
  void OpenStream(std::ostream& out);
  bool enabled() const { return out_ != nullptr; }

  /// Writes one event; `fill` adds its fields to a TraceFields& and runs only while tracing.
  template <typename Fill>
  void Emit(std::string_view event, Fill&& fill) {
    if (!out_) return;
    TraceFields fields;
    fill(fields);
    Write(event, fields);
  }
  void Emit(std::string_view event) {
    Emit(event, [](TraceFields&) {});
  }
  void Flush();
  /// False once a write to the trace has failed (a full disk, a closed pipe); stays false.
  bool good() const { return out_ == nullptr || out_->good(); }

 private:
  double RoundedTime() const;
  void Write(std::string_view event, const TraceFields& fields);

  const Time& time_;
  std::unique_ptr<std::ofstream> file_;
  std::ostream* out_ = nullptr;
};

}  // namespace platform
