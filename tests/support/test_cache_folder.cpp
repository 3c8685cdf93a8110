// Linked into every test binary: the game keeps what it can make again (the painted sprite atlas)
// in the folder XDG_CACHE_HOME names, and a test, or a game a test starts, must never write to the
// user's. Each test process gets a fresh folder of its own, removed when it ends; a test binary
// started by another (a death test's child) shares its parent's.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

class TestCacheFolder {
 public:
  TestCacheFolder() {
    const char* inherited = std::getenv("XDG_CACHE_HOME");
    if (inherited && std::filesystem::path(inherited).filename().string().starts_with(kPrefix)) {
      return;
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(kPrefix) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    owner_ = ::getpid();
    ::setenv("XDG_CACHE_HOME", pattern.c_str(), 1);
  }
  ~TestCacheFolder() {
    // A forked child that exits normally leaves its parent's folder alone.
    if (dir_.empty() || ::getpid() != owner_) return;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TestCacheFolder(const TestCacheFolder&) = delete;
  TestCacheFolder& operator=(const TestCacheFolder&) = delete;

 private:
  static constexpr const char* kPrefix = "pomelo-test-cache-";
  std::filesystem::path dir_;
  pid_t owner_ = 0;
};

const TestCacheFolder folder;

}  // namespace
