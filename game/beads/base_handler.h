#pragma once

#include <vector>

#include "game/board/cell_records.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace Pomelo {

/// A cell tile (or a low tile under the board): its cell, its edge shadow and
/// the red warning lines of the top row.
class BaseHandler : public platform::Component {
 public:
  BaseColor baseColor{0, 0};
  platform::SpriteRenderer* shadow = nullptr;
  platform::GameObject* redLines = nullptr;
  std::vector<platform::SpriteRenderer*> redLineSprites;
  platform::SequenceHandle redLineAnimation;

  /// Shows `sprite` as the tile's edge shadow (generation only).
  void SetShadow(const platform::Sprite& sprite);
  /// Ends the red-line warning (if one runs) and hides the lines.
  void StopRedLineAnimation();
};

}  // namespace Pomelo
