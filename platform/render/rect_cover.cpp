/*
 * Turns possibly overlapping rectangles into disjoint ones by sweeping downwards over bands
 * between neighbouring top and bottom edges. In each band the active rectangles become merged
 * horizontal spans, which either lengthen a piece from the band above or start a new one. A last
 * greedy pass joins pieces in pairs, trading a few extra pixels for fewer rectangles.
 */
#include "platform/render/rect_cover.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace platform {

namespace {

long long Area(const RectInt& r) { return static_cast<long long>(r.width) * r.height; }

// Edges are half-open, so rectangles that only touch do not overlap.
bool Overlap(const RectInt& a, const RectInt& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

RectInt Around(const RectInt& a, const RectInt& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width);
  const int y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Past this many pieces the joining pass (which looks at every pair) is not worth its time.
constexpr std::size_t kMostJoined = 192;

// Joins one pair whose box adds little and crosses no other piece; false when none does.
bool JoinOne(std::vector<RectInt>& pieces) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      const RectInt box = Around(pieces[i], pieces[j]);
      const long long own = Area(pieces[i]) + Area(pieces[j]);
      // The pieces are disjoint, so the difference is just the added pixels. With 80 of their own,
      // a box of 90 passes (10 * 8 = 80) and one of 91 does not.
      if ((Area(box) - own) * 8 > own) continue;
      bool clear = true;
      for (std::size_t k = 0; k < pieces.size() && clear; ++k) {
        clear = k == i || k == j || !Overlap(box, pieces[k]);
      }
      if (!clear) continue;
      // The box crosses no other piece, so the list stays disjoint; j > i, so the erase leaves
      // index i valid.
      pieces[i] = box;
      pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<RectInt> DisjointCover(const std::vector<RectInt>& rects) {
  std::vector<RectInt> in;
  std::vector<int> edges;
  for (const RectInt& r : rects) {
    if (r.width <= 0 || r.height <= 0) continue;
    in.push_back(r);
    edges.push_back(r.y);
    edges.push_back(r.y + r.height);
  }
  // Sorted by top so that `taken` can move through the list once as the bands descend.
  std::sort(in.begin(), in.end(), [](const RectInt& a, const RectInt& b) { return a.y < b.y; });
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  // A span of the band above, and the piece it grows.
  struct Open {
    int left, right;
    std::size_t piece;
  };
  std::vector<RectInt> out;
  std::vector<Open> open, next;
  std::vector<std::pair<int, int>> spans;
  std::vector<RectInt> active;
  std::size_t taken = 0;
  for (std::size_t b = 0; b + 1 < edges.size(); ++b) {
    const int top = edges[b], bottom = edges[b + 1];
    while (taken < in.size() && in[taken].y <= top) active.push_back(in[taken++]);
    std::erase_if(active, [top](const RectInt& r) { return r.y + r.height <= top; });
    // Every edge is a band's edge, so each rectangle still active spans the whole band.
    spans.clear();
    for (const RectInt& r : active) spans.emplace_back(r.x, r.x + r.width);
    std::sort(spans.begin(), spans.end());
    next.clear();
    std::size_t above = 0;
    for (std::size_t s = 0; s < spans.size();) {
      int left = spans[s].first, right = spans[s].second;
      // `<=` also merges spans that merely touch: 0..4 and 4..6 become 0..6.
      for (++s; s < spans.size() && spans[s].first <= right; ++s) {
        right = std::max(right, spans[s].second);
      }
      while (above < open.size() && open[above].left < left) ++above;
      // Both ends must match for a piece to grow. Rectangles {0, 0, 4, 2} and {2, 1, 4, 2} give
      // spans 0..4, 0..6 and 2..6, hence three pieces. Spans and `open` both run left to right, so
      // `above` never has to go back.
      if (above < open.size() && open[above].left == left && open[above].right == right) {
        out[open[above].piece].height += bottom - top;
        next.push_back({left, right, open[above].piece});
      } else {
        next.push_back({left, right, out.size()});
        out.push_back({left, top, right - left, bottom - top});
      }
    }
    // An empty band leaves `open` empty, so no piece grows across a gap.
    std::swap(open, next);
  }
  if (out.size() <= kMostJoined) {
    // Starts over after each join, since a new box may fit another piece; it ends because every
    // join removes one.
    while (JoinOne(out)) {
    }
  }
  return out;
}

}  // namespace platform
