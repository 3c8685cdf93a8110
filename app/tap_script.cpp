/*
 * Turns the text of a tap script into a list of typed commands, each tied to a frame number.
 * Loading reads the file under a size limit and hands its text to the parser, which splits each
 * line into words, checks them and appends one command. Failures come back in the script's error
 * string rather than as exceptions, so a caller looks at that before using the commands. Playback
 * order is worked out separately, as indices that leave the parsed list in file order.
 */
#include "app/tap_script.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/core/compat_charconv.h"
#include "platform/core/file_read.h"
#include "platform/core/printable.h"

namespace app {

namespace {

// Succeeds only when the whole word is the number: "12x" stops at the x and fails, though `out`
// then already holds 12. A value too large for T fails as well.
template <typename T>
bool ParseNumber(const std::string& word, T* out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, *out);
  return ec == std::errc() && ptr == end;
}

// Far past any run (a frame a 60th of a second: about 500 years), and far from the end of the
// frame counter, where a tap's release in the next frame would overflow.
constexpr long long kMaxFrame = 1'000'000'000'000LL;
// The largest headless screen, in pixels.
constexpr float kMaxPixel = 16384;

// The keys a script may press by name.
constexpr std::pair<std::string_view, platform::Key> kKeyNames[] = {
    {"escape", platform::Key::Escape}, {"space", platform::Key::Space},
    {"left", platform::Key::Left},     {"right", platform::Key::Right},
    {"up", platform::Key::Up},         {"down", platform::Key::Down},
    {"m", platform::Key::M},           {"plus", platform::Key::Plus},
    {"minus", platform::Key::Minus},   {"1", platform::Key::Digit1},
    {"2", platform::Key::Digit2},      {"3", platform::Key::Digit3},
    {"4", platform::Key::Digit4},      {"5", platform::Key::Digit5},
    {"6", platform::Key::Digit6},      {"7", platform::Key::Digit7},
    {"8", platform::Key::Digit8},      {"9", platform::Key::Digit9},
};

}  // namespace

TapScript ParseTapScript(const std::string& text, const std::string& sourceName) {
  TapScript script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Cut before the split, so "30 2 # left" reads as "30 2" and a line holding only a comment is
    // skipped like a blank one, yet still counted in `number`.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::vector<std::string> words;
    // Splitting on whitespace also drops the carriage return that getline leaves on a CRLF line.
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) continue;
    // One bad line voids the script: the commands read before it are cleared, so a script with an
    // error never carries half a run.
    auto fail = [&](const std::string& what) {
      script.commands.clear();
      std::ostringstream message;
      message << sourceName << ':' << number << ": " << what;
      script.error = message.str();
      return script;
    };
    TapCommand c;
    c.line = number;
    if (!ParseNumber(words[0], &c.frame) || c.frame < 0 || c.frame > kMaxFrame) {
      return fail("the frame must be a whole number from 0 to " + std::to_string(kMaxFrame) +
                  ", not \"" + platform::Printable(words[0]) + "\"");
    }
    if (words.size() == 1) {
      return fail(
          "a column, next, restart, enter, tap X Y, detonate X Y, key NAME, unfocus or hover X Y "
          "must follow the frame");
    }
    const std::string& verb = words[1];
    if (verb == "next" || verb == "restart" || verb == "enter" || verb == "unfocus") {
      if (words.size() != 2) return fail("nothing may follow " + verb);
      c.kind = verb == "next"      ? TapCommand::Kind::Next
               : verb == "restart" ? TapCommand::Kind::Restart
               : verb == "enter"   ? TapCommand::Kind::Enter
                                   : TapCommand::Kind::Unfocus;
    } else if (verb == "key") {
      // A missing or extra word gives the same end iterator as an unknown name, so one message
      // serves both.
      const auto* named = words.size() == 3
                              ? std::find_if(std::begin(kKeyNames), std::end(kKeyNames),
                                             [&](const auto& k) { return k.first == words[2]; })
                              : std::end(kKeyNames);
      if (named == std::end(kKeyNames)) {
        return fail(
            "key needs one of escape, space, left, right, up, down, m, plus, minus or 1 to 9");
      }
      c.kind = TapCommand::Kind::Key;
      c.key = named->second;
    } else if (verb == "tap" || verb == "detonate" || verb == "hover") {
      // from_chars also reads "nan" and "inf" as floats, so a word that parses may still be no
      // point on a screen.
      const auto pixel = [](float v) { return std::isfinite(v) && v >= 0 && v <= kMaxPixel; };
      if (words.size() != 4 || !ParseNumber(words[2], &c.point.x) ||
          !ParseNumber(words[3], &c.point.y) || !pixel(c.point.x) || !pixel(c.point.y)) {
        return fail(verb + " needs two numbers, X and Y in screen pixels from 0 to 16384");
      }
      c.kind = verb == "tap"     ? TapCommand::Kind::Point
               : verb == "hover" ? TapCommand::Kind::Hover
                                 : TapCommand::Kind::Detonate;
    } else {
      // Any other verb has to be a column. Only negatives are refused here, since the parser knows
      // no board width.
      if (!ParseNumber(verb, &c.column) || c.column < 0) {
        return fail("unknown command \"" + platform::Printable(verb) +
                    "\" (a column number, next, restart, enter, tap, detonate, key, unfocus or "
                    "hover)");
      }
      if (words.size() != 2) return fail("nothing may follow the column");
      c.kind = TapCommand::Kind::Column;
    }
    script.commands.push_back(c);
  }
  return script;
}

TapScript LoadTapScript(const std::filesystem::path& file) {
  const std::string name = platform::Printable(file.string());
  std::string text;
  if (std::string why; !platform::ReadRegularFile(file, kMaxTapScriptBytes, &text, &why)) {
    TapScript script;
    script.error = name + ": cannot read the tap script: " + why;
    return script;
  }
  return ParseTapScript(text, name);
}

std::vector<std::size_t> CommandsByFrame(const TapScript& script) {
  std::vector<std::size_t> order(script.commands.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stable, because commands sharing a frame must keep their file order: frames 30, 10, 30 give
  // the indices 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return script.commands[a].frame < script.commands[b].frame;
  });
  return order;
}

}  // namespace app
