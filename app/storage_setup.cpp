/*
 * Decides where a run keeps its settings and analytics: in a locked folder's database, or in
 * memory when the lock or the database can't be had. The lock is taken before the database is
 * opened, and a folder held by another copy yields a Storage without settings, so callers must
 * test folderInUse before using them.
 */
#include "app/storage_setup.h"

#include "platform/analytics/memory_analytics.h"
#include "platform/analytics/outbox_analytics.h"
#include "platform/core/printable.h"
#include "platform/storage/memory_settings.h"
#include "platform/storage/sqlite_settings.h"

namespace app {

Storage OpenStorage(const std::filesystem::path& dir, std::ostream& err) {
  platform::FolderLock::Outcome outcome = platform::FolderLock::Outcome::kFailed;
  std::string why;
  std::unique_ptr<platform::FolderLock> lock = platform::FolderLock::Take(dir, &outcome, &why);
  if (outcome == platform::FolderLock::Outcome::kHeldByAnother) {
    Storage busy;
    busy.folderInUse = true;
    return busy;
  }
  if (!lock) {
    // Unlocked, a second copy could not be kept from overwriting this one's saves.
    err << "pomelo: cannot lock the data folder " << platform::Printable(dir.string()) << " ("
        << platform::Printable(why) << "); playing on without saving progress\n";
    return ThrowawayStorage();
  }
  Storage s;
  s.lock = std::move(lock);
  s.database = platform::Database::Open(dir / "settings.db", err);
  if (s.database) {
    // Both stores refer to the database, so it must be in place first; moving the Storage leaves
    // the database object where it is.
    s.settings = std::make_unique<platform::SqliteSettings>(*s.database);
    s.analytics = std::make_unique<platform::OutboxAnalytics>(*s.database);
    return s;
  }
  err << "pomelo: playing on without saving progress\n";
  Storage memory = ThrowawayStorage();
  // The run keeps holding the folder even though it plays from memory.
  memory.lock = std::move(s.lock);
  return memory;
}

std::string FolderInUseMessage(const std::filesystem::path& dir) {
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
