#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/board/level.h"
#include "game/board/theme.h"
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

/// Reads levels/*.json and theme.json of `dir`; the sprites are not laid out yet.
AssetsResult LoadGameData(const std::filesystem::path& dir);
/// Lays out the sprite atlas into `assets.sprites` (and its texture into `assets.textures`),
/// touching nothing else of `assets`. Its pixels are made the first time something reads them
/// (MakeSpritePixels, or a renderer's first frame): read from the copy kept in `cacheDir` when
/// one is given and holds this very atlas, else painted (and kept there). A run that never
/// draws never pays for them.
void LayOutSprites(GameAssets& assets, std::optional<std::filesystem::path> cacheDir = {});
/// Makes the atlas's pixels now, for a run that will draw: on another thread, while the window
/// opens, so the first frame does not wait for them.
void MakeSpritePixels(const GameAssets& assets);
/// Reads levels/*.json and theme.json of `dir` and lays out the sprite atlas, painted when first
/// read and kept nowhere.
AssetsResult LoadGameAssets(const std::filesystem::path& dir);
/// Where a program at `exe` finds its levels and theme: the installed `<prefix>/share/pomelo`
/// when it holds levels (the program in `<prefix>/bin`), else an `assets` folder beside the
/// program, else `sourceAssets`.
std::filesystem::path AssetsDirFor(const std::filesystem::path& exe,
                                   const std::filesystem::path& sourceAssets);
/// The running program's AssetsDirFor, with the source tree it was built from as the last
/// resort; `--assets` overrides it.
std::filesystem::path DefaultAssetsDir();

}  // namespace content
