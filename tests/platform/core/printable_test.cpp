/*
 * Runs byte strings through Printable: well-formed UTF-8 text must come back unchanged, while
 * control characters and malformed sequences become \x and two upper-case hex digits for each
 * byte.
 */
#include "platform/core/printable.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/named_case.h"

namespace platform {
namespace {

struct PrintableCase {
  const char* name;
  std::string bytes;
  std::string shown;
};
using testing_support::PrintTo;

class PrintableText : public testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableText, KeepsTextAndEscapesTheRest) {
  EXPECT_EQ(Printable(GetParam().bytes), GetParam().shown);
}

// The explicit length 5 keeps the bytes from the embedded NUL on, where a plain literal would end.
// C2 9B is well-formed UTF-8 for U+009B but still escaped, being a control; E2 82 lacks the third
// byte its lead announces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintableText,
    testing::Values(PrintableCase{"PlainText", "level_001.json: row", "level_001.json: row"},
                    PrintableCase{"Accents", "caf\xc3\xa9 \xe2\x82\xac",
                                  "caf\xc3\xa9 \xe2\x82\xac"},
                    PrintableCase{"TerminalEscape", "\x1b[2J", "\\x1B[2J"},
                    PrintableCase{"NewlineAndNul", std::string("a\nb\0c", 5), "a\\x0Ab\\x00c"},
                    PrintableCase{"StrayByte", "\xff\xfe", "\\xFF\\xFE"},
                    PrintableCase{"CutSequence", "\xe2\x82", "\\xE2\\x82"},
                    PrintableCase{"OverlongSlash", "\xc0\xaf", "\\xC0\\xAF"},
                    PrintableCase{"Surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
                    PrintableCase{"C1Control", "\xc2\x9b", "\\xC2\\x9B"},
                    PrintableCase{"Delete", "\x7f", "\\x7F"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace platform
