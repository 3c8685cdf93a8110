#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "platform/storage/log_checkpointer.h"
#include "platform/storage/statement.h"

struct sqlite3;

namespace platform {

// The save file: one SQLite connection in write-ahead-log mode, shared by every service that
// persists something (settings, analytics outbox). Writes of one frame go into one transaction
// that the engine commits at the frame's end; committing does not fsync, which keeps a frame
// cheap and still survives the process being killed (not a power cut). The game thread syncs
// only in Checkpoint, at scene loads and at quit; between them a LogCheckpointer copies the log
// into the file on its own thread whenever the log passes a few pages, so it stays small however
// long a scene lasts, and a full disk does not stop saving while the log's space is reused.
// Game thread only.
//
// Opening creates the folder when missing. A file whose bytes are damaged, or that holds tables
// of something else, is moved aside (see SetAside) and replaced by a fresh one, with one line
// naming both files on the error stream. A file that cannot be opened for other reasons (a
// folder in its place, permissions, another copy of the game holding it) is left untouched and
// Open returns nullptr, after one line, so the caller runs on MemorySettings.
//
// Opened for reading only, the file is never changed nor created: a damaged one is still moved
// aside when its folder allows, and Commit and Checkpoint have nothing to do.
class Database {
 public:
  enum class Access { kReadWrite, kReadOnly };

  /// Opens or creates `file` as above; nullptr when unusable. `errors` must outlive the result.
  static std::unique_ptr<Database> Open(const std::filesystem::path& file, std::ostream& errors,
                                        Access access = Access::kReadWrite);
  /// Commits a frame still open, then closes. Destroy Statements from Prepare first.
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// The save file this connection writes.
  const std::filesystem::path& file() const { return file_; }
  /// Opened with Access::kReadOnly.
  bool readOnly() const { return readOnly_; }
  /// Compiles `sql` once for many runs; an empty Statement (reported) when it does not compile.
  Statement Prepare(std::string_view sql);
  /// Runs SQL statements without results, outside the frame transaction; false (reported) if not.
  bool Execute(const std::string& sql);
  /// Opens this frame's transaction unless one is open already; Write calls it for you.
  void BeginIfNeeded();
  /// Runs `statement` to completion in this frame's transaction, then rewinds it; false on error.
  bool Write(Statement& statement);
  /// Ends the frame, committing if it wrote anything; false if that or any Write since failed.
  bool Commit();
  /// Throws away this frame's writes, from every service sharing the file.
  void Rollback();
  /// Commits, then empties the log into the file with a full sync; ms: scene loads and quit only.
  /// The log file keeps its (small) size, to be written over from its start.
  bool Checkpoint();
  /// Waits until the log copies asked for so far are made (for tests and benchmarks).
  void WaitForLogCopies();
  /// One line about this file to the error stream; silent after a failure until a good commit.
  /// A failing save has lines of its own: one when saving stops working (with the reason), one
  /// when it works again (at the first checkpoint after frames are saved again).
  void Report(std::string_view problem);

 private:
  Database(sqlite3* connection, std::filesystem::path file, std::ostream& errors, bool readOnly);
  void SavingFails(std::string_view why);
  void SavingWorks();
  static int AfterCommit(void* self, sqlite3* connection, const char* schema, int logPages);

  sqlite3* connection_;
  std::filesystem::path file_;
  std::ostream& errors_;
  bool readOnly_;
  // A Write since the last Commit failed, so that frame did not fully reach the file.
  bool frame_failed_ = false;
  // Report has said its line; quiet until a good commit.
  bool quiet_ = false;
  // A full disk or a lock held by another program fails every frame: one line when saving stops
  // working, one when it works again. A full disk can let a few frames through after each
  // checkpoint, in the log's space, then fail again; so saving counts as working again only once
  // frames have been saved and a checkpoint has then put them in the file, with no failure since.
  bool saving_fails_ = false;
  bool saved_since_failure_ = false;
  bool checkpoint_failing_ = false;
  // Destroyed before the connection closes; null when read-only or its connection failed.
  std::unique_ptr<LogCheckpointer> checkpointer_;
};

}  // namespace platform
