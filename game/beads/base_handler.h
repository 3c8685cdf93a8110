#pragma once

#include <vector>

#include "game/base/cell_records.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

class CanvasController;

namespace Pomelo {

/// A cell tile (or a low tile under the board): its cell, its edge shadow and
/// the red warning lines of the top row.
class BaseHandler : public platform::Component {
 public:
  BaseColor baseColor{0, 0};
  platform::SpriteRenderer* shadow = nullptr;
  platform::GameObject* redLines = nullptr;
  std::vector<platform::SpriteRenderer*> redLineSprites;
  /// The red lines' wash over the tile, shaped like the tile; may be none.
  platform::SpriteRenderer* redLineWash = nullptr;
  platform::SequenceHandle redLineAnimation;

  /// Shows `sprite` as the tile's edge shadow (generation only).
  void SetShadow(const platform::Sprite& sprite);
  /// Shapes the warning's wash like a corner tile (generation only; an empty sprite keeps it).
  void SetWarningWash(const platform::Sprite& sprite);
  /// Starts the red-line warning unless one runs (a running one keeps its phase): the
  /// lines appear from invisible over 0.5 s, vanish over 0.5 s, and so on until stopped; once
  /// `hud` says the level is over they stay lit. `hud` outlives the tile (both live as long as
  /// the scene).
  void StartRedLineAnimation(const CanvasController& hud);
  /// Ends the red-line warning (if one runs) and hides the lines.
  void StopRedLineAnimation();
  /// True while the warning runs.
  bool IsRedLineAnimationRunning() const { return IsRunning(redLineAnimation); }

 private:
  platform::Sequence IStartRedLineAnimation();
  void SetRedLineAlpha(float alpha);
  bool LevelOver() const;

  const CanvasController* hud_ = nullptr;  // handed in by StartRedLineAnimation
};

}  // namespace Pomelo
