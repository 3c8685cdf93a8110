// The compatibility headers where they do something: built with emscripten's libc++ and run
// under node by tools/web --test. Each case is what g++'s standard library gives.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

#include "platform/core/compat_atomic.h"
#include "platform/core/compat_bit.h"
#include "platform/core/compat_charconv.h"

namespace {

int passed = 0, failed = 0;

// Counts a failure and goes on, so a single run lists all the failed cases.
void Check(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAILED: %s\n", what.c_str());
  }
}

// The count and the value are compared only in rows that expect success; for an expected error,
// just the code and the untouched output matter.
struct FloatCase {
  const char* text;
  std::errc ec;
  int consumed;  // characters read
  float value;   // when read
};

}  // namespace

int main() {
  // from_chars skips no blanks and takes no plus sign, and it reads "0x10" as a plain 0 that stops
  // at the x, one character in.
  const FloatCase cases[] = {
      {"1.5", std::errc(), 3, 1.5f},
      {"-2", std::errc(), 2, -2.0f},
      {"540.25 ", std::errc(), 6, 540.25f},
      {"12px", std::errc(), 2, 12.0f},
      {"1e3", std::errc(), 3, 1000.0f},
      {".5", std::errc(), 2, 0.5f},
      {"0x10", std::errc(), 1, 0.0f},
      {" 1", std::errc::invalid_argument, 0, 0},
      {"+1", std::errc::invalid_argument, 0, 0},
      {"", std::errc::invalid_argument, 0, 0},
      {"-", std::errc::invalid_argument, 0, 0},
      {"abc", std::errc::invalid_argument, 0, 0},
      {"1e99", std::errc::result_out_of_range, 4, 0},
      {"1e-99", std::errc::result_out_of_range, 5, 0},
  };
  for (const FloatCase& c : cases) {
    // No row expects -7, so finding it afterwards shows that a failed read wrote nothing.
    float value = -7;
    const char* end = c.text + std::strlen(c.text);
    const auto [ptr, ec] = std::from_chars(c.text, end, value);
    const bool read = c.ec == std::errc();
    Check(ec == c.ec && (!read || ptr - c.text == c.consumed) &&
              (read ? value == c.value : value == -7),
          std::string("from_chars \"") + c.text + "\"");
  }

  char digits[48];
  const auto written =
      std::to_chars(digits, digits + sizeof digits, 1e6f, std::chars_format::fixed, 0);
  // to_chars adds no terminating zero, so the end of the text comes from the returned pointer.
  Check(written.ec == std::errc() && std::string(digits, written.ptr) == "1000000",
        "to_chars 1e6 fixed");
  const auto big =
      std::to_chars(digits, digits + sizeof digits, 3.0e38f, std::chars_format::fixed, 0);
  Check(big.ec == std::errc() && big.ptr - digits == 39, "to_chars 3e38 fixed: 39 digits");
  // Five digits are needed and three characters offered.
  Check(std::to_chars(digits, digits + 3, 12345.0f, std::chars_format::fixed, 0).ec ==
            std::errc::value_too_large,
        "to_chars into too small a buffer");

  Check(std::bit_cast<std::uint32_t>(1.0f) == 0x3f800000u, "bit_cast 1.0f");
  // Negative zero equals zero as a float, so only its bits show that the sign was kept.
  Check(std::bit_cast<std::uint32_t>(-0.0f) == 0x80000000u, "bit_cast -0.0f");

  std::atomic<std::shared_ptr<const int>> field;
  Check(field.load() == nullptr, "an atomic shared_ptr starts empty");
  std::shared_ptr<const int> seen = field.load();
  Check(field.compare_exchange_weak(seen, std::make_shared<const int>(1)) && *field.load() == 1,
        "compare-exchange from what was read swaps");
  // The successful swap left `seen` null while the field now holds 1, so this exchange must fail
  // and load the pointer to 1 into `seen`. The && order matters: `seen` may be dereferenced only
  // after that.
  Check(!field.compare_exchange_strong(seen, std::make_shared<const int>(2)) && *seen == 1 &&
            *field.load() == 1,
        "compare-exchange from a stale read fails and hands back the current value");

  std::printf("compat: %d passed, %d failed\n", passed, failed);
  // The exit status carries the result to whatever ran the program.
  return failed == 0 ? 0 : 1;
}
