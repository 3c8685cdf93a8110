#include "platform/storage/log_checkpointer.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

namespace platform {
namespace {

// A copy that failed (a full disk, another program's lock) is not tried again sooner: each try
// costs two fsyncs, and the scene-load checkpoint says what is wrong.
constexpr std::chrono::seconds kAfterAFailure{1};

}  // namespace

std::unique_ptr<LogCheckpointer> LogCheckpointer::Start(const std::filesystem::path& file) {
  // A SQLite built for one thread (the browser's) must never be entered from a second one; there
  // the scene loads' checkpoints do it all.
  if (sqlite3_threadsafe() == 0) return nullptr;
  sqlite3* connection = nullptr;
  if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    sqlite3_close_v2(connection);
    return nullptr;
  }
  // Leaving must not copy the log on the game thread's behalf.
  sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // FULL: the log is synced before the copy and the file after it, before the log may restart.
  sqlite3_exec(connection, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  std::unique_ptr<LogCheckpointer> checkpointer(new LogCheckpointer(connection));
  try {
    checkpointer->thread_ = std::thread([raw = checkpointer.get()] { raw->Run(); });
  } catch (const std::system_error&) {
    // No thread to be had: the scene loads' checkpoints do it all.
    return nullptr;
  }
  return checkpointer;
}

LogCheckpointer::LogCheckpointer(sqlite3* connection) : connection_(connection) {}

LogCheckpointer::~LogCheckpointer() {
  {
    const std::lock_guard<std::mutex> lock(wake_);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  sqlite3_close_v2(connection_);
}

void LogCheckpointer::Request() {
  {
    const std::lock_guard<std::mutex> lock(wake_);
    requested_ = true;
  }
  changed_.notify_all();
}

void LogCheckpointer::WaitUntilIdle() {
  std::unique_lock<std::mutex> lock(wake_);
  changed_.wait(lock, [this] { return stop_ || (!requested_ && !busy_); });
}

void LogCheckpointer::Run() {
  std::unique_lock<std::mutex> lock(wake_);
  for (;;) {
    changed_.wait(lock, [this] { return stop_ || requested_; });
    if (stop_) return;
    requested_ = false;
    busy_ = true;
    lock.unlock();
    int rc = SQLITE_OK;
    {
      const std::lock_guard<std::mutex> copying(copying_);
      rc = sqlite3_wal_checkpoint_v2(connection_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                     nullptr);
    }
    lock.lock();
    busy_ = false;
    changed_.notify_all();
    if (rc != SQLITE_OK) changed_.wait_for(lock, kAfterAFailure, [this] { return stop_; });
  }
}

}  // namespace platform
