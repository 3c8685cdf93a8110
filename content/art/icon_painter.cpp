#include "content/art/icon_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/art/raster.h"
#include "content/art/shapes.h"

namespace content::art {

using platform::Image;

namespace {

// One outlined, shaded skin part of the hand.
template <typename Sdf>
void PaintSkinPart(Raster& canvas, const Sdf& sdf, float outline) {
  const Color ink = Rgb(92, 48, 30);
  const Color skin = Rgb(255, 206, 160);
  const Color shade = Rgb(226, 150, 108);
  Fill(
      canvas, sdf, [&](Vec2, float) { return ink; }, 2);
  Fill(
      canvas, [&](Vec2 p) { return sdf(p) + outline; },
      [&](Vec2 p, float d) {
        // Rounded flesh: shaded near the outline, more on the right side away
        // from the light, with a soft highlight on the upper left of each part.
        const Vec2 n = Normal(sdf, p);
        const float edge = 1.0f - Smoothstep(0.0f, 10.0f, -d);
        const float away = Clamp01(0.5f + 0.5f * Dot(n, Vec2{0.8f, 0.6f}));
        Color c = Mix(skin, shade, edge * (0.35f + 0.65f * away));
        const float lit = Clamp01(Dot(n, Vec2{-0.8f, -0.6f})) *
                          (1.0f - Smoothstep(3.0f, 9.0f, -d)) * Smoothstep(0.5f, 3.0f, -d);
        return Tint(c, lit * 0.45f);
      },
      2);
}

}  // namespace

Image PaintArrow() {
  Raster canvas(kArrowSize);
  const float round = 9.0f;
  const auto triangle = [&](Vec2 p, Vec2 offset) {
    return SdTriangle(p - offset, {20, 16}, {76, 16}, {48, 52}) - round;
  };
  // A soft drop shadow keeps the arrow readable on any tint of background.
  Fill(
      canvas,
      [&](Vec2 p) {
        return triangle(p, {0, 4}) - 2.0f;
      },
      [](Vec2, float d) {
        return Color{0, 0, 0, 0.28f * Smoothstep(0.5f, -4.0f, d)};
      });
  const auto sdf = [&](Vec2 p) { return triangle(p, {0, 0}); };
  Fill(canvas, sdf, [&](Vec2 p, float d) {
    float v = 1.0f - 0.16f * Clamp01((p.y - 8.0f) / 56.0f);
    const float band = 1.0f - Smoothstep(0.0f, 5.0f, -d);
    v += band * Dot(Normal(sdf, p), Vec2{0.0f, -1.0f}) * 0.05f;
    v *= 1.0f - 0.12f * Smoothstep(-2.0f, 0.0f, d);
    return Grey(std::min(v, 1.0f));
  });
  return canvas.ToImage();
}

Image PaintHand() {
  Raster canvas(kHandSize);
  const float outline = 4.0f;
  const Color ink = Rgb(92, 48, 30);
  const auto palm = [](Vec2 p) { return SdRoundBox(p, {83, 128}, {40, 30}, {14, 14, 22, 12}); };
  const auto index = [](Vec2 p) { return SdCapsule(p, {64, 21}, {64, 110}, 15.0f); };
  const auto middle = [](Vec2 p) { return SdCapsule(p, {89, 82}, {89, 112}, 13.0f); };
  const auto ring = [](Vec2 p) { return SdCapsule(p, {108, 90}, {107, 114}, 11.5f); };
  const auto pinky = [](Vec2 p) { return SdCapsule(p, {117.5f, 102}, {116, 118}, 9.5f); };
  const auto thumb = [](Vec2 p) { return SdCapsule(p, {60, 136}, {41, 111}, 13.5f); };
  const auto cuff = [](Vec2 p) { return SdRoundBox(p, {83, 163}, {36, 11}, 6.0f); };

  PaintSkinPart(canvas, palm, outline);
  PaintSkinPart(canvas, pinky, outline);
  PaintSkinPart(canvas, ring, outline);
  PaintSkinPart(canvas, middle, outline);
  PaintSkinPart(canvas, index, outline);
  // Palm again without its outline, below the knuckles, so the curled
  // fingers end in creases instead of drawing their full round ends.
  const auto knuckles = [&](Vec2 p) { return std::max(palm(p) + outline, 116.0f - p.y); };
  PaintSkinPart(canvas, knuckles, 0.0f);
  PaintSkinPart(canvas, thumb, outline);

  // Fingernail: reads as "back of the hand" and points the eye at the tip.
  const auto nail = [](Vec2 p) { return SdRoundBox(p, {64, 31}, {7.5f, 9.5f}, 7.0f); };
  Fill(
      canvas, nail, [&](Vec2, float) { return WithAlpha(ink, 0.35f); }, 2);
  Fill(
      canvas, [&](Vec2 p) { return nail(p) + 1.5f; },
      [](Vec2 p, float) {
        return Mix(Rgb(255, 240, 230), Rgb(250, 196, 176), Clamp01((p.y - 22) / 18));
      },
      2);

  // Sleeve cuff.
  Fill(
      canvas, cuff, [&](Vec2, float) { return ink; }, 2);
  Fill(
      canvas, [&](Vec2 p) { return cuff(p) + outline; },
      [](Vec2 p, float) {
        return Mix(Rgb(140, 204, 255), Rgb(64, 128, 220), Clamp01((p.y - 154) / 18));
      },
      2);
  return canvas.ToImage();
}

Image PaintStar(Color body, Color light) {
  Raster canvas(kStarSize);
  const Vec2 centre{64, 69};
  const float radius = 60.0f, round = 8.0f;
  const auto star = [&](Vec2 p) { return SdStar5(p, centre, radius - round, 0.5f) - round; };
  const Color ink = Shade(body, 0.55f);
  Fill(
      canvas, star,
      [&](Vec2 p, float d) {
        if (d > -3.0f) return ink;
        // Facets: each point is split along its axis into a lit half and a
        // shaded half, the classic bevelled star.
        const Vec2 q = p - centre;
        const float degrees = std::atan2(-q.y, q.x) * 180.0f / std::numbers::pi_v<float>;
        const float a = std::fmod(degrees - 90.0f + 720.0f, 72.0f);
        const bool lit_facet = a < 36.0f;
        const float rim = Smoothstep(-9.0f, -7.0f, d);
        Color c = Mix(light, body, rim);
        c = Shade(c, lit_facet ? 1.04f : 0.9f);
        // Top-down falloff so the star sits on the page.
        return Shade(c, 1.04f - 0.14f * Clamp01((p.y - 10.0f) / 110.0f));
      },
      3);
  // Gloss on the upper-left.
  Fill(
      canvas, [&](Vec2 p) { return star(p) + 9.0f; },
      [&](Vec2 p, float) {
        const float g = std::exp(-(Sq(p.x - 50.0f) + Sq(p.y - 46.0f)) / 260.0f);
        return Color{1, 1, 1, g * 0.55f};
      });
  return canvas.ToImage();
}

Image PaintEmptyStar() {
  Raster canvas(kStarSize);
  const Vec2 centre{64, 69};
  const float radius = 60.0f, round = 8.0f;
  const auto star = [&](Vec2 p) { return SdStar5(p, centre, radius - round, 0.5f) - round; };
  const Color rim = Rgb(150, 156, 176);
  const Color hollow = Rgb(206, 210, 224);
  Fill(
      canvas, star,
      [&](Vec2 p, float d) {
        if (d > -5.0f) return rim;
        // Pressed in: the inside darkens under its top edge, where the rim would cast a shade.
        const float shade = 1.0f - Smoothstep(-14.0f, -5.0f, d) * Clamp01((80.0f - p.y) / 60.0f);
        return Mix(Shade(hollow, 0.9f), hollow, shade);
      },
      3);
  return canvas.ToImage();
}

Image PaintCheck() {
  Raster canvas(kCheckSize);
  const Vec2 centre{48, 48};
  const auto disc = [&](Vec2 p) { return SdCircle(p, centre, 44.0f); };
  const Color green = Rgb(58, 184, 84);
  Fill(canvas, disc, [&](Vec2 p, float d) {
    const float r = Length(p - centre) / 44.0f;
    Color c = Mix(Tint(green, 0.22f), Shade(green, 0.82f), Clamp01((p.y - 8.0f) / 80.0f));
    c = Mix(c, Shade(green, 0.7f), Smoothstep(0.8f, 1.0f, r) * 0.6f);
    return Mix(c, Shade(green, 0.5f), Smoothstep(-3.0f, -0.5f, d));
  });
  const auto tick = [](Vec2 p, Vec2 o) {
    return std::min(SdCapsule(p - o, {27, 50}, {41, 64}, 6.5f),
                    SdCapsule(p - o, {41, 64}, {69, 34}, 6.5f));
  };
  Fill(
      canvas,
      [&](Vec2 p) {
        return tick(p, {0, 3});
      },
      [&](Vec2, float) { return WithAlpha(Shade(green, 0.45f), 0.45f); }, 2);
  Fill(
      canvas,
      [&](Vec2 p) {
        return tick(p, {0, 0});
      },
      [](Vec2, float) {
        return Color{1, 1, 1, 1};
      },
      2);
  return canvas.ToImage();
}

Image PaintRedLine() {
  Raster canvas(kRedLineSize);
  FillAll(canvas, [](Vec2 p) {
    // A hot core with a wide halo, so it still reads as "danger" when drawn
    // only a few pixels tall.
    const float d = std::abs(p.y - 8.0f);
    const float core = Clamp01(2.8f - d);
    const float halo = std::exp(-Sq(d) / 9.0f) * (1.0f - Smoothstep(5.0f, 8.0f, d));
    const Color c = Mix(Rgb(238, 22, 34), Rgb(255, 140, 130), Clamp01(1.2f - d) * 0.7f);
    return WithAlpha(c, Clamp01(std::max(core, halo * 0.9f)));
  });
  return canvas.ToImage();
}

Image PaintConfetti() {
  Raster canvas(kConfettiSize);
  Fill(
      canvas,
      [](Vec2 p) {
        return SdRoundBox(p, {16, 8}, {13, 5.5f}, 3.0f);
      },
      [](Vec2 p, float) { return Grey(1.0f - 0.14f * Clamp01((p.y - 3.0f) / 10.0f)); });
  return canvas.ToImage();
}

Image PaintParticle() {
  Raster canvas(kParticleSize);
  FillAll(canvas, [](Vec2 p) {
    const float r = Length(p - Vec2{32, 32});
    return Color{1, 1, 1,
                 std::exp(-Sq(r) / (2.0f * Sq(10.5f))) * (1.0f - Smoothstep(25.0f, 31.5f, r))};
  });
  return canvas.ToImage();
}

Image PaintPanel() {
  Raster canvas(kPanelSize);
  Fill(
      canvas,
      [](Vec2 p) {
        return SdRoundBox(p, {48, 48}, {47, 47}, 36.0f);
      },
      [](Vec2, float) { return Grey(1.0f); });
  return canvas.ToImage();
}

}  // namespace content::art
