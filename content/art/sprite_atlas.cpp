#include "content/sprite_atlas.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "content/art/atlas_packer.h"
#include "content/art/bead_painter.h"
#include "content/art/icon_painter.h"
#include "content/art/tile_painter.h"

namespace content {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 2;

struct BeadPaint {
  std::string_view name;
  art::Color body;
};

// Candy colours; neighbours in the order differ in brightness as well as hue,
// so a glance tells them apart even at small sizes.
constexpr BeadPaint kBeadPalette[] = {
    {kBeadRed, art::Rgb(234, 46, 58)},     {kBeadGreen, art::Rgb(64, 196, 84)},
    {kBeadBlue, art::Rgb(40, 124, 236)},   {kBeadOrange, art::Rgb(255, 138, 24)},
    {kBeadPurple, art::Rgb(150, 76, 214)}, {kBeadPink, art::Rgb(252, 98, 178)},
    {kBeadYellow, art::Rgb(255, 206, 36)},
};

constexpr std::pair<std::string_view, art::BoardCorner> kBoardCorners[] = {
    {kCornerTopLeft, art::BoardCorner::TopLeft},
    {kCornerTopRight, art::BoardCorner::TopRight},
    {kCornerBottomLeft, art::BoardCorner::BottomLeft},
    {kCornerBottomRight, art::BoardCorner::BottomRight},
};

std::vector<art::NamedImage> PaintAllSprites() {
  std::vector<art::NamedImage> sprites;
  for (const BeadPaint& bead : kBeadPalette)
    sprites.push_back({bead.name, art::PaintPlainBead(bead.body)});
  sprites.push_back({kBeadColorful, art::PaintRainbowBead()});
  sprites.push_back({kBeadWhite, art::PaintPlainBead(art::Rgb(238, 238, 240))});
  sprites.push_back({kCell, art::PaintTile(art::TileRadii())});
  for (const auto& [name, corner] : kBoardCorners) {
    sprites.push_back({name, art::PaintTile(art::CornerTileRadii(corner))});
  }
  sprites.push_back({kShadowTop, art::PaintShadowStrip(false, true)});
  sprites.push_back({kShadowBottom, art::PaintShadowStrip(false, false)});
  sprites.push_back({kShadowLeft, art::PaintShadowStrip(true, true)});
  sprites.push_back({kShadowRight, art::PaintShadowStrip(true, false)});
  sprites.push_back({kShadowInner, art::PaintInnerShadow()});
  sprites.push_back({kLowTile, art::PaintLowTile()});
  sprites.push_back({kArrow, art::PaintArrow()});
  sprites.push_back({kHand, art::PaintHand()});
  sprites.push_back({kStarBlue, art::PaintStar(art::Rgb(72, 118, 196), art::Rgb(128, 172, 236))});
  sprites.push_back({kStarYellow, art::PaintStar(art::Rgb(246, 170, 20), art::Rgb(255, 222, 86))});
  sprites.push_back({kCheck, art::PaintCheck()});
  sprites.push_back({kRedLine, art::PaintRedLine()});
  sprites.push_back({kRedGlow, art::PaintRedGlow(art::TileRadii())});
  sprites.push_back(
      {kRedGlowTopLeft, art::PaintRedGlow(art::CornerTileRadii(art::BoardCorner::TopLeft))});
  sprites.push_back(
      {kRedGlowTopRight, art::PaintRedGlow(art::CornerTileRadii(art::BoardCorner::TopRight))});
  sprites.push_back({kConfetti, art::PaintConfetti()});
  sprites.push_back({kParticle, art::PaintParticle()});
  sprites.push_back({kPanel, art::PaintPanel()});
  return sprites;
}

}  // namespace

SpriteAtlasImage DrawSpriteAtlas() {
  const std::vector<art::NamedImage> sprites = PaintAllSprites();
  assert(sprites.size() == kAllSpriteNames.size());
  return art::PackShelves(sprites, kAtlasWidth, kPadding);
}

const platform::RectInt& Region(const SpriteAtlasImage& atlas, std::string_view name) {
  const auto it = atlas.regions.find(std::string(name));
  if (it == atlas.regions.end()) {
    std::fprintf(stderr, "content::Region: the sprite atlas has no sprite named \"%.*s\"\n",
                 static_cast<int>(name.size()), name.data());
    std::abort();
  }
  return it->second;
}

}  // namespace content
