/*
 * Builds the game's sprite atlas from code instead of loading picture files. One list pairs each
 * sprite's name and size with a function that paints it. The layout step reads only the names and
 * sizes, so regions can be known before a pixel is painted; the painting step runs the functions
 * on several threads and composes the results into that layout. Both steps rebuild the list, so it
 * has to come out the same on every call. Lookups by name then return a sprite's rectangle, and an
 * unknown name ends the program.
 */
#include "content/sprite_atlas.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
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

// Pairs each corner sprite's name with the corner whose radii its tile is painted with.
constexpr std::pair<std::string_view, art::BoardCorner> kBoardCorners[] = {
    {kCornerTopLeft, art::BoardCorner::TopLeft},
    {kCornerTopRight, art::BoardCorner::TopRight},
    {kCornerBottomLeft, art::BoardCorner::BottomLeft},
    {kCornerBottomRight, art::BoardCorner::BottomRight},
};

// One atlas entry. The size must equal that of the image paint returns, because space is set aside
// from the size alone, before paint runs.
struct SpritePainter {
  std::string_view name;
  art::PixelSize size;
  std::function<platform::Image()> paint;
};

std::vector<SpritePainter> AllSpritePainters() {
  using art::kBeadSize, art::kTileSize;
  std::vector<SpritePainter> painters;
  // The colour is copied into each closure, so a painter doesn't depend on the loop that made it
  // and can run later on another thread.
  for (const BeadPaint& bead : kBeadPalette) {
    painters.push_back(
        {bead.name, kBeadSize, [body = bead.body] { return art::PaintPlainBead(body); }});
  }
  painters.push_back({kBeadColorful, kBeadSize, [] { return art::PaintRainbowBead(); }});
  painters.push_back(
      {kBeadWhite, kBeadSize, [] { return art::PaintPlainBead(art::Rgb(238, 238, 240)); }});
  painters.push_back({kCell, kTileSize, [] { return art::PaintTile(art::TileRadii()); }});
  for (const auto& [name, corner] : kBoardCorners) {
    painters.push_back(
        {name, kTileSize, [c = corner] { return art::PaintTile(art::CornerTileRadii(c)); }});
  }
  // The inner lambda captures by value because it outlives this call, and with it the two flags.
  const auto strip = [](bool vertical, bool darkAtFarEnd) {
    return [=] { return art::PaintShadowStrip(vertical, darkAtFarEnd); };
  };
  painters.push_back({kShadowTop, art::ShadowStripSize(false), strip(false, true)});
  painters.push_back({kShadowBottom, art::ShadowStripSize(false), strip(false, false)});
  painters.push_back({kShadowLeft, art::ShadowStripSize(true), strip(true, true)});
  painters.push_back({kShadowRight, art::ShadowStripSize(true), strip(true, false)});
  painters.push_back({kShadowInner, kTileSize, art::PaintInnerShadow});
  // The index itself selects the rim sides, so the order of kBoardShadows must agree with
  // BoardShadowSides.
  for (std::size_t i = 0; i < kBoardShadows.size(); ++i) {
    const art::RimSides sides = art::BoardShadowSides(i);
    painters.push_back({kBoardShadows[i], art::ShadowPieceFrame(sides).size(),
                        [sides] { return art::PaintBoardShadow(sides); }});
  }
  painters.push_back({kLowTile, art::kLowTileSize, art::PaintLowTile});
  painters.push_back({kArrow, art::kArrowSize, art::PaintArrow});
  painters.push_back({kHand, art::kHandSize, art::PaintHand});
  painters.push_back({kStarEmpty, art::kStarSize, art::PaintEmptyStar});
  painters.push_back({kStarYellow, art::kStarSize, [] {
                        return art::PaintStar(art::Rgb(246, 170, 20), art::Rgb(255, 222, 86));
                      }});
  painters.push_back({kCheck, art::kCheckSize, art::PaintCheck});
  painters.push_back({kRedLine, art::kRedLineSize, art::PaintRedLine});
  painters.push_back(
      {kRedGlow, art::kRedGlowSize, [] { return art::PaintRedGlow(art::TileRadii()); }});
  painters.push_back({kRedGlowTopLeft, art::kRedGlowSize, [] {
                        return art::PaintRedGlow(art::CornerTileRadii(art::BoardCorner::TopLeft));
                      }});
  painters.push_back({kRedGlowTopRight, art::kRedGlowSize, [] {
                        return art::PaintRedGlow(art::CornerTileRadii(art::BoardCorner::TopRight));
                      }});
  painters.push_back({kConfetti, art::kConfettiSize, art::PaintConfetti});
  painters.push_back({kParticle, art::kParticleSize, art::PaintParticle});
  painters.push_back({kPanel, art::kPanelSize, art::PaintPanel});
  // Three tables are read by the same index: palette, sprite names and symbols. Index 0 is the red
  // bead with the circle, index 6 the yellow one with the heart. Reordering one table alone would
  // put a symbol on the wrong colour. The eighth symbol, the sparkle, is left for the rainbow bead
  // below.
  for (std::size_t i = 0; i < std::size(kBeadPalette); ++i) {
    painters.push_back({kBeadSymbolSprites[i], kBeadSize, [body = kBeadPalette[i].body, i] {
                          return art::PaintPlainBead(body, art::kBeadSymbols[i]);
                        }});
  }
  painters.push_back({kBeadColorfulSymbol, kBeadSize,
                      [] { return art::PaintRainbowBead(art::BeadSymbol::Sparkle); }});
  return painters;
}

// The painters share nothing, and painting them one after another was most of
// the time before the first picture, so they paint side by side; each picture
// lands in its own slot, and the atlas comes out the same whatever the order.
std::vector<art::NamedImage> PaintAllSprites(const std::vector<SpritePainter>& painters) {
  // Sized up front so that the vector never reallocates while threads write to their slots.
  std::vector<art::NamedImage> sprites(painters.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // The atomic increment hands each index to exactly one thread, and a thread that finishes
    // early simply takes the next one.
    for (std::size_t i = next++; i < painters.size(); i = next++) {
      sprites[i] = {painters[i].name, painters[i].paint()};
    }
  };
  // The calling thread paints too, hence the minus one: 4 hardware threads give 3 helpers, 16 are
  // capped to 7, and a reported 0 gives none, leaving all the work to the caller.
  const unsigned helpers = std::min(std::max(platform::HardwareThreads(), 1u), 8u) - 1;
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  // The helpers use locals of this function by reference, so all must finish before it returns.
  for (std::thread& t : threads) t.join();
  return sprites;
}

}  // namespace

SpriteAtlasLayout LayOutSpriteAtlas() {
  std::vector<art::NamedSize> sizes;
  for (const SpritePainter& p : AllSpritePainters()) sizes.push_back({p.name, p.size});
  // Compares only the counts, and only in builds with asserts on; a wrong or repeated name passes
  // here.
  assert(sizes.size() == kAllSpriteNames.size());
  return art::PackShelves(sizes, kAtlasWidth, kPadding);
}

// Expects a layout made by LayOutSpriteAtlas, which is built from the same list of sprites.
platform::Image PaintSpriteAtlas(const SpriteAtlasLayout& layout) {
  return art::Compose(layout, PaintAllSprites(AllSpritePainters()));
}

SpriteAtlasImage DrawSpriteAtlas() {
  SpriteAtlasLayout layout = LayOutSpriteAtlas();
  platform::Image image = PaintSpriteAtlas(layout);
  // The regions are moved out only now, since painting still needed the whole layout.
  return {std::move(image), std::move(layout.regions)};
}

namespace {

// Returns a reference into the map, so it is valid only while the atlas that owns the map lives.
// The name is copied to a std::string because the map's default ordering can't look up a
// string_view.
const platform::RectInt& FindRegion(const std::map<std::string, platform::RectInt>& regions,
                                    std::string_view name) {
  const auto it = regions.find(std::string(name));
  if (it == regions.end()) {
    // A string_view needn't end in a null, so the length is passed explicitly.
    std::fprintf(stderr, "content::Region: the sprite atlas has no sprite named \"%.*s\"\n",
                 static_cast<int>(name.size()), name.data());
    std::abort();
  }
  return it->second;
}

}  // namespace

const platform::RectInt& Region(const SpriteAtlasLayout& atlas, std::string_view name) {
  return FindRegion(atlas.regions, name);
}

const platform::RectInt& Region(const SpriteAtlasImage& atlas, std::string_view name) {
  return FindRegion(atlas.regions, name);
}

}  // namespace content
