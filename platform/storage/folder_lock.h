#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// A lock on a data folder, held for the life of the object, so that two copies of the game never
// write one save file: each would keep its own progress in memory and overwrite the other's.
// The lock is the kernel's (flock on `pomelo.lock` in the folder): it is dropped when the
// process ends, however it ends, so a killed game never leaves the folder locked.
class FolderLock {
 public:
  enum class Outcome {
    kTaken,          // this process holds the folder now
    kHeldByAnother,  // another process (or another lock in this one) holds it
    kFailed,         // the lock file could not be made or locked; `why` says why
  };

  /// Takes the lock of `dir`, making the folder when missing. Returns the held lock, or nullptr
  /// with `outcome` (and for kFailed `why`) set.
  static std::unique_ptr<FolderLock> Take(const std::filesystem::path& dir, Outcome* outcome,
                                          std::string* why);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace platform
