#include "platform/analytics/outbox_analytics.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/storage/schema.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// Built-in fields come first and win: an extra property cannot overwrite the level or score.
std::string FieldsJson(Json fields, const AnalyticsProperties& extra) {
  for (const auto& [name, value] : extra) {
    if (!fields.contains(name)) fields[name] = value;
  }
  // Level names and extras come from content files; a stray byte that is not UTF-8 must not
  // throw in the middle of a frame, so it becomes U+FFFD instead.
  return fields.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

OutboxAnalytics::OutboxAnalytics(Database& database)
    : database_(database), insert_(database.Prepare(kAppendReport)) {}

void OutboxAnalytics::GameStarted(const std::string& levelNumber,
                                  const AnalyticsProperties& extra) {
  Json fields = Json::object();
  fields["level"] = levelNumber;
  Append(kGameStartedEvent, FieldsJson(std::move(fields), extra));
}

void OutboxAnalytics::GameFinished(bool levelComplete, int score, const std::string& levelNumber,
                                   const AnalyticsProperties& extra) {
  Json fields = Json::object();
  fields["level"] = levelNumber;
  fields["level_complete"] = levelComplete;
  fields["score"] = score;
  Append(kGameFinishedEvent, FieldsJson(std::move(fields), extra));
}

std::vector<OutboxRow> OutboxAnalytics::ReadOutbox(Database& database) {
  std::vector<OutboxRow> rows;
  Statement select =
      database.Prepare("SELECT id, unix_time, event, fields FROM outbox ORDER BY id");
  while (select.Step()) {
    rows.push_back({select.ColumnInt(0), select.ColumnInt(1), std::string(select.ColumnText(2)),
                    std::string(select.ColumnText(3))});
  }
  if (select.failed()) database.Report("cannot read the analytics outbox: " + select.error());
  return rows;
}

void OutboxAnalytics::Append(std::string_view event, const std::string& fields) {
  insert_.BindInt(1, UnixNow());
  insert_.BindText(2, event);
  insert_.BindText(3, fields);
  database_.Write(insert_);
}

}  // namespace platform
