#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace platform {

// One prepared SQL statement, compiled once and run many times (the per-frame write path cannot
// afford to parse SQL). Made by Database::Prepare; destroy it before its Database.
class Statement {
 public:
  /// An empty statement: every run fails harmlessly, so a failed Prepare never crashes later.
  Statement() = default;
  /// Takes ownership of `statement` (may be null) and finalizes it on destruction.
  explicit Statement(sqlite3_stmt* statement);
  /// Finalizes the statement.
  ~Statement();
  /// Takes over `other`'s statement, leaving `other` empty.
  Statement(Statement&& other) noexcept;
  /// Finalizes the current statement and takes over `other`'s.
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  /// True when the statement compiled.
  bool valid() const { return statement_ != nullptr; }
  /// Binds parameter `index` (1-based, as in "?1") to an integer.
  void BindInt(int index, int64_t value);
  /// Binds parameter `index` (1-based) to a double; SQLite stores NaN as NULL.
  void BindDouble(int index, double value);
  /// Binds parameter `index` (1-based) to text; the characters are copied, so `text` may die.
  void BindText(int index, std::string_view text);

  /// Moves to the next result row: true while one is ready; false at the end or on an error.
  bool Step();
  /// Runs a statement without results to completion and rewinds it; false on an error.
  bool Run();
  /// Rewinds so the statement can run again; bindings are kept.
  void Reset();
  /// True when the last Step or Run hit an error rather than the end.
  bool failed() const { return !error_.empty(); }
  /// SQLite's message for the last error; empty when none.
  const std::string& error() const { return error_; }

  /// Column `column` (0-based) of the current row as an integer.
  int64_t ColumnInt(int column) const;
  /// Column `column` (0-based) of the current row as a double.
  double ColumnDouble(int column) const;
  /// Column `column` (0-based) of the current row as text; valid until the next Step or Reset.
  std::string_view ColumnText(int column) const;
  /// True when column `column` (0-based) of the current row is NULL.
  bool ColumnIsNull(int column) const;
  /// What column `column` (0-based) of the current row holds, before any conversion.
  enum class Holds : std::uint8_t { Integer, Real, Text, Blob, Null };
  Holds ColumnHolds(int column) const;
  /// The size in bytes of column `column` (0-based) as text or a blob.
  int ColumnBytes(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
  std::string error_;
};

}  // namespace platform
