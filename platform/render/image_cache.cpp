/*
 * Keeps one RGBA picture per file as a fixed 32-byte header followed by its raw pixels. The writer
 * fills a temporary file beside the target, closes it and only then renames it into place. The
 * reader checks type, length, header and checksum in that order and hands out an image only when
 * all agree. Both sides must build the header and the hash alike, so a change to one needs the
 * same change in the other.
 */
#include "platform/render/image_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/file_descriptor.h"
#include "platform/core/hash.h"

namespace platform {
namespace {

constexpr char kMagic[8] = {'P', 'O', 'M', 'E', 'L', 'O', 'I', '1'};

// Stored in the machine's own byte order: a cache never leaves the machine that wrote it, and a
// file from another order fails the magic's neighbours (key, size, checksum) anyway.
struct Header {
  char magic[8];
  std::uint64_t key;
  std::uint32_t width, height;
  std::uint64_t checksum;
};
// The struct goes to disk as raw bytes, so padding would become part of the format: 8 + 8 + 4 + 4
// + 8 = 32 leaves none.
static_assert(sizeof(Header) == 32);

// Reads errno, so it must run before any other call that may change it.
std::string Errno(const char* what) {
  return std::string(what) + " (" + std::strerror(errno) + ")";
}

void Say(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

// Reads exactly `size` bytes, across short reads.
bool ReadAll(int fd, void* to, std::size_t size) {
  auto* p = static_cast<char*>(to);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended before `size` bytes came, which is a failure here just as an error
    // is.
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const void* from, std::size_t size) {
  const auto* p = static_cast<const char*>(from);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<Image> ReadCachedImage(const std::filesystem::path& file, std::uint64_t key,
                                     int width, int height, std::string* why) {
  // Must come before the casts below, where a negative size would turn into a huge unsigned one.
  if (width <= 0 || height <= 0) {
    Say(why, "no picture of that size");
    return std::nullopt;
  }
  // O_NONBLOCK keeps the open from hanging on a FIFO with no writer; the S_ISREG check then turns
  // such a file away.
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    Say(why, Errno("cannot be opened"));
    return std::nullopt;
  }
  struct stat st {};
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    Say(why, "not a regular file");
    return std::nullopt;
  }
  // Checked before the pixel buffer is allocated. A 2 x 3 picture has 24 pixel bytes, so its file
  // must be exactly 56 long.
  if (static_cast<std::size_t>(st.st_size) != sizeof(Header) + bytes) {
    Say(why, "of the wrong length");
    return std::nullopt;
  }
  Header header{};
  if (!ReadAll(fd.get(), &header, sizeof header)) {
    Say(why, "cut short");
    return std::nullopt;
  }
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) {
    Say(why, "not a kept picture");
    return std::nullopt;
  }
  if (header.key != key || header.width != static_cast<std::uint32_t>(width) ||
      header.height != static_cast<std::uint32_t>(height)) {
    Say(why, "made from another recipe");
    return std::nullopt;
  }
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(bytes);
  if (!ReadAll(fd.get(), image.rgba.data(), bytes)) {
    Say(why, "cut short");
    return std::nullopt;
  }
  // The key goes into the hash as well, so the writer must pass the same one.
  if (Hash64(image.rgba.data(), bytes, key) != header.checksum) {
    Say(why, "damaged");
    return std::nullopt;
  }
  return image;
}

bool WriteCachedImage(const std::filesystem::path& file, std::uint64_t key, const Image& image,
                      std::string* why) {
  const std::size_t bytes =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != bytes) {
    Say(why, "no picture to keep");
    return false;
  }
  std::error_code ec;
  // The error is not looked at: if the folder is still missing, the open below fails and reports
  // it.
  std::filesystem::create_directories(file.parent_path(), ec);
  // A name no other process or thread writes at the same time.
  static std::atomic<unsigned> serial{0};
  // Staying in the target's folder keeps both names on one filesystem, which rename needs.
  std::filesystem::path temp = file;
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) {
    Say(why, Errno("cannot be created"));
    return false;
  }
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.key = key;
  header.width = static_cast<std::uint32_t>(image.width);
  header.height = static_cast<std::uint32_t>(image.height);
  header.checksum = Hash64(image.rgba.data(), bytes, key);
  const bool written =
      WriteAll(fd.get(), &header, sizeof header) && WriteAll(fd.get(), image.rgba.data(), bytes);
  // The message is made before Close, which could overwrite errno.
  std::string failure = written ? std::string() : Errno("cannot be written");
  // A full disk may show only as the close fails.
  if (!fd.Close() && written) failure = Errno("cannot be written");
  if (!failure.empty()) {
    Say(why, std::move(failure));
    ::unlink(temp.c_str());
    return false;
  }
  // The rename replaces an older file in one step; a reader that already has the old one open goes
  // on reading it.
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    Say(why, Errno("cannot be put in place"));
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace platform
