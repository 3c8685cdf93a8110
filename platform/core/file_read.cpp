#include "platform/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/file_descriptor.h"

namespace platform {

namespace {

std::string CannotRead(int error) {
  return std::string("cannot be read (") + std::strerror(error) + ")";
}

// Opens `file` for reading if it is a regular file; -1 with `error` set otherwise. Opened
// non-blocking, so that a FIFO opens at once and is then refused by its type; the type is judged
// on the open descriptor, so nothing can be swapped in between.
int OpenRegular(const std::filesystem::path& file, struct stat* info, std::string* error) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    *error = CannotRead(errno);
    return -1;
  }
  if (::fstat(fd, info) != 0) {
    *error = CannotRead(errno);
  } else if (!S_ISREG(info->st_mode)) {
    *error = S_ISDIR(info->st_mode) ? "a folder, not a file" : "not a regular file";
  } else {
    return fd;
  }
  ::close(fd);
  return -1;
}

}  // namespace

bool IsReadableRegularFile(const std::filesystem::path& file, std::string* error) {
  struct stat info {};
  return FileDescriptor(OpenRegular(file, &info, error)).get() >= 0;
}

bool ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string* content,
                     std::string* error) {
  struct stat info {};
  const FileDescriptor fd(OpenRegular(file, &info, error));
  if (fd.get() < 0) return false;
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    *error = tooLarge;
    return false;
  }
  // The size is checked again while reading: a file may grow after the look at it.
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      *error = CannotRead(errno);
      return false;
    }
    if (got == 0) break;
    if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
      *error = tooLarge;
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  *content = std::move(text);
  return true;
}

}  // namespace platform
