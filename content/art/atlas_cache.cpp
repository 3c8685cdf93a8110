#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "content/art/painters_digest.h"
#include "content/sprite_atlas.h"
#include "platform/core/hash.h"
#include "platform/render/image_cache.h"

#ifdef __GLIBC__
#include <gnu/libc-version.h>
#endif

namespace content {
namespace {

constexpr std::string_view kPrefix = "sprite-atlas-";
constexpr std::string_view kSuffix = ".rgba";

// What else decides the painters' floats: the compiler (and whether it may fuse a multiply and an
// add), and the maths library they call at run time.
std::string Toolchain() {
  std::string t = __VERSION__;
#ifdef __OPTIMIZE__
  t += " optimised";
#endif
#ifdef __FAST_MATH__
  t += " fast-math";
#endif
#if defined(__FMA__) || defined(__ARM_FEATURE_FMA)
  t += " fma";
#endif
#if defined(__x86_64__)
  t += " x86_64";
#elif defined(__aarch64__)
  t += " aarch64";
#elif defined(__wasm__)
  t += " wasm";
#endif
#ifdef __GLIBC__
  t += " glibc ";
  t += gnu_get_libc_version();
#endif
  return t;
}

std::filesystem::path CacheFile(const std::filesystem::path& dir, std::uint64_t key) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
  return dir / (std::string(kPrefix) + hex + std::string(kSuffix));
}

// Atlases of other recipes (an older version of the game) that nobody has written for a day,
// and what a writer killed mid-write left behind an hour ago or more. A copy still in use by
// another build on the machine is at worst painted again by it, once a day.
void Prune(const std::filesystem::path& dir, const std::filesystem::path& kept) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    const std::string name = path.filename().string();
    if (!name.starts_with(kPrefix) || path == kept) continue;
    std::error_code timeError;
    const auto written = fs::last_write_time(path, timeError);
    if (timeError) continue;
    const bool temp = name.find(".tmp-") != std::string::npos;
    const auto age = now - written;
    if ((temp && age > std::chrono::hours(1)) ||
        (!temp && name.ends_with(kSuffix) && age > std::chrono::hours(24))) {
      std::error_code removeError;
      fs::remove(path, removeError);
    }
  }
}

}  // namespace

std::uint64_t SpriteAtlasKey(const SpriteAtlasLayout& layout) {
  std::string recipe =
      std::string("painters ") + POMELO_PAINTERS_DIGEST + "\n" + Toolchain() + "\n";
  recipe += "atlas " + std::to_string(layout.width) + "x" + std::to_string(layout.height) + "\n";
  for (const auto& [name, r] : layout.regions) {
    recipe += name + " " + std::to_string(r.x) + " " + std::to_string(r.y) + " " +
              std::to_string(r.width) + " " + std::to_string(r.height) + "\n";
  }
  return platform::Hash64(recipe);
}

platform::Image CachedSpriteAtlas(const SpriteAtlasLayout& layout,
                                  const std::filesystem::path& cacheDir, std::string* note) {
  const std::uint64_t key = SpriteAtlasKey(layout);
  const std::filesystem::path file = CacheFile(cacheDir, key);
  std::string why;
  if (auto kept = platform::ReadCachedImage(file, key, layout.width, layout.height, &why)) {
    if (note) *note = "sprite atlas read from " + file.string();
    return std::move(*kept);
  }
  platform::Image painted = PaintSpriteAtlas(layout);
  std::string writeError;
  const bool written = platform::WriteCachedImage(file, key, painted, &writeError);
  if (written) Prune(cacheDir, file);
  if (note) {
    *note = "sprite atlas painted (" + file.string() + ": " + why + ")" +
            (written ? "; kept for the next run" : "; not kept: " + writeError);
  }
  return painted;
}

}  // namespace content
