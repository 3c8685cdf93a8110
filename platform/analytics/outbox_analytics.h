#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/analytics.h"
#include "platform/storage/database.h"
#include "platform/storage/statement.h"

namespace platform {

// One stored report, as `pomelo --analytics` prints it.
struct OutboxRow {
  int64_t id = 0;         // increases with every report, never reused
  int64_t unix_time = 0;  // seconds since 1970-01-01 UTC
  std::string event;      // kGameStartedEvent or kGameFinishedEvent
  std::string fields;     // a JSON object: level, level_complete and score, then the extras
};

// Appends each report to the save file's `outbox` table, inside the same frame transaction as
// settings writes, so a report becomes durable when the frame commits. Sending them somewhere
// is a later job that reads the outbox.
class OutboxAnalytics final : public Analytics {
 public:
  /// Does not own `database`, which must outlive this object.
  explicit OutboxAnalytics(Database& database);

  /// Queues a game_started row with {"level": levelNumber, extras...}.
  void GameStarted(const std::string& levelNumber, const AnalyticsProperties& extra = {}) override;
  /// Queues a game_finished row with {"level", "level_complete", "score", extras...}.
  void GameFinished(bool levelComplete, int score, const std::string& levelNumber,
                    const AnalyticsProperties& extra = {}) override;

  /// Every row of `database`'s outbox, oldest first, including this frame's uncommitted ones.
  static std::vector<OutboxRow> ReadOutbox(Database& database);

 private:
  void Append(std::string_view event, const std::string& fields);

  Database& database_;
  Statement insert_;
};

}  // namespace platform
