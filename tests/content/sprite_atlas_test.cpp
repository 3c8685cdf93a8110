/*
 * Checks the painted sprite atlas by reading its pixels back: where the regions lie, what colours
 * and symbols the beads and stars show, how the board shadow's pieces join, and how a kept copy on
 * disk is read or painted again. One atlas, painted on first use, serves the tests as the
 * reference picture. Small helpers turn pixels into hues or masks of white, so that colours and
 * shapes are compared within tolerances, while the layout and the kept copies must match exactly.
 * The kept-atlas tests share a fixture that gives each of them an absent folder to begin with. The
 * last test writes a small picture as PNG and reads it back.
 */
#include "content/sprite_atlas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/art/symbol_painter.h"
#include "content/art/tile_painter.h"
#include "platform/render/image.h"
#include "platform/render/png_writer.h"

namespace content {
namespace {

using platform::Image;
using platform::RectInt;
using platform::Rgba8;

// Painted at the first call and kept for the rest of the process, so the tests share one picture.
// It is returned const because a change made by one test would reach the others.
const SpriteAtlasImage& Atlas() {
  static const SpriteAtlasImage atlas = DrawSpriteAtlas();
  return atlas;
}

struct Hsv {
  float hue_degrees, saturation, value;
};

// Hue comes from which channel is largest and how the other two differ. Adding 6 before the fmod
// keeps reds that lean to blue positive: (1, 0, 0.5) gives -0.5, then 5.5, then 330 degrees. A
// grey has no delta, so it gets hue 0 and saturation 0, and black skips the division by max.
Hsv ToHsv(Rgba8 p) {
  const float r = p.r / 255.0f, g = p.g / 255.0f, b = p.b / 255.0f;
  const float max = std::max({r, g, b}), min = std::min({r, g, b}), delta = max - min;
  float hue = 0;
  if (delta > 0) {
    if (max == r)
      hue = 60.0f * std::fmod((g - b) / delta + 6.0f, 6.0f);
    else if (max == g)
      hue = 60.0f * ((b - r) / delta + 2.0f);
    else
      hue = 60.0f * ((r - g) / delta + 4.0f);
  }
  return {hue, max > 0 ? delta / max : 0.0f, max};
}

// Hue is a circle, so the shorter way round counts: 350 and 10 differ by 340 one way and 20 the
// other, and the answer is 20. It never exceeds 180.
float HueDistance(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 10 and one starting there are apart.
bool Overlap(RectInt a, RectInt b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

RectInt Grow(RectInt r, int by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

TEST(SpriteAtlasTest, EveryRegionIsInsideDisjointPaddedAndPainted) {
  const SpriteAtlasImage& atlas = Atlas();
  const Image& image = atlas.image;
  ASSERT_EQ(atlas.regions.size(), kAllSpriteNames.size());
  // One flag per atlas pixel, set for those inside some region. What is still unset after the loop
  // must be wholly clear.
  std::vector<bool> claimed(static_cast<std::size_t>(image.width) * image.height, false);
  for (std::string_view name : kAllSpriteNames) {
    SCOPED_TRACE(std::string(name));
    const RectInt r = Region(atlas, name);
    ASSERT_GT(r.width, 0);
    ASSERT_GT(r.height, 0);
    // These bounds have to be fatal: the loops below index `claimed` and read pixels by this
    // rectangle, and would run outside both if it stuck out of the image.
    ASSERT_GE(r.x, 0);
    ASSERT_GE(r.y, 0);
    ASSERT_LE(r.x + r.width, image.width);
    ASSERT_LE(r.y + r.height, image.height);
    bool painted = false;
    for (int y = r.y; y < r.y + r.height; ++y) {
      for (int x = r.x; x < r.x + r.width; ++x) {
        claimed[static_cast<std::size_t>(y) * image.width + x] = true;
        painted = painted || platform::GetPixel(image, x, y).a > 0;
      }
    }
    EXPECT_TRUE(painted) << "sprite is blank";
    for (std::string_view other : kAllSpriteNames) {
      // Growing both by one pixel and still not touching means at least two
      // clear pixels between them, so filtering never bleeds one into another.
      if (other != name) {
        // With a gap of two, edges at 10 and 12 grow to 11 and 11, which touch without
        // overlapping. With a gap of one they would overlap and fail.
        EXPECT_FALSE(Overlap(Grow(r, 1), Grow(Region(atlas, other), 1))) << other;
      }
    }
  }
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!claimed[static_cast<std::size_t>(y) * image.width + x]) {
        ASSERT_EQ(platform::GetPixel(image, x, y).a, 0) << "stray paint at " << x << "," << y;
      }
    }
  }
}

// Where a symbol paints its white: opaque, near-white pixels.
std::vector<bool> WhiteOf(const Image& image, RectInt r) {
  // Filled row by row from the region's own corner, so masks of two regions can be compared index
  // by index only when the regions are the same size.
  std::vector<bool> mask;
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) {
      const Rgba8 p = platform::GetPixel(image, x, y);
      mask.push_back(p.a > 200 && p.r > 225 && p.g > 225 && p.b > 225);
    }
  }
  return mask;
}

// Pixels in which two masks differ, over the pixels either covers.
double Unshared(const std::vector<bool>& a, const std::vector<bool>& b) {
  // Both masks must be the same length, as `b` is indexed by the size of `a`. Two shapes of 100
  // pixels that share 80 differ in 40 of 120, which gives 0.33. Two empty masks give 0, the same
  // as a perfect match, so a caller has to check separately that something was painted.
  int differ = 0, either = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    differ += a[i] != b[i] ? 1 : 0;
    either += a[i] || b[i] ? 1 : 0;
  }
  return either > 0 ? static_cast<double>(differ) / either : 0.0;
}

TEST(SpriteAtlasTest, EveryColourHasItsOwnSymbolAndTheSymbolBeadIsItsBeadWithThatSymbolOnTop) {
  using art::kBeadSymbols;
  // Kept in the order of kBeadSymbols. The second half of the test relies on that order matching
  // the symbol sprites, index for index.
  std::vector<std::vector<bool>> symbols;
  for (art::BeadSymbol s : kBeadSymbols) {
    const Image painted = art::PaintSymbol(s);
    symbols.push_back(WhiteOf(painted, {0, 0, painted.width, painted.height}));
  }
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const auto white = std::count(symbols[i].begin(), symbols[i].end(), true);
    EXPECT_GT(white, 900) << "symbol " << i << " is too small to read";
    // The measure is the same either way round, so each pair is compared once.
    for (std::size_t j = i + 1; j < symbols.size(); ++j) {
      EXPECT_GT(Unshared(symbols[i], symbols[j]), 0.2)
          << "symbols " << i << " and " << j << " share their outline";
    }
  }

  // Each plain bead, and the rainbow one, has its symbol bead: the same rim, the symbol's
  // white in the middle, and a symbol no other colour's bead carries.
  std::vector<std::string_view> plain(kBeadColorSprites.begin(), kBeadColorSprites.end());
  // The rainbow bead goes last, so its symbol bead must also be last in kBeadSymbolSprites.
  plain.push_back(kBeadColorful);
  ASSERT_EQ(plain.size(), kBeadSymbolSprites.size());
  const SpriteAtlasImage& atlas = Atlas();
  for (std::size_t i = 0; i < plain.size(); ++i) {
    SCOPED_TRACE(std::string(kBeadSymbolSprites[i]));
    EXPECT_EQ(kBeadSymbolSprites[i], std::string(plain[i]) + std::string(kSymbolSuffix));
    const RectInt marked = Region(atlas, kBeadSymbolSprites[i]);
    const RectInt bare = Region(atlas, plain[i]);
    const Rgba8 rim = platform::GetPixel(atlas.image, marked.x + 64, marked.y + 8);
    const Rgba8 bareRim = platform::GetPixel(atlas.image, bare.x + 64, bare.y + 8);
    EXPECT_EQ(rim.r, bareRim.r);
    EXPECT_EQ(rim.a, bareRim.a);
    const std::vector<bool> white = WhiteOf(atlas.image, marked);
    const std::vector<bool> bareWhite = WhiteOf(atlas.image, bare);
    std::vector<bool> added(white.size());
    // Only white that the symbol brought counts. A plain bead may have near-white pixels of its
    // own, and the white bead surely could, so those are taken out first. Symbol pixels that fall
    // on them are lost too, which the 0.1 allowance below has to absorb.
    for (std::size_t k = 0; k < white.size(); ++k) added[k] = white[k] && !bareWhite[k];
    for (std::size_t j = 0; j < symbols.size(); ++j) {
      // The symbol was painted as an image of its own, so this needs that image and the bead's
      // region to have the same size.
      const double unshared = Unshared(added, symbols[j]);
      if (j == i) {
        EXPECT_LT(unshared, 0.1) << "the bead carries another symbol than its own";
      } else {
        EXPECT_GT(unshared, 0.2) << "the bead carries symbol " << j;
      }
    }
  }
}

// The board's shadow is one soft shape: its pieces, laid cell by cell round the rim, meet
// without a seam, stay clear over the board, and never step sharply from one pixel to the next.
TEST(SpriteAtlasTest, TheBoardShadowsPiecesMeetWithoutASeamAndFadeSoftly) {
  constexpr int kCell = 128;
  // The frame is in the cell's coordinates, where left and top may be negative because the shadow
  // reaches beyond the cell. The image's pixel (0, 0) lies at (frame.left, frame.top).
  struct Piece {
    Image image;
    art::ShadowFrame frame;
  };
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < kBoardShadows.size(); ++i) {
    const art::RimSides sides = art::BoardShadowSides(i);
    pieces.push_back({art::PaintBoardShadow(sides), art::ShadowPieceFrame(sides)});
    ASSERT_EQ(pieces.back().image.width, pieces.back().frame.width());
    ASSERT_EQ(pieces.back().image.height, pieces.back().frame.height());
  }
  // The alpha at a point of the cell's own pixels (x, y; the cell is 0..128).
  const auto alpha = [&](std::size_t i, int x, int y) {
    // Moves a cell point into the piece's image: with a frame starting at -40, cell column 0 is
    // image column 40.
    const Piece& p = pieces[i];
    return static_cast<int>(platform::GetPixel(p.image, x - p.frame.left, y - p.frame.top).a);
  };
  // Neighbours along the rim, and the side they share: (a's right column, b's left column) when
  // across, (a's bottom row, b's top row) when down.
  enum { TL, T, TR, L, R, BL, B, BR };
  // The names index `pieces`, so their order must follow that of kBoardShadows. A side piece is
  // also joined to itself, since it repeats along a side longer than one cell.
  const struct {
    std::size_t a, b;
    bool across;
  } joins[] = {{TL, T, true},  {T, T, true},   {T, TR, true},  {BL, B, true},
               {B, B, true},   {B, BR, true},  {TL, L, false}, {L, L, false},
               {L, BL, false}, {TR, R, false}, {R, R, false},  {R, BR, false}};
  for (const auto& j : joins) {
    SCOPED_TRACE(testing::Message() << "pieces " << j.a << " and " << j.b);
    const Piece& a = pieces[j.a];
    if (j.across) {
      // The rows are those of `a`, including the ones outside the cell, so the frame of `b` must
      // span them too. The alphas may differ by 2 of 255.
      for (int y = a.frame.top; y < a.frame.bottom; ++y) {
        EXPECT_NEAR(alpha(j.a, kCell - 1, y), alpha(j.b, 0, y), 2) << "row " << y;
      }
    } else {
      for (int x = a.frame.left; x < a.frame.right; ++x) {
        EXPECT_NEAR(alpha(j.a, x, kCell - 1), alpha(j.b, x, 0), 2) << "column " << x;
      }
    }
  }
  // Outward from the middle of each rim side: dark by the board (but above it, as the shadow
  // falls downward), fading with no step, gone by the piece's end.
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "piece " << i);
    EXPECT_EQ(alpha(i, kCell / 2, kCell / 2), 0) << "the shadow shows over the board";
    const art::RimSides sides = art::BoardShadowSides(i);
    const art::ShadowFrame& f = pieces[i].frame;
    // Each walk starts at a rim side and steps outward, with its length taken from the frame. With
    // a left edge at -40 it reads columns 0 to -39. The bottom walk starts 36 rows below the cell,
    // so the rows before that are not held to the fading rule. The top asks for no least darkness,
    // only for the fade.
    const struct {
      bool rim;
      int x, y, dx, dy, steps, darkest;
    } walks[] = {{sides.left, 0, kCell / 2, -1, 0, -f.left, 40},
                 {sides.right, kCell - 1, kCell / 2, 1, 0, f.right - kCell, 40},
                 {sides.top, kCell / 2, 0, 0, -1, -f.top, 0},
                 {sides.bottom, kCell / 2, kCell + 36, 0, 1, f.bottom - kCell - 36, 60}};
    for (const auto& w : walks) {
      if (!w.rim) continue;
      std::vector<int> profile;
      for (int k = 0; k < w.steps; ++k) profile.push_back(alpha(i, w.x + k * w.dx, w.y + k * w.dy));
      // Fatal, because the checks below take the largest and the last element, which an empty
      // profile does not have.
      ASSERT_GT(profile.size(), 8u);
      EXPECT_GE(*std::max_element(profile.begin(), profile.end()), w.darkest) << "too faint";
      EXPECT_LT(profile.back(), 6) << "cut off before it fades out";
      // Starts at 3, so the first compared pair is steps 2 and 3 and the pixels right at the rim
      // may still rise. From there alpha may only hold or fall, by at most 12 a pixel.
      for (std::size_t k = 3; k < profile.size(); ++k) {
        EXPECT_LE(profile[k], profile[k - 1]) << "step " << k;
        EXPECT_LE(profile[k - 1] - profile[k], 12) << "a hard edge at step " << k;
      }
    }
  }
}

TEST(SpriteAtlasTest, BeadsAreOpaqueDiscsOfTheirColour) {
  struct Case {
    std::string_view name;
    float hue;  // < 0: neutral grey
  };
  const Case cases[] = {
      {kBeadRed, 0},      {kBeadGreen, 125}, {kBeadBlue, 215},  {kBeadOrange, 30},
      {kBeadPurple, 275}, {kBeadPink, 325},  {kBeadYellow, 48}, {kBeadWhite, -1},
  };
  const SpriteAtlasImage& atlas = Atlas();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    const RectInt r = Region(atlas, c.name);
    const Rgba8 centre = platform::GetPixel(atlas.image, r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_EQ(centre.a, 255);
    const Hsv hsv = ToHsv(centre);
    // A grey's hue means nothing, and ToHsv would report 0, which is red. The white bead is
    // therefore judged by low saturation and brightness instead.
    if (c.hue < 0) {
      EXPECT_LT(hsv.saturation, 0.08f);
      EXPECT_GT(hsv.value, 0.6f);
    } else {
      EXPECT_LT(HueDistance(hsv.hue_degrees, c.hue), 15.0f) << "hue " << hsv.hue_degrees;
      EXPECT_GT(hsv.saturation, 0.5f);
    }
    // Two opposite corners must be clear, which a filled square would fail even with the right
    // colour in its centre.
    EXPECT_EQ(platform::GetPixel(atlas.image, r.x, r.y).a, 0);
    EXPECT_EQ(platform::GetPixel(atlas.image, r.x + r.width - 1, r.y + r.height - 1).a, 0);
  }

  // The rainbow bead has no single hue; it must sweep through clearly
  // different ones around its disc.
  const RectInt r = Region(atlas, kBeadColorful);
  const auto at = [&](float angle) {
    return platform::GetPixel(atlas.image,
                              r.x + r.width / 2 + static_cast<int>(30 * std::cos(angle)),
                              r.y + r.height / 2 + static_cast<int>(30 * std::sin(angle)));
  };
  EXPECT_EQ(platform::GetPixel(atlas.image, r.x + r.width / 2, r.y + r.height / 2).a, 255);
  EXPECT_EQ(platform::GetPixel(atlas.image, r.x, r.y).a, 0);
  // The angles are in radians, about 120 degrees apart on a circle of 30 pixels round the centre.
  // All three pairs are compared, so no two of the samples may share a hue.
  const float h0 = ToHsv(at(0.0f)).hue_degrees, h1 = ToHsv(at(2.1f)).hue_degrees,
              h2 = ToHsv(at(4.2f)).hue_degrees;
  EXPECT_GT(HueDistance(h0, h1), 60.0f);
  EXPECT_GT(HueDistance(h1, h2), 60.0f);
  EXPECT_GT(HueDistance(h2, h0), 60.0f);
}

TEST(SpriteAtlasTest, TheEmptyStarIsAGreyPlaceWithADarkerRimAndTheLitOneIsYellow) {
  const SpriteAtlasImage& atlas = Atlas();
  const auto pixel = [&](std::string_view name, int x, int y) {
    const RectInt r = Region(atlas, name);
    return platform::GetPixel(atlas.image, r.x + x, r.y + y);
  };
  // The middle of the star, and a point on its rim: the bottom of its lower inner corner.
  const Rgba8 inside = pixel(kStarEmpty, 64, 78);
  const Rgba8 rim = pixel(kStarEmpty, 64, 100);
  ASSERT_EQ(inside.a, 255);
  EXPECT_LT(ToHsv(inside).saturation, 0.12f) << "no hue: not a blue star, an empty one";
  EXPECT_GT(ToHsv(inside).value, 0.75f);
  EXPECT_EQ(rim.a, 255);
  // The rim must be darker by more than a tenth of the full range, not merely darker.
  EXPECT_LT(ToHsv(rim).value, ToHsv(inside).value - 0.1f);
  EXPECT_EQ(pixel(kStarEmpty, 2, 2).a, 0);
  const Hsv lit = ToHsv(pixel(kStarYellow, 64, 78));
  EXPECT_LT(HueDistance(lit.hue_degrees, 45), 15.0f);
  EXPECT_GT(lit.saturation, 0.6f);
}

// The kept-atlas tests lean on this as well: they pass such a layout to CachedSpriteAtlas and
// compare the result with the painted atlas.
TEST(SpriteAtlasLayout, IsWhereThePaintedAtlasPutsEverySprite) {
  // A run that never draws goes by the layout alone: it must be the painted atlas's, to the pixel.
  const SpriteAtlasLayout layout = LayOutSpriteAtlas();
  EXPECT_EQ(layout.width, Atlas().image.width);
  EXPECT_EQ(layout.height, Atlas().image.height);
  EXPECT_EQ(layout.regions, Atlas().regions);
}

// The folder carries the process id, so test processes running side by side do not delete each
// other's files. It is removed before each test as well as after, which clears what an interrupted
// run left behind and makes the first request in a test find nothing kept.
class KeptAtlas : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::remove_all(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The one atlas file in the folder.
  std::filesystem::path File() const {
    // The folder must exist by now, as the iterator throws otherwise, so an atlas has to be kept
    // first. Expecting exactly one file also shows that painting again replaces the old copy
    // instead of adding another.
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) files.push_back(e.path());
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? std::filesystem::path() : files.front();
  }
  // Overwrites `bytes` of the kept file at `offset`.
  void Overwrite(std::streamoff offset, const std::string& bytes) const {
    // Opened for both reading and writing because that leaves the rest of the file as it was.
    // Opening for writing alone would empty it.
    std::fstream f(File(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(offset);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // The kept atlas, checked against a fresh painting; `note` says how it was had.
  void ExpectAtlas(const char* how) {
    std::string note;
    const Image image = CachedSpriteAtlas(layout_, dir_, &note);
    EXPECT_NE(note.find(how), std::string::npos) << note;
    EXPECT_EQ(image.width, Atlas().image.width);
    EXPECT_EQ(image.height, Atlas().image.height);
    EXPECT_TRUE(image.rgba == Atlas().image.rgba) << note;
  }

  std::filesystem::path dir_ = std::filesystem::path(testing::TempDir()) /
                               ("pomelo-kept-atlas-" + std::to_string(::getpid()));
  SpriteAtlasLayout layout_ = LayOutSpriteAtlas();
};

TEST_F(KeptAtlas, IsPaintedOnceThenReadWithTheSamePixels) {
  ExpectAtlas("painted");
  // The folder outlives the call, so this request must find the copy that the first one kept.
  ExpectAtlas("read from");
  ExpectAtlas("read from");
}

TEST_F(KeptAtlas, ADamagedOrStaleCopyIsPaintedAgainNeverShown) {
  // Each entry spoils a different part of the file and names the words the note must then contain,
  // so the test tells the reasons for repainting apart. The bytes come from string literals, where
  // a zero byte would cut the string short.
  struct Harm {
    const char* name;
    std::streamoff offset;  // in the file: 8 the key, 32 the first pixel
    std::string bytes;
    const char* why;
  };
  // A pixel takes four bytes, so 32 + 4 * 1000 = 4032 is the first byte of pixel 1000. The harm
  // only counts if that byte was not 0x7f already.
  const Harm harms[] = {
      {"a pixel", 32 + 4 * 1000, "\x7f", "damaged"},
      {"the key", 8, "\x01\x02", "another recipe"},
      {"the header", 0, "PNG", "not a kept picture"},
  };
  ExpectAtlas("painted");
  for (const Harm& h : harms) {
    SCOPED_TRACE(h.name);
    Overwrite(h.offset, h.bytes);
    ExpectAtlas(h.why);
    // Shows that the repainted copy was kept in place of the harmed one, and gives the next round
    // a sound file to spoil.
    ExpectAtlas("read from");
  }
  // The start of the file stays intact, so only its length can give the damage away.
  std::filesystem::resize_file(File(), std::filesystem::file_size(File()) / 2);
  ExpectAtlas("wrong length");
  ExpectAtlas("read from");
}

TEST_F(KeptAtlas, ALayoutOfAnotherScaleIsAnotherAtlas) {
  SpriteAtlasLayout bigger = layout_;
  // Only one region's width changes, and nothing is painted or kept: the key has to depend on the
  // regions themselves.
  bigger.regions.begin()->second.width *= 2;
  EXPECT_NE(SpriteAtlasKey(bigger), SpriteAtlasKey(layout_));
  // A layout worked out afresh must give the same key, or a copy kept by one run would look stale
  // to the next.
  EXPECT_EQ(SpriteAtlasKey(LayOutSpriteAtlas()), SpriteAtlasKey(layout_));
}

TEST_F(KeptAtlas, AFolderThatCannotBeMadeOnlyCostsThePainting) {
  std::filesystem::create_directories(dir_);
  // A plain file now stands where the cache folder should go, so that folder cannot be created.
  // The temporary stream closes at the end of this statement, before the cache is asked.
  std::ofstream(dir_ / "file") << "in the folder's way";
  std::string note;
  const Image image = CachedSpriteAtlas(layout_, dir_ / "file", &note);
  EXPECT_TRUE(image.rgba == Atlas().image.rgba);
  EXPECT_NE(note.find("not kept"), std::string::npos) << note;
}

TEST(SpriteAtlasDeathTest, UnknownSpriteNameAbortsNamingIt) {
  // The statement runs in a child process, so the abort does not end the test run. The second
  // argument is matched against what the child writes to its error stream.
  EXPECT_DEATH(Region(Atlas(), "bead_TEAL"), "bead_TEAL");
}

TEST(PngTest, RoundTripIsExact) {
  // Odd size and clear texels that still carry colour: a writer that pads
  // rows or premultiplies would lose them.
  Image image = platform::MakeImage(5, 3);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // No channel overflows a byte: the largest value here is 4 * 50 + 2 * 7 = 214, and alpha
      // reaches at most 241. Pixel (2, 1) becomes (107, 148, 26) with alpha 0, one of the clear
      // texels that still carry colour.
      const auto v = static_cast<std::uint8_t>(x * 50 + y * 7);
      platform::SetPixel(
          image, x, y,
          {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(x * y * 13),
           static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : 60 * x + y)});
    }
  }
  const std::filesystem::path path =
      std::filesystem::path(testing::TempDir()) / "pomelo_png_round_trip.png";
  std::string error;
  ASSERT_TRUE(platform::WritePng(image, path, &error)) << error;
  Image back;
  ASSERT_TRUE(platform::ReadPng(path, &back, &error)) << error;
  std::filesystem::remove(path);
  EXPECT_EQ(back.width, image.width);
  EXPECT_EQ(back.height, image.height);
  EXPECT_EQ(back.rgba, image.rgba);

  // The file has just been removed, so this read must fail and name the file in its error. `back`
  // still holds the picture from the first read, which lets the last check see whether the failure
  // touched it.
  EXPECT_FALSE(platform::ReadPng(path, &back, &error));
  EXPECT_NE(error.find(path.filename().string()), std::string::npos) << error;
  EXPECT_EQ(back.rgba, image.rgba) << "a failed read must leave the output alone";
}

}  // namespace
}  // namespace content
