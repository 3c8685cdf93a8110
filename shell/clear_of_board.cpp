#include "shell/clear_of_board.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace {

using platform::Rect;
using platform::Vector2;

// The scale at which a block of `size` fits in `room`, at most 1; 0 when there is no room.
float Fit(Vector2 size, const Rect& room) {
  if (room.width <= 0 || room.height <= 0 || size.x <= 0 || size.y <= 0) return 0;
  return std::min({1.0f, room.width / size.x, room.height / size.y});
}

// A column of `sizes` with `gap` between them: its size.
Vector2 Stacked(std::span<const Vector2> sizes, float gap) {
  Vector2 total{0, 0};
  for (const Vector2& s : sizes) {
    total.x = std::max(total.x, s.x);
    total.y += s.y;
  }
  total.y += gap * static_cast<float>(sizes.size() > 0 ? sizes.size() - 1 : 0);
  return total;
}

// Centres of `sizes` stacked at `scale` in `room`, top to bottom: in its middle, or against
// its bottom edge with `low` (the room above the board, so the card sits by the board and a
// tall screen's HUD stays in sight over it).
void StackIn(std::span<const Vector2> sizes, float gap, float scale, const Rect& room,
             std::vector<Vector2>& centres, bool low = false) {
  const Vector2 total = Stacked(sizes, gap);
  float top = low ? room.y + total.y * scale : room.center().y + total.y * scale / 2;
  for (const Vector2& s : sizes) {
    centres.push_back({room.center().x, top - s.y * scale / 2});
    top -= (s.y + gap) * scale;
  }
}

}  // namespace

ClearPlacement PlaceClearOfBoard(Vector2 canvas, const Rect& board, std::span<const Vector2> sizes,
                                 float margin) {
  ClearPlacement out;
  if (sizes.empty()) return out;
  const float m = margin;
  // The room on each side of the board, kept `margin` from it and from the screen's edges.
  const Rect above{m, board.yMax() + m, canvas.x - 2 * m, canvas.y - board.yMax() - 2 * m};
  const Rect below{m, m, canvas.x - 2 * m, board.y - 2 * m};
  const Rect left{m, m, board.x - 2 * m, canvas.y - 2 * m};
  const Rect right{board.xMax() + m, m, canvas.x - board.xMax() - 2 * m, canvas.y - 2 * m};

  const float gap = m;
  const Vector2 all = Stacked(sizes, gap);
  const Rect* best = &below;
  float bestScale = -1;
  for (const Rect* room : {&below, &above, &left, &right}) {
    const float s = Fit(all, *room);
    if (s > bestScale) {
      bestScale = s;
      best = room;
    }
  }
  float splitScale = -1;
  const std::span<const Vector2> head = sizes.first(sizes.size() - 1);
  if (sizes.size() >= 2) {
    splitScale = std::min(Fit(Stacked(head, gap), above), Fit(sizes.back(), below));
  }
  if (splitScale > 0 && splitScale >= bestScale) {
    out.scale = splitScale;
    StackIn(head, gap, splitScale, above, out.centres, true);
    StackIn(sizes.last(1), gap, splitScale, below, out.centres);
    return out;
  }
  out.scale = std::max(bestScale, 0.0f);
  StackIn(sizes, gap, out.scale, *best, out.centres, best == &above);
  return out;
}

void ClearOfBoard::OnEnable() { Place(); }
void ClearOfBoard::Update() { Place(); }

void ClearOfBoard::OnDisable() {
  for (platform::GameObject* o : hidden_) o->SetActive(true);
  hidden_.clear();
}

void ClearOfBoard::GiveWay() {
  for (platform::GameObject* o : giveWay) {
    const bool wasHidden = std::find(hidden_.begin(), hidden_.end(), o) != hidden_.end();
    if (!o || (!o->activeSelf() && !wasHidden)) continue;
    const auto* rect = o->GetComponent<platform::RectTransform>();
    if (!rect) continue;
    const Rect at = rect->screenRect();
    const bool covered = std::any_of(parts.begin(), parts.end(), [&at](const auto* part) {
      return part && part->screenRect().Overlaps(at);
    });
    if (covered && !wasHidden) {
      o->SetActive(false);
      hidden_.push_back(o);
    } else if (!covered && wasHidden) {
      o->SetActive(true);
      std::erase(hidden_, o);
    }
  }
}

void ClearOfBoard::Place() {
  if (!boardRect || parts.empty() || !parts.front()) return;
  const platform::Canvas* canvas = parts.front()->canvas();
  const std::optional<Rect> onScreen = boardRect();
  if (!canvas || !onScreen) return;
  // The screen's rectangle (y down) in reference pixels (y up).
  const Vector2 a = canvas->ScreenToReference(onScreen->min());
  const Vector2 b = canvas->ScreenToReference({onScreen->xMax(), onScreen->yMax()});
  const Rect board = Rect::FromCorners(a, b);
  std::vector<Vector2> sizes;
  for (const platform::RectTransform* part : parts) sizes.push_back(part->sizeDelta);
  const ClearPlacement placed = PlaceClearOfBoard(canvas->size(), board, sizes, margin);
  for (std::size_t i = 0; i < parts.size() && i < placed.centres.size(); ++i) {
    platform::RectTransform* part = parts[i];
    part->anchorMin = part->anchorMax = {0, 0};
    part->pivot = {0.5f, 0.5f};
    part->anchoredPosition = placed.centres[i];
    part->transform().SetLocalScale({placed.scale, placed.scale, 1});
  }
  GiveWay();
}
