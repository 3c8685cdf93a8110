#include "platform/storage/database.h"

#include <sqlite3.h>

#include <ostream>
#include <system_error>
#include <utility>

#include "platform/storage/schema.h"
#include "platform/storage/set_aside.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// How an attempt to open the save file went. Only a file whose bytes are wrong is moved aside;
// one we merely cannot open right now (permissions, locked by another copy of the game, I/O
// trouble) stays where it is, because its contents may be perfectly good next launch.
enum class Verdict { kGood, kDamaged, kUnusable };

// The log is copied into the file once it holds this many pages (64 KiB of 4 KiB pages): a few
// seconds of play, so one copy's two fsyncs stay rare.
constexpr int kLogPagesBeforeCopy = 16;

struct Attempt {
  sqlite3* connection = nullptr;
  Verdict verdict = Verdict::kGood;
  std::string why;
  std::string warning;
  bool readOnly = false;
};

bool IsDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

std::string Message(sqlite3* connection, int rc) {
  const char* message = connection ? sqlite3_errmsg(connection) : nullptr;
  return message ? message : sqlite3_errstr(rc);
}

int Exec(sqlite3* connection, const char* sql, std::string* why) {
  char* message = nullptr;
  int rc = sqlite3_exec(connection, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) *why = message ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  return rc;
}

// Runs a pragma and keeps the first column of its first row.
int QueryText(sqlite3* connection, const char* sql, std::string* text, std::string* why) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr);
  if (rc != SQLITE_OK) {
    *why = Message(connection, rc);
    return rc;
  }
  rc = sqlite3_step(raw);
  if (rc == SQLITE_ROW) {
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    *text = value ? value : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    text->clear();
    rc = SQLITE_OK;
  } else {
    *why = Message(connection, rc);
  }
  sqlite3_finalize(raw);
  return rc;
}

// Judges whether `table` is absent or ours, without writing anything.
int CheckTable(sqlite3* connection, const SchemaTable& table, Verdict* verdict, std::string* why) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(connection, "SELECT count(*) FROM sqlite_schema WHERE name = ?1", -1,
                              &raw, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(raw, 1, table.name, -1, SQLITE_STATIC);
    rc = sqlite3_step(raw) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(connection);
  }
  const bool present = rc == SQLITE_OK && sqlite3_column_int(raw, 0) > 0;
  if (rc != SQLITE_OK) *why = Message(connection, rc);
  sqlite3_finalize(raw);
  if (rc != SQLITE_OK || !present) return rc;

  for (const char* probe : table.probes) {
    raw = nullptr;
    const bool ours = sqlite3_prepare_v2(connection, probe, -1, &raw, nullptr) == SQLITE_OK;
    sqlite3_finalize(raw);
    if (!ours) {
      *verdict = Verdict::kDamaged;
      *why =
          std::string("its '") + table.name + "' table is not ours: " + sqlite3_errmsg(connection);
      break;
    }
  }
  return SQLITE_OK;
}

// SQLite's integrity report spans lines; the error stream gets one line per problem.
std::string OneLine(std::string text) {
  constexpr size_t kMost = 160;
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  if (text.size() > kMost) text = text.substr(0, kMost) + "...";
  return text;
}

Attempt Fail(Attempt attempt, Verdict verdict, std::string why) {
  sqlite3_close_v2(attempt.connection);
  attempt.connection = nullptr;
  attempt.verdict = verdict;
  attempt.why = OneLine(std::move(why));
  return attempt;
}

Attempt Fail(Attempt attempt, int rc, std::string why) {
  return Fail(std::move(attempt), IsDamage(rc) ? Verdict::kDamaged : Verdict::kUnusable,
              std::move(why));
}

Attempt TryOpen(const fs::path& file, Database::Access access) {
  const bool readOnly = access == Database::Access::kReadOnly;
  Attempt attempt;
  attempt.readOnly = readOnly;
  int rc = sqlite3_open_v2(
      file.c_str(), &attempt.connection,
      readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // The message first: the argument that takes `attempt` may be made before it.
    std::string why = Message(attempt.connection, rc);
    return Fail(std::move(attempt), rc, std::move(why));
  }
  sqlite3* connection = attempt.connection;

  // Closing must not checkpoint: that would write into a file we are about to judge damaged,
  // and a checkpoint's fsync at quit belongs to Checkpoint(), which the engine already calls.
  sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // A write-protected file silently opens read-only; every save would then fail each frame.
  if (!readOnly && sqlite3_db_readonly(connection, "main") == 1) {
    return Fail(std::move(attempt), Verdict::kUnusable, "the file is read-only");
  }

  // Check before changing anything, so a file judged damaged keeps the bytes it came with.
  std::string why;
  std::string check;
  rc = QueryText(connection, "PRAGMA quick_check", &check, &why);
  if (rc != SQLITE_OK) return Fail(std::move(attempt), rc, why);
  if (check != "ok") return Fail(std::move(attempt), Verdict::kDamaged, check);

  // A file whose tables clash with ours was written by something else: treat it as damaged so
  // it is kept aside, never mixed with the player's data.
  for (const SchemaTable& table : kSchemaTables) {
    Verdict verdict = Verdict::kGood;
    rc = CheckTable(connection, table, &verdict, &why);
    if (rc != SQLITE_OK) return Fail(std::move(attempt), rc, why);
    if (verdict != Verdict::kGood) return Fail(std::move(attempt), verdict, why);
  }
  // The log and the settings of the connection are the writer's business.
  if (readOnly) return attempt;

  std::string mode;
  rc = QueryText(connection, "PRAGMA journal_mode=WAL", &mode, &why);
  if (rc != SQLITE_OK) return Fail(std::move(attempt), rc, why);
  if (mode != "wal") {
    attempt.warning =
        "cannot use a write-ahead log (journal mode stays '" + mode + "'); saving may stall frames";
  }
  // NORMAL: a commit is a plain write to the log, no fsync, so it survives a killed process.
  // No automatic checkpoints: their fsync stalls a frame for 12-16 ms; the engine checkpoints
  // at scene loads instead. checkpoint_fullfsync makes those checkpoints use F_FULLFSYNC on
  // Apple systems and changes nothing elsewhere.
  // A log that once grew (saving blocked for a while) is cut back to 256 KiB when it restarts.
  rc = Exec(connection,
            "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
            "PRAGMA checkpoint_fullfsync=ON; PRAGMA journal_size_limit=262144;",
            &why);
  if (rc != SQLITE_OK) return Fail(std::move(attempt), rc, why);

  rc = Exec(connection, kCreateSchema, &why);
  if (rc != SQLITE_OK) return Fail(std::move(attempt), rc, why);
  return attempt;
}

}  // namespace

std::unique_ptr<Database> Database::Open(const fs::path& file, std::ostream& errors,
                                         Access access) {
  const std::string name = file.string();

  std::error_code error;
  if (file.has_parent_path() && access == Access::kReadWrite) {
    fs::create_directories(file.parent_path(), error);
  }
  if (error) {
    errors << "cannot create the folder for save file " << name << ": " << error.message() << "\n";
    return nullptr;
  }
  const fs::file_status status = fs::status(file, error);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    errors << "save file " << name << " is not a regular file\n";
    return nullptr;
  }

  Attempt attempt = TryOpen(file, access);
  if (attempt.verdict == Verdict::kUnusable) {
    errors << "cannot open save file " << name << ": " << attempt.why << "\n";
    return nullptr;
  }
  if (attempt.verdict == Verdict::kDamaged) {
    std::string why;
    std::optional<fs::path> moved = SetAside(file, &why);
    if (!moved) {
      errors << "save file " << name << " is damaged (" << attempt.why
             << ") and could not be moved aside (" << why << ")\n";
      return nullptr;
    }
    // Moving the file worked, so the folder takes a fresh one that we can write.
    Attempt fresh = TryOpen(file, Access::kReadWrite);
    if (fresh.verdict != Verdict::kGood) {
      errors << "save file " << name << " is damaged (" << attempt.why << "); moved it to "
             << moved->string() << ", but a fresh file cannot be opened (" << fresh.why << ")\n";
      return nullptr;
    }
    errors << "save file " << name << " is damaged (" << attempt.why << "); moved it to "
           << moved->string() << " and started a fresh one\n";
    attempt = std::move(fresh);
  }
  if (!attempt.warning.empty()) errors << "save file " << name << " " << attempt.warning << "\n";
  return std::unique_ptr<Database>(
      new Database(attempt.connection, file, errors, attempt.readOnly));
}

Database::Database(sqlite3* connection, fs::path file, std::ostream& errors, bool readOnly)
    : connection_(connection), file_(std::move(file)), errors_(errors), readOnly_(readOnly) {
  // Without it the log grows until the next scene load, as before, which loses nothing.
  if (!readOnly_) checkpointer_ = LogCheckpointer::Start(file_);
  // Replaces SQLite's automatic checkpoint, which is off and would run on this thread.
  if (checkpointer_) sqlite3_wal_hook(connection_, &Database::AfterCommit, this);
}

Database::~Database() {
  if (!sqlite3_get_autocommit(connection_)) Commit();
  checkpointer_.reset();
  sqlite3_close_v2(connection_);
}

int Database::AfterCommit(void* self, sqlite3* /*connection*/, const char* /*schema*/,
                          int logPages) {
  auto* database = static_cast<Database*>(self);
  if (logPages >= kLogPagesBeforeCopy) database->checkpointer_->Request();
  return SQLITE_OK;
}

void Database::WaitForLogCopies() {
  if (checkpointer_) checkpointer_->WaitUntilIdle();
}

Statement Database::Prepare(std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v3(connection_, sql.data(), static_cast<int>(sql.size()),
                              SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  if (rc != SQLITE_OK) {
    Report("cannot prepare '" + std::string(sql) + "': " + Message(connection_, rc));
    sqlite3_finalize(raw);
    return Statement();
  }
  return Statement(raw);
}

bool Database::Execute(const std::string& sql) {
  std::string why;
  if (Exec(connection_, sql.c_str(), &why) == SQLITE_OK) return true;
  Report("'" + sql + "' failed: " + why);
  return false;
}

void Database::BeginIfNeeded() {
  if (!sqlite3_get_autocommit(connection_)) return;
  std::string why;
  if (Exec(connection_, "BEGIN", &why) != SQLITE_OK) {
    frame_failed_ = true;
    SavingFails(why);
  }
}

bool Database::Write(Statement& statement) {
  BeginIfNeeded();
  if (statement.Run()) return true;
  frame_failed_ = true;
  SavingFails(statement.error());
  return false;
}

bool Database::Commit() {
  const bool writes_ok = !std::exchange(frame_failed_, false);
  // SQLite may already have rolled the transaction back after a failed write (a full disk
  // does that), so ask the connection rather than remembering whether we began one.
  if (sqlite3_get_autocommit(connection_)) return writes_ok;
  std::string why;
  if (Exec(connection_, "COMMIT", &why) != SQLITE_OK) {
    SavingFails(why);
    Exec(connection_, "ROLLBACK", &why);
    return false;
  }
  if (writes_ok) {
    quiet_ = false;
    if (saving_fails_) saved_since_failure_ = true;
  }
  return writes_ok;
}

void Database::Rollback() {
  if (sqlite3_get_autocommit(connection_)) return;
  std::string why;
  if (Exec(connection_, "ROLLBACK", &why) != SQLITE_OK) SavingFails("cannot roll back: " + why);
}

bool Database::Checkpoint() {
  if (readOnly_) return true;
  if (!sqlite3_get_autocommit(connection_)) Commit();
  std::string why;
  // NORMAL already syncs around a checkpoint; FULL on top also syncs the log before it is
  // truncated, so a power cut right after a scene load cannot lose the last frames.
  Exec(connection_, "PRAGMA synchronous=FULL", &why);
  // The thread's copy and this one would refuse each other; this one waits for it instead.
  std::unique_lock<std::mutex> hold;
  if (checkpointer_) hold = checkpointer_->Hold();
  // RESTART rather than TRUNCATE: the log keeps its space for the next writes, so a disk that
  // filled up meanwhile does not take it, and saving does not stop and start at every load.
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(connection_, "PRAGMA wal_checkpoint(RESTART)", -1, &raw, nullptr);
  bool done = false;
  if (rc == SQLITE_OK) rc = sqlite3_step(raw);
  if (rc == SQLITE_ROW) {
    // Columns: busy, log frames, frames checkpointed. Busy means another connection held the
    // log and the copy stopped early.
    done = sqlite3_column_int(raw, 0) == 0;
    if (!done) why = "the log is in use by another connection";
  } else {
    why = Message(connection_, rc);
  }
  sqlite3_finalize(raw);
  std::string ignored;
  Exec(connection_, "PRAGMA synchronous=NORMAL", &ignored);
  // What was committed is safe in the log whether or not the copy into the file finished, so
  // this is told apart from a failing save, once until a checkpoint works again; while saving
  // fails the player has been told already.
  if (!done && !checkpoint_failing_ && !saving_fails_) {
    errors_ << "save file " << file_.string() << ": checkpoint did not finish (" << why
            << "); progress stays in the log until a later one does\n";
  }
  checkpoint_failing_ = !done;
  if (done && saved_since_failure_) SavingWorks();
  return done;
}

void Database::SavingFails(std::string_view why) {
  saved_since_failure_ = false;
  if (saving_fails_) return;
  saving_fails_ = true;
  errors_ << "save file " << file_.string() << ": progress is not being saved (" << why
          << "); playing on, trying again every frame\n";
}

void Database::SavingWorks() {
  saved_since_failure_ = false;
  if (!saving_fails_) return;
  saving_fails_ = false;
  errors_ << "save file " << file_.string() << ": progress is being saved again\n";
}

void Database::Report(std::string_view problem) {
  if (quiet_) return;
  quiet_ = true;
  errors_ << "save file " << file_.string() << ": " << problem << "\n";
}

}  // namespace platform
