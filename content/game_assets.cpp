/*
 * Reads levels and theme into one GameAssets, then lays out the sprite atlas over it; the first
 * failure ends the load with an error and null assets. Sprite regions are ready at once, while the
 * pixels wait behind a function given to the texture. Finding the data folder is separate and only
 * yields a path, which the load then tests.
 */
#include "content/game_assets.h"

#include <system_error>

#include "content/level_loader.h"
#include "content/sprite_atlas.h"
#include "content/theme_loader.h"

#ifndef POMELO_SOURCE_ASSETS
#define POMELO_SOURCE_ASSETS "assets"
#endif

namespace content {

AssetsResult LoadGameData(const std::filesystem::path& dir) {
  AssetsResult result;
  LevelsResult levels = LoadLevels(dir / "levels");
  if (!levels.ok()) {
    result.error = levels.error;
    return result;
  }
  if (levels.levels.empty()) {
    result.error = (dir / "levels").string() + ": no level files (*.json) found";
    return result;
  }
  ThemeResult theme = LoadTheme(dir / "theme.json");
  if (!theme.ok()) {
    result.error = theme.error;
    return result;
  }
  auto assets = std::make_unique<GameAssets>();
  assets->levels = std::move(levels.levels);
  assets->theme = std::move(theme.theme);
  result.assets = std::move(assets);
  return result;
}

void LayOutSprites(GameAssets& assets, std::optional<std::filesystem::path> cacheDir) {
  SpriteAtlasLayout layout = LayOutSpriteAtlas();
  // The lambda runs later, so it holds its own copy of the layout; the local one gives up its
  // regions below.
  auto texture = assets.textures.Add("atlas", [layout, dir = std::move(cacheDir)] {
    return dir ? CachedSpriteAtlas(layout, *dir) : PaintSpriteAtlas(layout);
  });
  assets.sprites = platform::SpriteSheet(texture, std::move(layout.regions));
}

void MakeSpritePixels(const GameAssets& assets) {
  // Called only for its effect: asking for the image makes the pixels, and the result is dropped.
  if (const auto& texture = assets.sprites.texture()) texture->image();
}

AssetsResult LoadGameAssets(const std::filesystem::path& dir) {
  AssetsResult result = LoadGameData(dir);
  if (result.assets) LayOutSprites(*result.assets);
  return result;
}

std::filesystem::path AssetsDirFor(const std::filesystem::path& exe,
                                   const std::filesystem::path& sourceAssets) {
  // An installed program sits in <prefix>/bin with its data in <prefix>/share/pomelo; a build
  // run from its tree has neither and reads the source tree's, wherever the build folder is.
  std::error_code ec;
  const std::filesystem::path bin = exe.parent_path();
  for (const auto& candidate :
       {(bin / ".." / "share" / "pomelo").lexically_normal(), bin / "assets"}) {
    // With /usr/bin/game the first candidate is /usr/share/pomelo. Passing ec makes a missing
    // folder count as false instead of throwing.
    if (std::filesystem::is_directory(candidate / "levels", ec)) return candidate;
  }
  return sourceAssets;
}

std::filesystem::path DefaultAssetsDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a readable /proc link the program's place is unknown, so no installed folder is tried.
  if (ec) return std::filesystem::path(POMELO_SOURCE_ASSETS);
  return AssetsDirFor(exe, POMELO_SOURCE_ASSETS);
}

}  // namespace content
