#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

#include "platform/analytics/analytics.h"
#include "platform/storage/database.h"
#include "platform/storage/settings.h"

namespace app {

/// The stored settings and the analytics outbox of one run.
struct Storage {
  std::unique_ptr<platform::Database> database;  // null when running from memory
  std::unique_ptr<platform::Settings> settings;
  std::unique_ptr<platform::Analytics> analytics;
};

/// The database in `dir` (a damaged one is set aside); memory when it cannot be had.
Storage OpenStorage(const std::filesystem::path& dir, std::ostream& err);
/// Settings and reports that vanish with the run, for trying a level.
Storage ThrowawayStorage();

}  // namespace app
