#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace platform {

// Copies the save file's write-ahead log into the file on a thread of its own, with a
// connection of its own, so the log stays small through a long scene without a frame ever
// waiting for the copy's fsync. The copy is SQLite's passive checkpoint: it never blocks the
// game's writes, and once it has caught up the game's next write starts the log from its
// beginning again, in the space the log already has.
class LogCheckpointer {
 public:
  /// Opens its own connection to `file`, which must exist in WAL mode; nullptr when it cannot.
  static std::unique_ptr<LogCheckpointer> Start(const std::filesystem::path& file);
  /// Finishes a copy under way, then closes.
  ~LogCheckpointer();
  LogCheckpointer(const LogCheckpointer&) = delete;
  LogCheckpointer& operator=(const LogCheckpointer&) = delete;

  /// Asks for a copy; returns at once (a frame calls it). Asks made while one runs make one more.
  void Request();
  /// Keeps the thread from starting a copy while the result lives, after the one under way ends:
  /// the game's own checkpoint takes this, as two at once would refuse each other.
  std::unique_lock<std::mutex> Hold() { return std::unique_lock<std::mutex>(copying_); }
  /// Waits until every copy asked for has been made (for tests and benchmarks).
  void WaitUntilIdle();

 private:
  explicit LogCheckpointer(sqlite3* connection);
  void Run();

  sqlite3* connection_;
  // Held while a copy runs.
  std::mutex copying_;
  // Guards the three flags below and wakes the thread.
  std::mutex wake_;
  std::condition_variable changed_;
  bool requested_ = false;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace platform
