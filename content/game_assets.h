#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/base/level.h"
#include "game/base/theme.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace content {

/// What the game loads once at start-up and every scene load reuses.
struct GameAssets {
  std::vector<Pomelo::Level> levels;
  Pomelo::ThemeData theme;
  platform::TextureRegistry textures;
  platform::SpriteSheet sprites;  // the procedural atlas
  /// The words of the text burst for groups of 5, 6, 7, 8, 9 and 10 or more,
  /// drawn with the game's font by the app at start-up; null where no font was drawn.
  std::array<std::shared_ptr<const platform::Texture>, 6> textBurstTextures{};
};

/// The words the text burst shows, by group size 5, 6, 7, 8, 9 and 10 or more.
inline constexpr std::array<const char*, 6> kTextBurstWords = {"Nice!",    "Great!",   "Super!",
                                                               "Amazing!", "Awesome!", "Unreal!"};

struct AssetsResult {
  std::unique_ptr<GameAssets> assets;
  std::string error;  // "<file>: <field>: <what is wrong>"; empty when loaded
};

/// Reads levels/*.json and theme.json of `dir`; the sprites are not painted yet.
AssetsResult LoadGameData(const std::filesystem::path& dir);
/// Paints the sprite atlas into `assets.textures` and `assets.sprites`, touching nothing else of
/// `assets`: it may run on another thread while the rest is read.
void PaintSprites(GameAssets& assets);
/// Reads levels/*.json and theme.json of `dir` and paints the sprite atlas.
AssetsResult LoadGameAssets(const std::filesystem::path& dir);
/// The assets installed beside the program (or under ../share/pomelo), else the source tree's.
std::filesystem::path DefaultAssetsDir();

}  // namespace content
