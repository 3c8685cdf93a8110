/*
 * Opens a lock file in the folder and asks the kernel for an exclusive flock on it; the open
 * descriptor is the lock, so closing it in the destructor gives the lock up.
 */
#include "platform/storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

std::unique_ptr<FolderLock> FolderLock::Take(const std::filesystem::path& dir, Outcome* outcome,
                                             std::string* why) {
  *outcome = Outcome::kFailed;
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    *why = "cannot create the folder: " + error.message();
    return nullptr;
  }
  const std::filesystem::path file = dir / "pomelo.lock";
  // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and with it the
  // lock.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    *why = "cannot open " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  int rc = 0;
  // A signal can interrupt flock, which is no refusal, so it is tried again.
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved first because close may change errno.
    const int lockError = errno;
    ::close(fd);
    if (lockError == EWOULDBLOCK) {
      *outcome = Outcome::kHeldByAnother;
    } else {
      *why = "cannot lock " + file.string() + ": " + std::strerror(lockError);
    }
    return nullptr;
  }
  *outcome = Outcome::kTaken;
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() { ::close(fd_); }

}  // namespace platform
