// Tinted particles blended by hand: every pixel as SDL's own blit of the same tinted copy.
#include "platform/backend/sdl/tinted_blend.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>

namespace {

using platform::BlendTinted;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The returned pointer owns the surface and frees it with SDL_FreeSurface, so each case's surfaces
// go at the end of its loop pass.
SurfacePtr MakeSurface(int w, int h, Uint32 format) {
  return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), &SDL_FreeSurface};
}

// Pitch counts bytes and may exceed the width times four, so the row is found on a byte pointer
// before x indexes whole pixels. Works for 32-bit formats only, and x and y must lie inside the
// surface. The reference lets Fill write through it.
Uint32& At(SDL_Surface& s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) +
                                   static_cast<std::ptrdiff_t>(y) * s.pitch)[x];
}

// Random pixels with the extremes of every channel mixed in, where the rounding is likeliest off.
void Fill(SDL_Surface& s, std::mt19937& random) {
  static constexpr Uint32 kEdges[] = {0x00000000, 0xFFFFFFFF, 0xFF000000, 0x00FFFFFF, 0x01FF00FF,
                                      0xFE80017F, 0x80FFFFFF, 0xFF808080, 0x7F010101};
  std::uniform_int_distribution<Uint32> any;
  for (int y = 0; y < s.h; ++y) {
    for (int x = 0; x < s.w; ++x) {
      const Uint32 r = any(random);
      At(s, x, y) = r % 3 == 0 ? kEdges[r % std::size(kEdges)] : r;
    }
  }
}

// Two targets start with the same pixels; BlendTinted draws on one, SDL's modulated blit on the
// other, and then the whole targets are compared, so a write outside the clip fails too.
TEST(TintedBlend, GivesSdlsOwnBlitPixelForPixel) {
  struct Case {
    SDL_Color mod;
    SDL_BlendMode blend;
    Uint32 target;
    // Only x and y of `at` are set: SDL's blit takes the size from the source and ignores the
    // width and height here.
    SDL_Rect at, clip;
  } const cases[] = {
      {{128, 64, 200, 180},
       SDL_BLENDMODE_BLEND,
       SDL_PIXELFORMAT_RGB888,
       {3, 2, 0, 0},
       {0, 0, 40, 30}},
      {{255, 255, 255, 100},
       SDL_BLENDMODE_BLEND,
       SDL_PIXELFORMAT_RGB888,
       {5, 5, 0, 0},
       {0, 0, 40, 30}},
      {{0, 0, 0, 255}, SDL_BLENDMODE_BLEND, SDL_PIXELFORMAT_RGB888, {5, 5, 0, 0}, {0, 0, 40, 30}},
      {{255, 255, 255, 0},
       SDL_BLENDMODE_BLEND,
       SDL_PIXELFORMAT_RGB888,
       {5, 5, 0, 0},
       {0, 0, 40, 30}},
      {{255, 0, 255, 254},
       SDL_BLENDMODE_BLEND,
       SDL_PIXELFORMAT_ARGB8888,
       {1, 1, 0, 0},
       {0, 0, 40, 30}},
      {{1, 2, 3, 4}, SDL_BLENDMODE_BLEND, SDL_PIXELFORMAT_ARGB8888, {1, 1, 0, 0}, {0, 0, 40, 30}},
      {{200, 150, 90, 255},
       SDL_BLENDMODE_ADD,
       SDL_PIXELFORMAT_RGB888,
       {4, 3, 0, 0},
       {0, 0, 40, 30}},
      {{255, 255, 255, 77},
       SDL_BLENDMODE_ADD,
       SDL_PIXELFORMAT_ARGB8888,
       {4, 3, 0, 0},
       {0, 0, 40, 30}},
      // Cut by the clip and by every edge of the surface.
      {{90, 180, 240, 200},
       SDL_BLENDMODE_BLEND,
       SDL_PIXELFORMAT_RGB888,
       {-7, -4, 0, 0},
       {0, 0, 40, 30}},
      {{90, 180, 240, 200},
       SDL_BLENDMODE_BLEND,
       SDL_PIXELFORMAT_RGB888,
       {30, 20, 0, 0},
       {0, 0, 40, 30}},
      {{90, 180, 240, 200},
       SDL_BLENDMODE_BLEND,
       SDL_PIXELFORMAT_RGB888,
       {2, 2, 0, 0},
       {6, 4, 9, 7}},
      {{90, 180, 240, 200},
       SDL_BLENDMODE_ADD,
       SDL_PIXELFORMAT_ARGB8888,
       {2, 2, 0, 0},
       {-5, 3, 12, 50}},
      {{90, 180, 240, 200},
       SDL_BLENDMODE_BLEND,
       SDL_PIXELFORMAT_RGB888,
       {2, 2, 0, 0},
       {50, 0, 9, 7}},
  };
  // A fixed seed repeats the same pixels on every run. The cases share the generator, so inserting
  // one changes the pixels of those after it.
  std::mt19937 random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "mod " << int(c.mod.r) << "," << int(c.mod.g) << "," << int(c.mod.b) << ","
                 << int(c.mod.a) << " blend " << c.blend << " at " << c.at.x << "," << c.at.y
                 << " clip " << c.clip.x << "," << c.clip.y << " " << c.clip.w << "x" << c.clip.h);
    // An odd width leaves pixels past the last whole group of four.
    const SurfacePtr src = MakeSurface(19, 13, SDL_PIXELFORMAT_ARGB8888);
    const SurfacePtr ours = MakeSurface(40, 30, c.target);
    const SurfacePtr sdls = MakeSurface(40, 30, c.target);
    Fill(*src, random);
    Fill(*ours, random);
    // A surface with alpha starts in blend mode, which would mix these pixels into the empty
    // target; with none, they are copied as they are.
    SDL_SetSurfaceBlendMode(ours.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(ours.get(), nullptr, sdls.get(), nullptr);

    // Runs before the source gets its modulation, since here the tint comes in as arguments.
    ASSERT_TRUE(BlendTinted(*src, *ours, c.at, c.clip, c.mod, c.blend));
    SDL_SetSurfaceColorMod(src.get(), c.mod.r, c.mod.g, c.mod.b);
    SDL_SetSurfaceAlphaMod(src.get(), c.mod.a);
    SDL_SetSurfaceBlendMode(src.get(), c.blend);
    // SDL cuts the clip to the surface: {-5, 3, 12, 50} leaves columns 0 to 6 and rows 3 to 29.
    // The one at x 50 misses the 40-wide target, so nothing may change, yet both calls must still
    // succeed.
    SDL_SetClipRect(sdls.get(), &c.clip);
    // A copy, because SDL writes the clipped rectangle back into it.
    SDL_Rect at = c.at;
    ASSERT_EQ(SDL_BlitSurface(src.get(), nullptr, sdls.get(), &at), 0);

    int wrong = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        if (At(*ours, x, y) == At(*sdls, x, y)) continue;
        // Every mismatch is counted but only the first three are printed; the check after the
        // loops gives the total.
        if (++wrong <= 3) {
          ADD_FAILURE() << "at " << x << "," << y << " ours " << std::hex << At(*ours, x, y)
                        << " SDL's " << At(*sdls, x, y);
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// SDL blends an untinted copy by other code, rounded its own way: that one is left to SDL.
TEST(TintedBlend, LeavesWhatItCannotCopyExactlyToSdl) {
  // Each row has one reason to be refused: no tint, two other blend modes, another source format,
  // another target format. Red at 100 keeps the last four tinted.
  struct Case {
    SDL_Color mod;
    SDL_BlendMode blend;
    Uint32 source, target;
  } const cases[] = {
      {{255, 255, 255, 255}, SDL_BLENDMODE_BLEND, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888},
      {{100, 255, 255, 255}, SDL_BLENDMODE_NONE, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888},
      {{100, 255, 255, 255}, SDL_BLENDMODE_MOD, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888},
      {{100, 255, 255, 255}, SDL_BLENDMODE_BLEND, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB888},
      {{100, 255, 255, 255}, SDL_BLENDMODE_BLEND, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB565},
  };
  for (const Case& c : cases) {
    const SurfacePtr src = MakeSurface(4, 4, c.source);
    // The 4x4 source fits inside the target and the clip, so clipping can't be what causes a
    // refusal.
    const SurfacePtr dst = MakeSurface(8, 8, c.target);
    EXPECT_FALSE(BlendTinted(*src, *dst, {0, 0, 4, 4}, {0, 0, 8, 8}, c.mod, c.blend))
        << "blend " << c.blend << " from " << SDL_GetPixelFormatName(c.source) << " to "
        << SDL_GetPixelFormatName(c.target);
  }
}

}  // namespace
