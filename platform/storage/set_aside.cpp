#include "platform/storage/set_aside.h"

#include <array>
#include <ctime>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

// SQLite keeps a database's state in these files next to it; they only make sense together, so
// they move together. A -wal left behind beside a fresh file could even be replayed into it.
constexpr std::array<const char*, 4> kCompanions = {"", "-wal", "-shm", "-journal"};

std::string LocalStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool AnyExists(const std::string& base) {
  for (const char* suffix : kCompanions) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(base + suffix, error))) return true;
  }
  return false;
}

}  // namespace

std::optional<fs::path> SetAside(const fs::path& file, std::string* why) {
  const std::string stamped = file.string() + ".corrupt-" + LocalStamp();
  std::string target = stamped;
  for (int n = 2; AnyExists(target); ++n) target = stamped + "-" + std::to_string(n);

  for (const char* suffix : kCompanions) {
    const fs::path from = file.string() + suffix;
    std::error_code error;
    if (*suffix != '\0' && !fs::exists(fs::symlink_status(from, error))) continue;
    fs::rename(from, target + suffix, error);
    if (error) {
      *why = "cannot rename " + from.string() + ": " + error.message();
      return std::nullopt;
    }
  }
  return fs::path(target);
}

}  // namespace platform
