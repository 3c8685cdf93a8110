/*
 * A linear search replaces a known key's value in place, else appends, so keys stay unique.
 */
#include "platform/app/trace_fields.h"

namespace platform {

void TraceFields::Set(std::string_view key, Value value) {
  for (auto& [name, old] : entries_) {
    if (name == key) {
      old = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::string(key), std::move(value));
}

}  // namespace platform
