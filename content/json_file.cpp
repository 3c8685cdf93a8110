#include "content/json_file.h"

#include <algorithm>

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

}  // namespace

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
  try {
    *root = nlohmann::json::parse(text);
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
