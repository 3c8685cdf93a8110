#include "app/storage_setup.h"

#include "platform/analytics/memory_analytics.h"
#include "platform/analytics/outbox_analytics.h"
#include "platform/storage/memory_settings.h"
#include "platform/storage/sqlite_settings.h"

namespace app {

Storage OpenStorage(const std::filesystem::path& dir, std::ostream& err) {
  Storage s;
  s.database = platform::Database::Open(dir / "settings.db", err);
  if (s.database) {
    s.settings = std::make_unique<platform::SqliteSettings>(*s.database);
    s.analytics = std::make_unique<platform::OutboxAnalytics>(*s.database);
    return s;
  }
  err << "pomelo: playing on without saving progress\n";
  return ThrowawayStorage();
}

Storage ThrowawayStorage() {
  Storage s;
  s.settings = std::make_unique<platform::MemorySettings>();
  s.analytics = std::make_unique<platform::MemoryAnalytics>();
  return s;
}

}  // namespace app
