#pragma once

#include <string>

#include "platform/storage/database.h"
#include "platform/storage/setting_map.h"
#include "platform/storage/settings.h"
#include "platform/storage/statement.h"

namespace platform {

// Settings kept in the save file's `settings` table. The whole table is read into memory once,
// so reads never touch SQL; each write updates memory and queues an upsert in the frame's
// transaction, which CommitFrame commits. When saving fails (full disk, I/O error) memory stays
// right and the whole table is rewritten from memory at each frame's end until a save succeeds.
class SqliteSettings final : public Settings {
 public:
  /// Where changes go: into the file, or (for a run that must leave the stored settings as they
  /// are, or one on a read-only file) into memory alone.
  enum class Changes { kSaved, kInMemory };

  /// Loads every stored setting. Does not own `database`, which must outlive this object.
  explicit SqliteSettings(Database& database, Changes changes = Changes::kSaved);

  /// See Settings::GetInt; served from memory.
  int GetInt(const std::string& key) const override;
  /// See Settings::GetFloat; served from memory.
  float GetFloat(const std::string& key) const override;
  /// See Settings::SetInt; durable after the next CommitFrame. Rewriting the same value is free.
  void SetInt(const std::string& key, int value) override;
  /// See Settings::SetFloat; durable after the next CommitFrame. Rewriting the same value is free.
  void SetFloat(const std::string& key, float value) override;
  /// See Settings::HasKey; served from memory.
  bool HasKey(const std::string& key) const override;
  /// See Settings::Keys.
  std::vector<std::string> Keys() const override;
  /// See Settings::DeleteAll; durable after the next CommitFrame.
  void DeleteAll() override;
  /// See Settings::UnreadSettings; as found when this object loaded the table.
  std::vector<UnreadSetting> UnreadSettings() const override { return unread_; }
  /// Commits the frame's transaction, which also carries other services' writes to the file.
  void CommitFrame() override;
  /// Commits, then checkpoints the file (milliseconds; see Database::Checkpoint).
  void Checkpoint() override;

 private:
  void Save(const std::string& key, const SettingValue& value);
  bool Rewrite();

  Database& database_;
  SettingMap values_;
  std::vector<UnreadSetting> unread_;
  Statement upsert_;
  Statement clear_;
  // The file no longer matches memory; rewrite the table at the end of each frame until it does.
  bool resync_ = false;
  // Changes stay in memory: asked for, or the table could not be read, so memory does not hold
  // everything stored and the file is left alone rather than overwrite what we never saw.
  bool detached_ = false;
};

}  // namespace platform
