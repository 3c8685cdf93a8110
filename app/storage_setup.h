#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "platform/analytics/analytics.h"
#include "platform/storage/database.h"
#include "platform/storage/folder_lock.h"
#include "platform/storage/settings.h"

namespace app {

/// The stored settings and the analytics outbox of one run.
struct Storage {
  std::unique_ptr<platform::FolderLock> lock;    // first, so it is let go of last
  std::unique_ptr<platform::Database> database;  // null when running from memory
  std::unique_ptr<platform::Settings> settings;
  std::unique_ptr<platform::Analytics> analytics;
  /// Another copy of the game holds the data folder; nothing was opened.
  bool folderInUse = false;
};

/// What a run may change in its data folder.
enum class Keeps {
  /// The player's game: the stored settings and the analytics outbox.
  kEverything,
  /// A designer's scratch run (a fixed level): the reports go to the outbox, while the settings
  /// start as stored and every change to them stays in memory.
  kReportsOnly,
};

/// The database in `dir` (a damaged one is set aside), under the folder's lock; memory when it
/// cannot be had. When another copy of the game holds the folder, opens nothing and sets
/// `folderInUse`; the caller says so and stops. A folder or file the run may not write is read
/// and left as it is (one line says so), whatever `keeps` asks.
Storage OpenStorage(const std::filesystem::path& dir, std::ostream& err,
                    Keeps keeps = Keeps::kEverything);
/// The one line a second copy of the game says about the folder the first one holds.
std::string FolderInUseMessage(const std::filesystem::path& dir);
/// Settings and reports that vanish with the run, for trying a level.
Storage ThrowawayStorage();

}  // namespace app
