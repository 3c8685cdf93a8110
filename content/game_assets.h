#pragma once

#include <filesystem>
#include <memory>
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
};

struct AssetsResult {
  std::unique_ptr<GameAssets> assets;
  std::string error;  // "<file>: <field>: <what is wrong>"; empty when loaded
};

/// Draws the sprite atlas and reads levels/*.json and theme.json of `dir`.
AssetsResult LoadGameAssets(const std::filesystem::path& dir);
/// The assets installed beside the program (or under ../share/pomelo), else the source tree's.
std::filesystem::path DefaultAssetsDir();

}  // namespace content
