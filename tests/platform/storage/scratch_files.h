/*
 * Gives a test a private folder that disappears with its scope, and moves whole files in and out
 * as raw byte strings so that contents can be compared exactly.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace platform::scratch {

// A fresh folder under the system temp folder, removed with its contents when the test ends.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, which afterwards
    // holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "pomelo-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // The overload taking an error code reports failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the folder while the other object still used it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace platform::scratch
