#pragma once

#include <array>

namespace platform {

// Every table of the save file is declared here, so a file is judged as a whole when it opens:
// either all of it is ours or none of it is used.

/// SQL creating every table that is missing; safe to run on each open.
inline constexpr const char* kCreateSchema = R"sql(
  CREATE TABLE IF NOT EXISTS settings(
    key TEXT PRIMARY KEY NOT NULL,
    kind TEXT NOT NULL CHECK (kind IN ('int', 'float')),
    value
  ) WITHOUT ROWID;
  CREATE TABLE IF NOT EXISTS outbox(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    unix_time INTEGER NOT NULL,
    event TEXT NOT NULL,
    fields TEXT NOT NULL
  );
)sql";

/// Stores one setting, replacing what its key held. It needs `key` to be the table's key, so a
/// table made without one (by another program) fails to compile it, rather than failing every
/// save for ever.
inline constexpr const char* kUpsertSetting =
    "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

/// Appends one analytics report.
inline constexpr const char* kAppendReport =
    "INSERT INTO outbox(unix_time, event, fields) VALUES(?1, ?2, ?3)";

// One of our tables and statements that use it as we do: every column we read, and the
// constraints our writes rely on.
struct SchemaTable {
  const char* name;
  std::array<const char*, 2> probes;
};

// A file that already has something by one of these names, but where a probe does not
// compile, belongs to something else. Compiling writes nothing, even to a read-only file.
/// Our tables, each with its probes.
inline constexpr std::array<SchemaTable, 2> kSchemaTables = {{
    {"settings", {"SELECT key, kind, value FROM settings", kUpsertSetting}},
    {"outbox", {"SELECT id, unix_time, event, fields FROM outbox", kAppendReport}},
}};

}  // namespace platform
