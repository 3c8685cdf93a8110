#include "content/json_file.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/core/file_read.h"
#include "platform/core/printable.h"

namespace content {

namespace {

std::string LineAt(const std::string& text, std::size_t byte) {
  const std::size_t end = std::min<std::size_t>(byte == 0 ? 0 : byte - 1, text.size());
  return "line " +
         std::to_string(
             1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

// "line 3: malformed JSON (<what the parser says>)", from the parser's byte offset.
std::string DescribeParseError(const nlohmann::json::parse_error& error, const std::string& text) {
  std::string detail = error.what();
  // Drop the library's "[json.exception...] parse error at line L, column C: " prefix.
  if (const auto column = detail.find("column"); column != std::string::npos) {
    if (const auto colon = detail.find(": ", column); colon != std::string::npos) {
      detail = detail.substr(colon + 2);
    }
  }
  // The parser quotes the bytes it stopped at, and a damaged file's bytes may be anything.
  return LineAt(text, error.byte) + ": malformed JSON (" + platform::Printable(detail) + ")";
}

// The parser reports a number beyond a double only by its text, "number overflow parsing
// '1e400'", not by its place; the first such number in the text is where it stopped.
std::string DescribeOverflow(const nlohmann::json::out_of_range& error, const std::string& text) {
  std::string number;
  const std::string detail = error.what();
  if (const auto open = detail.find('\''); open != std::string::npos) {
    if (const auto close = detail.find('\'', open + 1); close != std::string::npos) {
      number = detail.substr(open + 1, close - open - 1);
    }
  }
  const std::size_t at = number.empty() ? std::string::npos : text.find(number);
  return (at == std::string::npos ? std::string() : LineAt(text, at + 1) + ": ") +
         "a number too large to hold (" + platform::Printable(number) + ")";
}

// Refuses a key given twice in one object. The parser alone keeps the last of the two, so a
// file that says `"row": 7` and later `"row": 9` would be read as 9 with nothing said; the
// path is tracked through the parse so the refusal names the field as the loaders do.
class DuplicateKeyCheck {
 public:
  bool operator()(int /*depth*/, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        frames_.push_back({event == Event::object_start, ChildPath(), {}, {}, 0});
        break;
      case Event::key: {
        Frame& object = frames_.back();
        object.key = parsed.get<std::string>();
        if (!object.keys.insert(object.key).second) {
          throw JsonRefusal{ChildPath(), "given twice in one object; a field is given once"};
        }
        break;
      }
      case Event::object_end:
      case Event::array_end:
        frames_.pop_back();
        EndValue();
        break;
      case Event::value:
        EndValue();
        break;
    }
    return true;
  }

 private:
  struct Frame {
    bool object;
    std::string path;
    std::set<std::string, std::less<>> keys;  // an object's keys so far
    std::string key;                          // an object's latest key
    std::size_t index;                        // a list's next element
  };

  // The path of the value that comes next: "goals[1]", "themePresets.RED", "row".
  std::string ChildPath() const {
    if (frames_.empty()) return {};
    const Frame& parent = frames_.back();
    if (!parent.object) return parent.path + "[" + std::to_string(parent.index) + "]";
    return parent.path.empty() ? parent.key : parent.path + "." + parent.key;
  }

  void EndValue() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
  }

  std::vector<Frame> frames_;
};

}  // namespace

std::string DescribeRefusal(const std::string& name, const JsonRefusal& refusal) {
  // Field names come from the file, and may hold anything a JSON string can.
  return name + ": " + platform::Printable(refusal.field) + ": " +
         platform::Printable(refusal.what);
}

std::string DescribeJsonValue(const nlohmann::json& value) {
  using nlohmann::json;
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case json::value_t::string:
      return "the text " + value.dump();
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "the number " + value.dump();
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return "a binary value";
  }
}

bool ParseJsonText(const std::string& text, const std::string& name, nlohmann::json* root,
                   std::string* error) {
  // The parser takes a NUL byte for the end of the text and accepts whatever follows it; no
  // JSON text holds one (inside a string it must be written \u0000), so one is damage.
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
    *error = name + ": " + LineAt(text, nul + 1) +
             ": a NUL byte, which no JSON text holds (a damaged or binary file)";
    return false;
  }
  try {
    *root = nlohmann::json::parse(text, DuplicateKeyCheck());
  } catch (const JsonRefusal& refusal) {
    *error = DescribeRefusal(name, refusal);
    return false;
  } catch (const nlohmann::json::parse_error& parseError) {
    *error = name + ": " + DescribeParseError(parseError, text);
    return false;
  } catch (const nlohmann::json::out_of_range& overflow) {
    *error = name + ": " + DescribeOverflow(overflow, text);
    return false;
  } catch (const nlohmann::json::exception& other) {
    *error = name + ": malformed JSON (" + platform::Printable(other.what()) + ")";
    return false;
  }
  return true;
}

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json* root, std::string* error) {
  const std::string name = platform::Printable(file.string());
  std::string text;
  if (std::string why; !platform::ReadRegularFile(file, kMaxJsonFileBytes, &text, &why)) {
    *error = name + ": " + why;
    return false;
  }
  return ParseJsonText(text, name, root, error);
}

}  // namespace content
