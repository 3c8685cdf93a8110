/*
 * Blends a tinted ARGB surface onto a 32-bit target in memory, for the usual blend and for adding.
 * BlendTinted answers false, with the target untouched, for a case it does not handle, and true
 * once the work is done, even if clipping left nothing to draw. It trims the rectangle and passes
 * each row to BlendRow, which with SSE2 takes four pixels at a time and leaves the remainder to
 * BlendPixel. Both paths must round alike, or the last columns of a row would differ from the
 * rest.
 */
#include "platform/backend/sdl/tinted_blend.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

struct Tint {
  std::uint32_t r, g, b, a;
  bool add;        // else the usual blend
  bool keepAlpha;  // the target has an alpha channel of its own
};

// SDL's generic blitter for a tinted copy, pixel by pixel, as it rounds: every step divides by 255
// and truncates.
std::uint32_t BlendPixel(std::uint32_t s, std::uint32_t d, const Tint& t) {
  std::uint32_t sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF, sa = s >> 24;
  std::uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF, da = d >> 24;
  // With source red 200 at full alpha, tint red and alpha 128, over a target red of 100: 200
  // becomes 100, alpha 128, red then 50, and the blend adds 127 * 100 / 255 = 49 to give 99.
  sr = sr * t.r / 255;
  sg = sg * t.g / 255;
  sb = sb * t.b / 255;
  sa = sa * t.a / 255;
  if (sa < 255) {
    sr = sr * sa / 255;
    sg = sg * sa / 255;
    sb = sb * sa / 255;
  }
  if (t.add) {
    dr = std::min<std::uint32_t>(sr + dr, 255);
    dg = std::min<std::uint32_t>(sg + dg, 255);
    db = std::min<std::uint32_t>(sb + db, 255);
  } else {
    // No clamp is needed: the multiplied colour is at most sa and the target's share at most 255 -
    // sa, so the sum stays within a byte and cannot spill into the next channel.
    dr = sr + (255 - sa) * dr / 255;
    dg = sg + (255 - sa) * dg / 255;
    db = sb + (255 - sa) * db / 255;
    da = sa + (255 - sa) * da / 255;
  }
  return (t.keepAlpha ? da << 24 : 0) | dr << 16 | dg << 8 | db;
}

#if defined(__SSE2__)
// x / 255, truncated, for every x up to 255 * 255.
__m128i Div255(__m128i x) {
  // 254 gives 255 >> 8 = 0 and 255 gives 256 >> 8 = 1. The largest input, 65025, sums to 65280,
  // which still fits an unsigned 16-bit lane.
  const __m128i one = _mm_set1_epi16(1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels spread to 16 bits a channel: tinted, then multiplied by their alpha.
__m128i TintPair(__m128i s, __m128i mod, __m128i& alpha) {
  s = Div255(_mm_mullo_epi16(s, mod));
  // Each pixel's lanes run blue, green, red, alpha from the low end; 0xFF picks the fourth,
  // spreading alpha over all four.
  alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i alphaKept = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  // The alpha lane is multiplied by 255 instead of by itself, so it comes through unchanged.
  // Opaque pixels need no branch either, as multiplying by 255 and dividing again changes nothing.
  const __m128i by = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaKept);
  return Div255(_mm_mullo_epi16(s, by));
}

void BlendRow(const std::uint32_t* src, std::uint32_t* dst, int n, const Tint& t) {
  const __m128i zero = _mm_setzero_si128();
  const auto r = static_cast<short>(t.r), g = static_cast<short>(t.g);
  const auto b = static_cast<short>(t.b), a = static_cast<short>(t.a);
  const __m128i mod = _mm_set_epi16(a, r, g, b, a, r, g, b);
  const __m128i full = _mm_set1_epi16(255);
  const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
  const __m128i alphaByte = _mm_set1_epi32(t.keepAlpha ? static_cast<int>(0xFF000000) : 0);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i alphaLo, alphaHi;
    const __m128i lo = TintPair(_mm_unpacklo_epi8(s, zero), mod, alphaLo);
    const __m128i hi = TintPair(_mm_unpackhi_epi8(s, zero), mod, alphaHi);
    __m128i out;
    if (t.add) {
      // The saturating add stops at 255 like the scalar minimum. It also adds the alphas, so the
      // next step puts the target's own alpha back, or zero when it has none.
      out = _mm_adds_epu8(_mm_packus_epi16(lo, hi), d);
      out = _mm_or_si128(_mm_and_si128(out, colour), _mm_and_si128(d, alphaByte));
    } else {
      const __m128i dLo =
          Div255(_mm_mullo_epi16(_mm_sub_epi16(full, alphaLo), _mm_unpacklo_epi8(d, zero)));
      const __m128i dHi =
          Div255(_mm_mullo_epi16(_mm_sub_epi16(full, alphaHi), _mm_unpackhi_epi8(d, zero)));
      out = _mm_packus_epi16(_mm_add_epi16(lo, dLo), _mm_add_epi16(hi, dHi));
      out = _mm_or_si128(_mm_and_si128(out, colour), _mm_and_si128(out, alphaByte));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
  // The remaining zero to three pixels: a row of 10 takes two rounds of four and leaves two.
  for (; i < n; ++i) dst[i] = BlendPixel(src[i], dst[i], t);
}
#else
void BlendRow(const std::uint32_t* src, std::uint32_t* dst, int n, const Tint& t) {
  for (int i = 0; i < n; ++i) dst[i] = BlendPixel(src[i], dst[i], t);
}
#endif

}  // namespace

bool BlendTinted(const SDL_Surface& src, SDL_Surface& dst, SDL_Rect at, const SDL_Rect& clip,
                 SDL_Color mod, SDL_BlendMode blend) {
  if (src.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const Uint32 to = dst.format->format;
  // The two accepted targets hold colour in the same bits and differ only in the top byte, so one
  // row routine serves both.
  if (to != SDL_PIXELFORMAT_RGB888 && to != SDL_PIXELFORMAT_ARGB8888) return false;
  if (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) return false;
  // The AND is 0xFF only when all three colours are, so a copy with no tint at all is left to the
  // caller.
  if ((mod.r & mod.g & mod.b) == 0xFF && mod.a == 0xFF) return false;
  // Pixels are reached directly below, so surfaces SDL requires to be locked first are refused.
  if (SDL_MUSTLOCK(&dst) || SDL_MUSTLOCK(&src)) return false;
  // The target's clip as SDL sets it: never past the surface.
  SDL_Rect bounds{0, 0, dst.w, dst.h};
  SDL_Rect inside;
  if (!SDL_IntersectRect(&clip, &bounds, &inside)) return true;
  // Clipped as SDL's blit clips: the source whole, then the target's clip.
  int sx = 0, sy = 0, w = src.w, h = src.h;
  // With the clip starting at 0, a 50-wide source at x -10 becomes 40 wide at x 0, read from
  // column 10. The right edge, at.x + w, does not move, so the next test still holds.
  if (const int dx = inside.x - at.x; dx > 0) {
    w -= dx;
    at.x += dx;
    sx += dx;
  }
  if (const int dx = at.x + w - inside.x - inside.w; dx > 0) w -= dx;
  if (const int dy = inside.y - at.y; dy > 0) {
    h -= dy;
    at.y += dy;
    sy += dy;
  }
  if (const int dy = at.y + h - inside.y - inside.h; dy > 0) h -= dy;
  // A source wholly outside the clip ends with a zero or negative size.
  if (w <= 0 || h <= 0) return true;
  const Tint t{
      mod.r, mod.g, mod.b, mod.a, blend == SDL_BLENDMODE_ADD, to == SDL_PIXELFORMAT_ARGB8888};
  const auto* from = static_cast<const Uint8*>(src.pixels);
  auto* into = static_cast<Uint8*>(dst.pixels);
  for (int y = 0; y < h; ++y) {
    // Pitch counts bytes, so the row is found on byte pointers before the cast and the column is
    // added in pixels after it.
    const auto* s = reinterpret_cast<const std::uint32_t*>(
                        from + static_cast<std::ptrdiff_t>(sy + y) * src.pitch) +
                    sx;
    auto* d =
        reinterpret_cast<std::uint32_t*>(into + static_cast<std::ptrdiff_t>(at.y + y) * dst.pitch) +
        at.x;
    BlendRow(s, d, w, t);
  }
  return true;
}

}  // namespace platform
