#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

/// Aborts, so libFuzzer keeps the input, unless `message` is one line of printable text: no
/// newline, no control character, nothing a damaged file could drive a terminal with.
inline void RequireOneLine(const std::string& message) {
  for (const char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      std::fprintf(stderr, "message holds the raw byte 0x%02X: %s\n", byte, message.c_str());
      std::abort();
    }
  }
}

}  // namespace fuzz
