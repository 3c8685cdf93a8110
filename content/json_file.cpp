#include "content/json_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace content {

namespace {

// "line 3: malformed JSON (<what the parser says>)", from the parser's byte offset.
std::string DescribeParseError(const nlohmann::json::parse_error& error, const std::string& text) {
  const std::size_t end = std::min<std::size_t>(error.byte == 0 ? 0 : error.byte - 1, text.size());
  const auto line =
      1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
  std::string detail = error.what();
  // Drop the library's "[json.exception...] parse error at line L, column C: " prefix.
  if (const auto column = detail.find("column"); column != std::string::npos) {
    if (const auto colon = detail.find(": ", column); colon != std::string::npos) {
      detail = detail.substr(colon + 2);
    }
  }
  return "line " + std::to_string(line) + ": malformed JSON (" + detail + ")";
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

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json* root, std::string* error) {
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = name + ": cannot be read";
    return false;
  }
  const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    *error = name + ": cannot be read";
    return false;
  }
  try {
    *root = nlohmann::json::parse(content);
  } catch (const nlohmann::json::parse_error& parseError) {
    *error = name + ": " + DescribeParseError(parseError, content);
    return false;
  }
  return true;
}

}  // namespace content
