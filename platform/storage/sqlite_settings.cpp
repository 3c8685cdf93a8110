#include "platform/storage/sqlite_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

#include "platform/storage/schema.h"

namespace platform {
namespace {

constexpr const char* kIntKind = "int";
constexpr const char* kFloatKind = "float";

}  // namespace

SqliteSettings::SqliteSettings(Database& database, Changes changes)
    : database_(database),
      upsert_(database.Prepare(kUpsertSetting)),
      clear_(database.Prepare("DELETE FROM settings")),
      detached_(changes == Changes::kInMemory) {
  Statement load = database.Prepare("SELECT key, kind, value FROM settings");
  while (load.Step()) {
    std::string key(load.ColumnText(0));
    std::string_view kind = load.ColumnText(1);
    // The file may have been written by anything: numbers past an int or a float are brought
    // to the nearest one, never wrapped round or converted out of range.
    if (kind == kIntKind) {
      values_[std::move(key)] = static_cast<int>(std::clamp<std::int64_t>(
          load.ColumnInt(2), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    } else if (kind == kFloatKind) {
      // SQLite cannot hold NaN and stores NULL instead; give the NaN back.
      constexpr double kMost = std::numeric_limits<float>::max();
      const double stored = load.ColumnDouble(2);
      values_[std::move(key)] = load.ColumnIsNull(2) ? std::numeric_limits<float>::quiet_NaN()
                                : std::isinf(stored)
                                    ? static_cast<float>(stored)
                                    : static_cast<float>(std::clamp(stored, -kMost, kMost));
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
