/*
 * Draws every sprite of the atlas in code and looks up where each one ended up. A list of named
 * paint callables is built first, a small group of threads works through it into slots of the same
 * order, and the finished pictures are packed into one image with a region per name. Callers draw
 * the atlas once and then ask for regions by sprite name; a name the atlas lacks ends the program.
 */
#include "content/sprite_atlas.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "content/art/atlas_packer.h"
#include "content/art/bead_painter.h"
#include "content/art/icon_painter.h"
#include "content/art/symbol_painter.h"
#include "content/art/tile_painter.h"
#include "platform/core/compat_thread.h"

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

// The name is a view and the callable runs later, possibly on another thread, so the name's
// storage must outlive the painting and the callable must own what it captures.
struct SpritePainter {
  std::string_view name;
  std::function<platform::Image()> paint;
};

// The list's order becomes the order of the slots and of packing. Its length must match
// kAllSpriteNames, so a new sprite needs an entry in both.
std::vector<SpritePainter> AllSpritePainters() {
  std::vector<SpritePainter> painters;
  for (const BeadPaint& bead : kBeadPalette) {
    painters.push_back({bead.name, [body = bead.body] { return art::PaintPlainBead(body); }});
  }
  painters.push_back({kBeadColorful, [] { return art::PaintRainbowBead(); }});
  painters.push_back({kBeadWhite, [] { return art::PaintPlainBead(art::Rgb(238, 238, 240)); }});
  painters.push_back({kCell, [] { return art::PaintTile(art::TileRadii()); }});
  for (const auto& [name, corner] : kBoardCorners) {
    painters.push_back({name, [c = corner] { return art::PaintTile(art::CornerTileRadii(c)); }});
  }
  // The first flag makes the strip vertical, the second puts the dark end at the bottom or right.
  // The top strip is thus darkest along its bottom edge and the left strip along its right edge.
  painters.push_back({kShadowTop, [] { return art::PaintShadowStrip(false, true); }});
  painters.push_back({kShadowBottom, [] { return art::PaintShadowStrip(false, false); }});
  painters.push_back({kShadowLeft, [] { return art::PaintShadowStrip(true, true); }});
  painters.push_back({kShadowRight, [] { return art::PaintShadowStrip(true, false); }});
  painters.push_back({kShadowInner, art::PaintInnerShadow});
  for (std::size_t i = 0; i < kBoardShadows.size(); ++i) {
    // The index is copied into the callable, which runs after this loop has ended; a reference
    // would dangle.
    painters.push_back(
        {kBoardShadows[i], [i] { return art::PaintBoardShadow(art::BoardShadowSides(i)); }});
  }
  painters.push_back({kLowTile, art::PaintLowTile});
  painters.push_back({kArrow, art::PaintArrow});
  painters.push_back({kHand, art::PaintHand});
  painters.push_back(
      {kStarBlue, [] { return art::PaintStar(art::Rgb(72, 118, 196), art::Rgb(128, 172, 236)); }});
  painters.push_back(
      {kStarYellow, [] { return art::PaintStar(art::Rgb(246, 170, 20), art::Rgb(255, 222, 86)); }});
  painters.push_back({kCheck, art::PaintCheck});
  painters.push_back({kRedLine, art::PaintRedLine});
  painters.push_back({kRedGlow, [] { return art::PaintRedGlow(art::TileRadii()); }});
  painters.push_back({kRedGlowTopLeft, [] {
                        return art::PaintRedGlow(art::CornerTileRadii(art::BoardCorner::TopLeft));
                      }});
  painters.push_back({kRedGlowTopRight, [] {
                        return art::PaintRedGlow(art::CornerTileRadii(art::BoardCorner::TopRight));
                      }});
  painters.push_back({kConfetti, art::PaintConfetti});
  painters.push_back({kParticle, art::PaintParticle});
  painters.push_back({kPanel, art::PaintPanel});
  // One index picks the colour, the sprite name and the symbol, so the three arrays must keep the
  // same order: index 0 pairs red with the ring, index 6 yellow with the heart.
  for (std::size_t i = 0; i < std::size(kBeadPalette); ++i) {
    painters.push_back({kBeadSymbolSprites[i], [body = kBeadPalette[i].body, i] {
                          return art::PaintPlainBead(body, art::kBeadSymbols[i]);
                        }});
  }
  painters.push_back(
      {kBeadColorfulSymbol, [] { return art::PaintRainbowBead(art::BeadSymbol::Sparkle); }});
  return painters;
}

// The painters share nothing, and painting them one after another was most of
// the time before the first picture, so they paint side by side; each picture
// lands in its own slot, and the atlas comes out the same whatever the order.
std::vector<art::NamedImage> PaintAllSprites() {
  const std::vector<SpritePainter> painters = AllSpritePainters();
  // Sized before any thread starts, so the vector never reallocates while slots are being filled.
  std::vector<art::NamedImage> sprites(painters.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // The atomic increment hands each index to exactly one thread, so no slot is written twice. A
    // thread stops at the first index past the end, and quick threads simply take more sprites.
    for (std::size_t i = next++; i < painters.size(); i = next++) {
      sprites[i] = {painters[i].name, painters[i].paint()};
    }
  };
  // The calling thread paints too, hence the minus one: 4 hardware threads give 3 helpers, 16 are
  // capped to 7, and a reported 0 or 1 gives none.
  const unsigned helpers = std::min(std::max(platform::HardwareThreads(), 1u), 8u) - 1;
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
  // With no helpers this call paints the whole list.
  work();
  // Joining must come before the return: the helpers use this function's locals by reference, and
  // the slots are complete only once they have all finished.
  for (std::thread& t : threads) t.join();
  return sprites;
}

}  // namespace

SpriteAtlasImage DrawSpriteAtlas() {
  const std::vector<art::NamedImage> sprites = PaintAllSprites();
  // Compares only the counts, so a wrong or repeated name passes here.
  assert(sprites.size() == kAllSpriteNames.size());
  return art::PackShelves(sprites, kAtlasWidth, kPadding);
}

// The result refers into the atlas's own map, so it must not outlive the atlas.
const platform::RectInt& Region(const SpriteAtlasImage& atlas, std::string_view name) {
  const auto it = atlas.regions.find(std::string(name));
  if (it == atlas.regions.end()) {
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "content::Region: the sprite atlas has no sprite named \"%.*s\"\n",
                 static_cast<int>(name.size()), name.data());
    std::abort();
  }
  return it->second;
}

}  // namespace content
