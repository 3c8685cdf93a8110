#include "platform/storage/sqlite_settings.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <variant>

#include "platform/core/printable.h"
#include "platform/storage/schema.h"

namespace platform {
namespace {

constexpr const char* kIntKind = "int";
constexpr const char* kFloatKind = "float";
// A text longer than this is shown cut short: the line names it, it need not hold it.
constexpr std::size_t kShownTextLength = 40;

std::string RealText(double value) {
  std::ostringstream out;
  out << value;
  return "the real number " + out.str();
}

// The stored row's value as an int or a float of its kind; none, with what was found in
// `found`, when it is no value of that kind. The file may have been written by anything:
// a number is never wrapped round or converted out of range.
std::optional<SettingValue> ReadValue(const Statement& row, bool isInt, std::string* found) {
  using Holds = Statement::Holds;
  const Holds holds = row.ColumnHolds(2);
  if (holds == Holds::Text) {
    const std::string_view text = row.ColumnText(2);
    *found = "the text '" + Printable(text.substr(0, kShownTextLength)) +
             (text.size() > kShownTextLength ? "...'" : "'");
    return std::nullopt;
  }
  if (holds == Holds::Blob) {
    const int bytes = row.ColumnBytes(2);
    *found = "a blob of " + std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    return std::nullopt;
  }
  if (isInt) {
    if (holds == Holds::Integer) {
      const std::int64_t stored = row.ColumnInt(2);
      if (stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max())
        return static_cast<int>(stored);
      *found = "the integer " + std::to_string(stored);
    } else {
      *found = holds == Holds::Null ? "NULL" : RealText(row.ColumnDouble(2));
    }
    return std::nullopt;
  }
  // SQLite cannot hold NaN and stores NULL instead; give the NaN back.
  if (holds == Holds::Null) return std::numeric_limits<float>::quiet_NaN();
  const double stored = row.ColumnDouble(2);
  constexpr double kMost = std::numeric_limits<float>::max();
  if (std::isfinite(stored) && std::abs(stored) > kMost) {
    *found = RealText(stored);
    return std::nullopt;
  }
  return static_cast<float>(stored);
}

}  // namespace

SqliteSettings::SqliteSettings(Database& database, Changes changes)
    : database_(database),
      upsert_(database.Prepare(kUpsertSetting)),
      clear_(database.Prepare("DELETE FROM settings")),
      detached_(changes == Changes::kInMemory) {
  Statement load = database.Prepare("SELECT key, kind, value FROM settings");
  while (load.Step()) {
    std::string key(load.ColumnText(0));
    const std::string_view kind = load.ColumnText(1);
    if (kind != kIntKind && kind != kFloatKind) continue;
    std::string found;
    if (auto value = ReadValue(load, kind == kIntKind, &found)) {
      values_[std::move(key)] = *value;
    } else {
      unread_.push_back({std::move(key), std::string(kind), std::move(found)});
    }
  }
  if (load.failed() || !load.valid() || (!detached_ && (!upsert_.valid() || !clear_.valid()))) {
    detached_ = true;
    database.Report("cannot read settings (" + load.error() +
                    "); changes this session stay in memory only");
  }
}

int SqliteSettings::GetInt(const std::string& key) const { return ReadSetting<int>(values_, key); }

float SqliteSettings::GetFloat(const std::string& key) const {
  return ReadSetting<float>(values_, key);
}

void SqliteSettings::SetInt(const std::string& key, int value) {
  if (WriteSetting(values_, key, value)) Save(key, value);
}

void SqliteSettings::SetFloat(const std::string& key, float value) {
  if (WriteSetting(values_, key, value)) Save(key, value);
}

bool SqliteSettings::HasKey(const std::string& key) const { return values_.contains(key); }

std::vector<std::string> SqliteSettings::Keys() const { return KeysOf(values_); }

void SqliteSettings::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  if (detached_ || resync_) return;
  if (!database_.Write(clear_)) resync_ = true;
}

void SqliteSettings::CommitFrame() {
  // A half-done rewrite must never be committed: it would leave the file with fewer settings
  // than it had. Drop the whole frame instead and try again next frame.
  if (resync_ && !detached_ && !Rewrite()) database_.Rollback();
  resync_ = !database_.Commit() && !detached_;
}

void SqliteSettings::Checkpoint() {
  CommitFrame();
  database_.Checkpoint();
}

void SqliteSettings::Save(const std::string& key, const SettingValue& value) {
  // While a rewrite is pending it will carry this value too.
  if (detached_ || resync_) return;
  upsert_.BindText(1, key);
  if (const int* number = std::get_if<int>(&value)) {
    upsert_.BindText(2, kIntKind);
    upsert_.BindInt(3, *number);
  } else {
    upsert_.BindText(2, kFloatKind);
    upsert_.BindDouble(3, std::get<float>(value));
  }
  if (!database_.Write(upsert_)) resync_ = true;
}

bool SqliteSettings::Rewrite() {
  if (!database_.Write(clear_)) return false;
  resync_ = false;  // lets Save write again
  for (const auto& [key, value] : values_) {
    Save(key, value);
    if (resync_) return false;
  }
  return true;
}

}  // namespace platform
