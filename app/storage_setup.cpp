#include "app/storage_setup.h"

#include <unistd.h>

#include <system_error>

#include "platform/analytics/memory_analytics.h"
#include "platform/analytics/outbox_analytics.h"
#include "platform/core/printable.h"
#include "platform/storage/memory_settings.h"
#include "platform/storage/sqlite_settings.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using platform::Database;
using platform::SqliteSettings;

constexpr const char* kFileName = "settings.db";

// A missing folder or file is one we will make, so only one that is there can refuse writes.
// access() answers for this process's user, where the permission bits alone would not (root
// writes anywhere, except on a read-only mount, which access() also reports).
bool Refuses(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error) && ::access(path.c_str(), W_OK) != 0;
}

// The settings and the outbox over an open database, as `keeps` allows.
void Attach(Storage& s, Keeps keeps) {
  s.settings = std::make_unique<SqliteSettings>(
      *s.database, keeps == Keeps::kEverything ? SqliteSettings::Changes::kSaved
                                               : SqliteSettings::Changes::kInMemory);
  s.analytics = std::make_unique<platform::OutboxAnalytics>(*s.database);
}

}  // namespace

Storage OpenStorage(const fs::path& dir, std::ostream& err, Keeps keeps) {
  const fs::path file = dir / kFileName;
  const bool folderRefuses = Refuses(dir);
  Storage s;
  // A folder that takes no writes cannot take the lock file either; nor could a second copy of
  // the game save there, so there is nothing to keep it from.
  if (!folderRefuses) {
    platform::FolderLock::Outcome outcome = platform::FolderLock::Outcome::kFailed;
    std::string why;
    s.lock = platform::FolderLock::Take(dir, &outcome, &why);
    if (outcome == platform::FolderLock::Outcome::kHeldByAnother) {
      Storage busy;
      busy.folderInUse = true;
      return busy;
    }
    if (!s.lock) {
      // Unlocked, a second copy could not be kept from overwriting this one's saves.
      err << "pomelo: cannot lock the data folder " << platform::Printable(dir.string()) << " ("
          << platform::Printable(why) << "); playing on without saving progress\n";
      return ThrowawayStorage();
    }
  }

  // What a read-only folder or file holds is still the player's: play from it rather than from
  // the first level, and keep the run's changes and reports in memory.
  const bool readOnly = folderRefuses || Refuses(file);
  s.database = Database::Open(
      file, err, readOnly ? Database::Access::kReadOnly : Database::Access::kReadWrite);
  if (!s.database) {
    err << "pomelo: playing on without saving progress\n";
    Storage memory = ThrowawayStorage();
    memory.lock = std::move(s.lock);
    return memory;
  }
  if (s.database->readOnly()) {
    err << "pomelo: the data folder " << platform::Printable(dir.string())
        << " is read-only: playing from its stored progress without saving\n";
    s.settings = std::make_unique<SqliteSettings>(*s.database, SqliteSettings::Changes::kInMemory);
    s.analytics = std::make_unique<platform::MemoryAnalytics>();
    return s;
  }
  // A damaged read-only file that could be moved aside was replaced by a fresh one we can write.
  Attach(s, keeps);
  return s;
}

std::string FolderInUseMessage(const fs::path& dir) {
  return "Pomelo is already running with the data folder " + platform::Printable(dir.string()) +
         "; close it first, or give this one another folder with --data-dir";
}

Storage ThrowawayStorage() {
  Storage s;
  s.settings = std::make_unique<platform::MemorySettings>();
  s.analytics = std::make_unique<platform::MemoryAnalytics>();
  return s;
}

}  // namespace app
