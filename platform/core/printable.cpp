/*
 * Copies text through in one pass, asking PrintableSequence for the length of the character at
 * each position and escaping a single byte when the answer is 0.
 */
#include "platform/core/printable.h"

#include <cstdint>

namespace platform {

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

// The length of the well-formed UTF-8 sequence of a printable character at `at`, or 0.
std::size_t PrintableSequence(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  if (lead >= 0x20 && lead < 0x7F) return 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  // C0 and C1 could only start overlong forms, so two-byte leads begin at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
    // Each continuation byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    code = (code << 6) | (byte(at + i) & 0x3Fu);
  }
  // Overlong forms, UTF-16 surrogates, code points past Unicode and the C1 controls.
  static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  // kLeast is indexed by length: E0 80 AF decodes to 0x2F, below 0x800, and is refused.
  if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF ||
      (code >= 0x80 && code <= 0x9F)) {
    return 0;
  }
  return length;
}

}  // namespace

std::string Printable(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    if (const std::size_t length = PrintableSequence(bytes, at); length > 0) {
      out.append(bytes.substr(at, length));
      at += length;
    } else {
      AppendEscaped(out, static_cast<unsigned char>(bytes[at]));
      // Moves one byte only, so a broken sequence does not swallow the good character after it: E2
      // 82 41 becomes "\xE2\x82A".
      ++at;
    }
  }
  return out;
}

}  // namespace platform
