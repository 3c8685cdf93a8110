/*
 * Checks how the text of a tap script becomes commands, what is said about a line that cannot be
 * read, and the order the commands are played in. Most tests hand ParseTapScript the script as a
 * string, with a file name that is used for messages; one goes through LoadTapScript to reach the
 * disk. A result carries both the commands and an error text, so each test looks at the error
 * first or expects it. The bad lines are rows of a table run through one shared test body.
 */
#include "app/tap_script.h"

#include <gtest/gtest.h>

#include "tests/support/named_case.h"

namespace {

using app::ParseTapScript;
using app::TapCommand;

TEST(TapScript, ReadsEveryLineFormAndSkipsCommentsAndBlanks) {
  const auto s = ParseTapScript(
      "# the tutorial\n"
      "30 3\n"
      "\n"
      "  45 0   # first column\n"
      "400 next\n"
      "420 restart\n"
      "500 tap 540.5 960\n"
      "520 enter\n"
      "530 detonate 100 1500\n"
      "540 key escape\n"
      "550 key 7\n"
      "560 unfocus\n"
      "570 hover 12 34\n",
      "taps.txt");
  ASSERT_EQ(s.error, "");
  // Thirteen lines give eleven commands, as the comment line and the blank one give none. This has
  // to stop the test on failure, since the indexes below go up to 10.
  ASSERT_EQ(s.commands.size(), 11u);
  EXPECT_EQ(s.commands[0].frame, 30);
  EXPECT_EQ(s.commands[0].kind, TapCommand::Kind::Column);
  EXPECT_EQ(s.commands[0].column, 3);
  EXPECT_EQ(s.commands[1].column, 0);
  // Lines count from 1 and include those that give no command: this is the second command but the
  // fourth line.
  EXPECT_EQ(s.commands[1].line, 4);
  EXPECT_EQ(s.commands[2].kind, TapCommand::Kind::Next);
  EXPECT_EQ(s.commands[3].kind, TapCommand::Kind::Restart);
  EXPECT_EQ(s.commands[4].kind, TapCommand::Kind::Point);
  // 540.5 has an exact float value, so comparing for equality holds here.
  EXPECT_EQ(s.commands[4].point, (platform::Vector2{540.5f, 960}));
  EXPECT_EQ(s.commands[5].kind, TapCommand::Kind::Enter);
  EXPECT_EQ(s.commands[6].kind, TapCommand::Kind::Detonate);
  EXPECT_EQ(s.commands[6].point, (platform::Vector2{100, 1500}));
  EXPECT_EQ(s.commands[7].kind, TapCommand::Kind::Key);
  EXPECT_EQ(s.commands[7].key, platform::Key::Escape);
  EXPECT_EQ(s.commands[8].key, platform::Key::Digit7);
  EXPECT_EQ(s.commands[9].kind, TapCommand::Kind::Unfocus);
  EXPECT_EQ(s.commands[10].kind, TapCommand::Kind::Hover);
  EXPECT_EQ(s.commands[10].point, (platform::Vector2{12, 34}));
}

struct BadLine {
  const char* name;
  const char* text;
  const char* message;  // must appear in the error, after "taps.txt:2: "
};
using testing_support::PrintTo;

class TapScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(TapScriptErrors, NameTheFileAndLine) {
  const auto s = ParseTapScript(std::string("10 1\n") + GetParam().text + "\n", "taps.txt");
  EXPECT_TRUE(s.commands.empty());
  // Searching backwards from position 0 can match only there, so this tests that the error starts
  // with the file and line.
  EXPECT_EQ(s.error.rfind("taps.txt:2: ", 0), 0u) << s.error;
  EXPECT_NE(s.error.find(GetParam().message), std::string::npos) << s.error;
}

// A negative column is expected to fail as an unknown command, not as a bad number. Unprintable
// bytes must come back as escapes, so byte 0x1B appears in the message as the four characters
// \x1B.
INSTANTIATE_TEST_SUITE_P(
    Lines, TapScriptErrors,
    ::testing::Values(BadLine{"NotAFrame", "x 1", "frame"},
                      BadLine{"NegativeFrame", "-5 1", "frame"},
                      BadLine{"NothingAfterTheFrame", "12", "must follow"},
                      BadLine{"UnknownWord", "12 jump", "unknown command \"jump\""},
                      BadLine{"NegativeColumn", "12 -1", "unknown command"},
                      BadLine{"ExtraAfterColumn", "12 3 4", "nothing may follow"},
                      BadLine{"ExtraAfterNext", "12 next now", "nothing may follow"},
                      BadLine{"ExtraAfterEnter", "12 enter 2", "nothing may follow"},
                      BadLine{"TapWithOneNumber", "12 tap 3", "two numbers"},
                      BadLine{"UnknownKey", "12 key f1", "key needs one of escape"},
                      BadLine{"KeyWithoutAName", "12 key", "key needs one of escape"},
                      BadLine{"NoDigitZero", "12 key 0", "key needs one of escape"},
                      BadLine{"ExtraAfterUnfocus", "12 unfocus now", "nothing may follow"},
                      BadLine{"HoverWithOneNumber", "12 hover 3", "two numbers"},
                      BadLine{"TapWithWords", "12 tap a b", "two numbers"},
                      BadLine{"DetonateWithOneNumber", "12 detonate 3", "two numbers"},
                      BadLine{"TapOffEveryScreen", "12 tap 540 99999", "0 to 16384"},
                      BadLine{"TapAtNotANumber", "12 tap nan 960", "0 to 16384"},
                      // A release one frame after the last frame there is would overflow.
                      BadLine{"FramePastAnyRun", "9223372036854775807 tap 1 1", "frame"},
                      BadLine{"DamagedBytes", "12 \x1b[2J\xff", "\"\\x1B[2J\\xFF\""}),
    [](const auto& test) { return std::string(test.param.name); });

// The result holds indexes into the commands, which stay in file order themselves. Frames 50, 10,
// 50, 10, 30 give 1 and 3 for frame 10, then 4 for frame 30, then 0 and 2 for frame 50. A sort
// that did not keep equal frames in order could swap 1 with 3.
TEST(TapScript, CommandsGoInFrameOrderAndFileOrderWithinAFrame) {
  const auto s = ParseTapScript("50 1\n10 next\n50 2\n10 3\n30 restart\n", "taps.txt");
  ASSERT_EQ(s.error, "");
  EXPECT_EQ(app::CommandsByFrame(s), (std::vector<std::size_t>{1, 3, 4, 0, 2}));
}

// A file that cannot be opened is reported through the same error text as a bad line, not by an
// exception.
TEST(TapScript, AMissingFileIsNamed) {
  const auto s = app::LoadTapScript("/nonexistent/taps.txt");
  EXPECT_NE(s.error.find("/nonexistent/taps.txt"), std::string::npos);
}

}  // namespace
