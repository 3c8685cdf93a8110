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

// One of our tables and a query naming every column we use from it.
struct SchemaTable {
  const char* name;
  const char* probe;
};

// A file that already has something by one of these names, but where the probe does not
// compile, belongs to something else.
/// Our tables, each with its probe.
inline constexpr std::array<SchemaTable, 2> kSchemaTables = {{
    {"settings", "SELECT key, kind, value FROM settings"},
    {"outbox", "SELECT id, unix_time, event, fields FROM outbox"},
}};

}  // namespace platform
