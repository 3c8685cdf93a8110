/*
 * Writes lines to a stream it does not own, using standard error for null.
 */
#include "platform/core/debug_log.h"

#include <iostream>

namespace platform {

DebugLog::DebugLog(std::ostream* out) : out_(out ? out : &std::cerr) {}

void DebugLog::SetStream(std::ostream* out) { out_ = out ? out : &std::cerr; }

void DebugLog::Log(std::string_view line) {
  if (!enabled_) return;
  *out_ << line << '\n';
}

}  // namespace platform
