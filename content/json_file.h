#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace content {

/// A fault in one field of a data file: thrown by the loaders' readers and turned into the
/// one message "<file>: <field>: <what>".
struct JsonRefusal {
  std::string field;
  std::string what;
};

/// A JSON value as a message names it: "the number 3", "the text \"RED\"", "a list", ...
std::string DescribeJsonValue(const nlohmann::json& value);

/// Reads and parses a JSON file. On failure returns false with a message naming the file:
/// "<file>: cannot be read" or "<file>: line N: malformed JSON (<what the parser says>)".
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json* root, std::string* error);

}  // namespace content
