/*
 * Tints the tiles and arrow of one column and keeps each touched renderer with the colour it had.
 * A call for another column puts those colours back first, then walks the board's tiles and arrows
 * for the new one.
 */
#include "game/input/coloumn_highlight.h"

#include "game/base/arrow_handler.h"
#include "game/beads/base_handler.h"
#include "game/board/game_controller.h"
#include "platform/scene/game_object.h"

namespace Pomelo {

namespace {

// Warm light over the pale tiles; the arrow takes more of it, so the lit
// column reads from its top.
constexpr platform::Color kLight{1.0f, 0.84f, 0.45f, 1.0f};
constexpr float kTileShare = 0.28f;
constexpr float kArrowShare = 0.6f;

platform::Color Toward(platform::Color own, float share) {
  // The light takes the picture's own alpha, so transparency stays as it was: a white tile's green
  // goes from 1 to 1 - 0.16 * 0.28 = 0.955.
  return platform::Color::Lerp(own, kLight.WithAlpha(own.a), share);
}

}  // namespace

void ColoumnHighlight::Show(std::optional<int> coloumn, const GameController* board) {
  if (coloumn == shown_) return;
  // The stored pointers must still point at live renderers here.
  for (const Lit& l : lit_) l.renderer->color = l.own;
  lit_.clear();
  shown_ = coloumn;
  if (!coloumn || !board) return;
  auto light = [this](platform::SpriteRenderer* r, float share) {
    if (!r) return;
    lit_.push_back({r, r->color});
    r->color = Toward(r->color, share);
  };
  for (BaseHandler* tile : board->baseHandlers()) {
    if (tile->baseColor.coloumnIndex == *coloumn)
      light(tile->GetComponent<platform::SpriteRenderer>(), kTileShare);
  }
  for (ArrowHandler* arrow : board->arrowHandlers()) {
    if (arrow->arrowColor.coloumnIndex == *coloumn)
      light(arrow->GetComponent<platform::SpriteRenderer>(), kArrowShare);
  }
}

}  // namespace Pomelo
