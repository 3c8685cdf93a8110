#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/render/image.h"

namespace content {

// Every sprite the game draws, painted procedurally into one atlas the first time the game runs
// and kept (CachedSpriteAtlas) for the runs after.
// Sprites meant to be tinted at run time (bead_WHITE, cell, corners, arrow,
// confetti, particle) are painted in neutral white/grey so a multiply tint
// gives the intended colour.

// Glossy bead discs, 128x128, in the board's colour order.
inline constexpr std::string_view kBeadRed = "bead_RED";
inline constexpr std::string_view kBeadGreen = "bead_GREEN";
inline constexpr std::string_view kBeadBlue = "bead_BLUE";
inline constexpr std::string_view kBeadOrange = "bead_ORANGE";
inline constexpr std::string_view kBeadPurple = "bead_PURPLE";
inline constexpr std::string_view kBeadPink = "bead_PINK";
inline constexpr std::string_view kBeadYellow = "bead_YELLOW";
// Rainbow bead that matches any colour, 128x128.
inline constexpr std::string_view kBeadColorful = "bead_COLORFUL";
// The bead shape in neutral grey for run-time tinting, 128x128.
inline constexpr std::string_view kBeadWhite = "bead_WHITE";
// The same beads with a white, dark-ringed symbol of their own on top (circle, triangle, square,
// diamond, star, cross, heart; a sparkle on the rainbow bead), so colours are told apart without
// hue: each is its plain bead's name with kSymbolSuffix.
inline constexpr std::string_view kSymbolSuffix = "_symbol";
inline constexpr std::string_view kBeadRedSymbol = "bead_RED_symbol";
inline constexpr std::string_view kBeadGreenSymbol = "bead_GREEN_symbol";
inline constexpr std::string_view kBeadBlueSymbol = "bead_BLUE_symbol";
inline constexpr std::string_view kBeadOrangeSymbol = "bead_ORANGE_symbol";
inline constexpr std::string_view kBeadPurpleSymbol = "bead_PURPLE_symbol";
inline constexpr std::string_view kBeadPinkSymbol = "bead_PINK_symbol";
inline constexpr std::string_view kBeadYellowSymbol = "bead_YELLOW_symbol";
inline constexpr std::string_view kBeadColorfulSymbol = "bead_COLORFUL_symbol";

// Board cell tile, 128x128; the pitch between cells is the full 128 px, the
// rounded tile inside leaves a thin gap to its neighbours.
inline constexpr std::string_view kCell = "cell";
// Cell tiles for the board's four corners: the outer corner has a larger radius.
inline constexpr std::string_view kCornerTopLeft = "corner_TL";
inline constexpr std::string_view kCornerTopRight = "corner_TR";
inline constexpr std::string_view kCornerBottomLeft = "corner_BL";
inline constexpr std::string_view kCornerBottomRight = "corner_BR";

// Black soft shadows around the board. The strips are uniform along their
// length so they tile edge to edge, one per cell: shadow_top (128x32) sits
// above the board and is darkest at its bottom row, shadow_bottom (128x32)
// below it and darkest at its top row, shadow_left/right (32x128) beside it,
// darkest on the side touching the board. shadow_inner (128x128) is laid over
// a cell to make it read as a recessed well: darkest along its top edge,
// fainter down the sides and clear at the bottom.
inline constexpr std::string_view kShadowTop = "shadow_top";
inline constexpr std::string_view kShadowBottom = "shadow_bottom";
inline constexpr std::string_view kShadowLeft = "shadow_left";
inline constexpr std::string_view kShadowRight = "shadow_right";
inline constexpr std::string_view kShadowInner = "shadow_inner";

// The board's one soft drop shadow, in pieces laid on the rim cells: each covers its cell and
// reaches past the board's outer sides there (below the bottom row, past the plinth), clear
// over the board itself. Indexed as the board's tile looks name them: the top-left corner, the
// top edge, the top-right corner, the left edge, the right edge, the bottom-left corner, the
// bottom edge, the bottom-right corner.
inline constexpr std::array<std::string_view, 8> kBoardShadows = {
    "board_shadow_TL", "board_shadow_T",  "board_shadow_TR", "board_shadow_L",
    "board_shadow_R",  "board_shadow_BL", "board_shadow_B",  "board_shadow_BR"};

// The plinth under the bottom row, seamless left to right; the lower
// part is a soft shadow fading out.
inline constexpr std::string_view kLowTile = "low_tile";
// Column arrow pointing down, white, 96x72.
inline constexpr std::string_view kArrow = "arrow";
// Tutorial hand pointing up, 128x176; the fingertip is at the top centre.
inline constexpr std::string_view kHand = "hand";
// Five-pointed stars, 128x128: an empty one, flat grey with a darker rim, for a star not won,
// and the lit one, yellow and bevelled.
inline constexpr std::string_view kStarEmpty = "star_empty";
inline constexpr std::string_view kStarYellow = "star_yellow";
// Green disc with a white tick, 96x96.
inline constexpr std::string_view kCheck = "check";
// Glowing red danger line, 128x16, uniform left to right so it can stretch.
inline constexpr std::string_view kRedLine = "red_line";
// Red wash hanging from a cell tile's top rim, 128x40: strongest at the rim, gone 40 px
// down, cut to the rounded top corners of a plain tile or of the board's top corner tiles.
inline constexpr std::string_view kRedGlow = "red_glow";
inline constexpr std::string_view kRedGlowTopLeft = "red_glow_top_left";
inline constexpr std::string_view kRedGlowTopRight = "red_glow_top_right";
// White rounded confetti strip, 32x16.
inline constexpr std::string_view kConfetti = "confetti";
// White soft round particle, 64x64, gaussian alpha.
inline constexpr std::string_view kParticle = "particle";
// Plain white rounded rectangle, 96x96 with 36 px corners, for nine-slicing
// (kPanelSliceBorder texels a side): cards and buttons of any size.
inline constexpr std::string_view kPanel = "panel";
inline constexpr int kPanelSliceBorder = 40;

/// The seven plain bead sprites in the board's colour order: red, green, blue, orange, purple,
/// pink, yellow.
inline constexpr std::array<std::string_view, 7> kBeadColorSprites = {
    kBeadRed, kBeadGreen, kBeadBlue, kBeadOrange, kBeadPurple, kBeadPink, kBeadYellow};

/// The symbol beads in the board's colour order, the rainbow bead's last.
inline constexpr std::array<std::string_view, 8> kBeadSymbolSprites = {
    kBeadRedSymbol,    kBeadGreenSymbol, kBeadBlueSymbol,   kBeadOrangeSymbol,
    kBeadPurpleSymbol, kBeadPinkSymbol,  kBeadYellowSymbol, kBeadColorfulSymbol};

/// Every sprite name the atlas holds.
inline constexpr std::array kAllSpriteNames = {
    kBeadRed, kBeadGreen, kBeadBlue, kBeadOrange, kBeadPurple, kBeadPink, kBeadYellow,
    kBeadColorful, kBeadWhite, kCell, kCornerTopLeft, kCornerTopRight, kCornerBottomLeft,
    kCornerBottomRight, kShadowTop, kShadowBottom, kShadowLeft, kShadowRight, kShadowInner,
    kLowTile, kArrow, kHand, kStarEmpty, kStarYellow, kCheck, kRedLine, kRedGlow, kRedGlowTopLeft,
    kRedGlowTopRight, kConfetti,
    kParticle,  // and the HUD's:
    kPanel,
    // the symbol beads:
    kBeadRedSymbol, kBeadGreenSymbol, kBeadBlueSymbol, kBeadOrangeSymbol, kBeadPurpleSymbol,
    kBeadPinkSymbol, kBeadYellowSymbol, kBeadColorfulSymbol,
    // the board's shadow:
    kBoardShadows[0], kBoardShadows[1], kBoardShadows[2], kBoardShadows[3], kBoardShadows[4],
    kBoardShadows[5], kBoardShadows[6], kBoardShadows[7]};

/// Where each sprite lies in the atlas: known from the sprites' sizes alone, without painting a
/// pixel, so a run that never draws has every sprite's region all the same.
struct SpriteAtlasLayout {
  int width = 0, height = 0;
  std::map<std::string, platform::RectInt> regions;
};

struct SpriteAtlasImage {
  platform::Image image;  // straight RGBA8; transparent texels carry neighbour colour
  std::map<std::string, platform::RectInt> regions;
};

/// Lays out every sprite in kAllSpriteNames in one image, with 2 px of clear padding around each
/// region.
SpriteAtlasLayout LayOutSpriteAtlas();

/// Paints every sprite into its region of `layout` (which LayOutSpriteAtlas made).
platform::Image PaintSpriteAtlas(const SpriteAtlasLayout& layout);

/// The layout and its pixels.
SpriteAtlasImage DrawSpriteAtlas();

/// A hash of everything that decides the atlas's pixels: the painters' sources (their colours
/// with them), the compiler and maths library that made and run them, and the layout (the sprites'
/// sizes and the atlas's scale).
std::uint64_t SpriteAtlasKey(const SpriteAtlasLayout& layout);

/// The atlas's pixels as kept in `cacheDir` when it holds a whole copy of this very atlas
/// (SpriteAtlasKey); otherwise painted, and kept there for the next run. A copy that is damaged,
/// cut short or stale is painted afresh, never shown; a folder that cannot be written only costs
/// the next run the painting. `note`, when given, says which of these happened.
platform::Image CachedSpriteAtlas(const SpriteAtlasLayout& layout,
                                  const std::filesystem::path& cacheDir,
                                  std::string* note = nullptr);

/// The region of the named sprite; aborts with a message naming the sprite if the atlas has no such
/// sprite.
const platform::RectInt& Region(const SpriteAtlasLayout& atlas, std::string_view name);
const platform::RectInt& Region(const SpriteAtlasImage& atlas, std::string_view name);

}  // namespace content
