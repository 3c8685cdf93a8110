/*
 * Wraps a prepared SQLite statement as a move-only owner. Values are bound first, then Step walks
 * the rows while the Column calls read the current one, or Run drives the statement to its end and
 * rewinds it. Step is where failures are recorded, in error_, which both failed() and Run consult.
 */
#include "platform/storage/statement.h"

#include <sqlite3.h>

#include <utility>

namespace platform {

Statement::Statement(sqlite3_stmt* statement) : statement_(statement) {}

// Finalizing null is a no-op in SQLite, so empty and moved-from statements need no check.
Statement::~Statement() { sqlite3_finalize(statement_); }

Statement::Statement(Statement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), error_(std::move(other.error_)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  // Without this check a self-move would finalize the handle and then keep it.
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
    error_ = std::move(other.error_);
  }
  return *this;
}

void Statement::BindInt(int index, int64_t value) { sqlite3_bind_int64(statement_, index, value); }

void Statement::BindDouble(int index, double value) {
  sqlite3_bind_double(statement_, index, value);
}

void Statement::BindText(int index, std::string_view text) {
  sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

bool Statement::Step() {
  // Cleared first, so false with an empty error_ means the rows simply ran out.
  error_.clear();
  if (statement_ == nullptr) {
    error_ = "the statement did not compile";
    return false;
  }
  int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    // Read the message now: the connection's message changes with the next call.
    const char* message = sqlite3_errmsg(sqlite3_db_handle(statement_));
    error_ = message ? message : sqlite3_errstr(rc);
  }
  return false;
}

bool Statement::Run() {
  // Any rows are stepped over and discarded.
  while (Step()) {
  }
  bool ok = !failed();
  // The reset's own result can be ignored because Step has already stored the error.
  sqlite3_reset(statement_);
  return ok;
}

void Statement::Reset() { sqlite3_reset(statement_); }

int64_t Statement::ColumnInt(int column) const { return sqlite3_column_int64(statement_, column); }

double Statement::ColumnDouble(int column) const {
  return sqlite3_column_double(statement_, column);
}

std::string_view Statement::ColumnText(int column) const {
  // Fetch the text before its length: this call may convert the value, and the byte count must
  // describe the converted text.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  // SQL NULL comes back as an empty view, just like empty text; ColumnIsNull tells them apart.
  if (text == nullptr) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(statement_, column))};
}

bool Statement::ColumnIsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

Statement::Holds Statement::ColumnHolds(int column) const {
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
      return Holds::Integer;
    case SQLITE_FLOAT:
      return Holds::Real;
    case SQLITE_TEXT:
      return Holds::Text;
    case SQLITE_BLOB:
      return Holds::Blob;
    default:
      return Holds::Null;
  }
}

int Statement::ColumnBytes(int column) const { return sqlite3_column_bytes(statement_, column); }

}  // namespace platform
