#pragma once

#include <cstddef>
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

/// "<name>: <field>: <what>", with the file's text made safe to print.
std::string DescribeRefusal(const std::string& name, const JsonRefusal& refusal);

/// A JSON value as a message names it: "the number 3", "the text \"RED\"", "a list", ...
std::string DescribeJsonValue(const nlohmann::json& value);

/// The largest data file read: the shipped ones are a few kilobytes.
inline constexpr std::size_t kMaxJsonFileBytes = 1 << 20;

/// Parses the text of the data file `name`. On failure returns false with one line naming it:
/// "<name>: line N: malformed JSON (<what the parser says>)", for a number no double holds
/// "<name>: line N: a number too large to hold (1e400)", for a NUL byte anywhere
/// "<name>: line N: a NUL byte ...", and for a key given twice in one object
/// "<name>: <field>: given twice ...". Never throws.
bool ParseJsonText(const std::string& text, const std::string& name, nlohmann::json* root,
                   std::string* error);

/// Reads and parses a JSON file, which must be a regular file of at most kMaxJsonFileBytes. On
/// failure returns false with one line naming the file: "<file>: not a regular file",
/// "<file>: cannot be read (...)", or what ParseJsonText says.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json* root, std::string* error);

}  // namespace content
