#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/vec.h"
#include "platform/render/rect.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

/// Where a card's parts go so the board stays in sight: each part's middle, in the canvas's
/// reference pixels (y up), and the one scale they all share.
struct ClearPlacement {
  std::vector<platform::Vector2> centres;
  float scale = 1;
};

/// Places parts of `sizes` (reference pixels, top to bottom) on a canvas of `canvas` size
/// around `board` (the board's rectangle there), `margin` from it and from the screen's edges,
/// as large as they fit, never larger than drawn. Two ways are weighed: every part stacked in
/// the roomiest space beside the board (above, below, left or right), or, with two parts or
/// more, the last below the board and the rest above it, where a portrait phone has its room
/// and a thumb finds the buttons. The larger scale wins; a tie goes to the split. Above the
/// board the parts sit by it, elsewhere in the middle of their room.
ClearPlacement PlaceClearOfBoard(platform::Vector2 canvas, const platform::Rect& board,
                                 std::span<const platform::Vector2> sizes, float margin);

/// Keeps a card's parts clear of the board while it shows (PlaceClearOfBoard), as the screen
/// has it each frame, so the player sees what the board came to. Each part is anchored at its
/// canvas's bottom-left corner, which is how it is placed.
class ClearOfBoard : public platform::Component {
 public:
  /// The board's rectangle on the screen in pixels (top-left origin); none leaves the parts
  /// where they are.
  std::function<std::optional<platform::Rect>()> boardRect;
  /// The parts, top to bottom, at the sizes they are drawn.
  std::vector<platform::RectTransform*> parts;
  /// Reference pixels kept between a part and the board, and the screen's edges.
  float margin = 28;
  /// What a part may come to cover (the HUD's words and counters over the board): each one a
  /// part overlaps goes while the card shows, rather than peek out half hidden, and comes back
  /// when the card goes.
  std::vector<platform::GameObject*> giveWay;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Place();
  void GiveWay();

  std::vector<platform::GameObject*> hidden_;
};
