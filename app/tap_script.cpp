#include "app/tap_script.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace app {

namespace {

template <typename T>
bool ParseNumber(const std::string& word, T* out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, *out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

TapScript ParseTapScript(const std::string& text, const std::string& sourceName) {
  TapScript script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) continue;
    auto fail = [&](const std::string& what) {
      script.commands.clear();
      std::ostringstream message;
      message << sourceName << ':' << number << ": " << what;
      script.error = message.str();
      return script;
    };
    TapCommand c;
    c.line = number;
    if (!ParseNumber(words[0], &c.frame) || c.frame < 0) {
      return fail("the frame must be a whole number of 0 or more, not \"" + words[0] + "\"");
    }
    if (words.size() == 1) {
      return fail("a column, next, restart, enter, tap X Y or detonate X Y must follow the frame");
    }
    const std::string& verb = words[1];
    if (verb == "next" || verb == "restart" || verb == "enter") {
      if (words.size() != 2) return fail("nothing may follow " + verb);
      c.kind = verb == "next"      ? TapCommand::Kind::Next
               : verb == "restart" ? TapCommand::Kind::Restart
                                   : TapCommand::Kind::Enter;
    } else if (verb == "tap" || verb == "detonate") {
      if (words.size() != 4 || !ParseNumber(words[2], &c.point.x) ||
          !ParseNumber(words[3], &c.point.y)) {
        return fail(verb + " needs two numbers, X and Y in screen pixels");
      }
      c.kind = verb == "tap" ? TapCommand::Kind::Point : TapCommand::Kind::Detonate;
    } else {
      if (!ParseNumber(verb, &c.column) || c.column < 0) {
        return fail("unknown command \"" + verb +
                    "\" (a column number, next, restart, enter, tap or detonate)");
      }
      if (words.size() != 2) return fail("nothing may follow the column");
      c.kind = TapCommand::Kind::Column;
    }
    script.commands.push_back(c);
  }
  return script;
}

TapScript LoadTapScript(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    TapScript script;
    script.error = file.string() + ": cannot read the tap script";
    return script;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseTapScript(text.str(), file.string());
}

}  // namespace app
