#pragma once

#include "game/board/cell_records.h"
#include "game/board/color_type.h"
#include "platform/core/vec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace Pomelo {

/// A bead: its cell and colour, and the behaviours that move and show it.
class ColorHandler : public platform::Component {
 public:
  ChipColor chipColor{0, 0, ColorType::RED};
  platform::SpriteRenderer* shadow = nullptr;  // editor reference, read by nothing
  platform::GameObject* magicNumber = nullptr;  // editor reference, read by nothing
  bool isDropCompleted = false;
  bool isInitialDropCompleted = false;
  bool isMoveCompleted = false;
  bool isVibrationCompleted = false;
  platform::SequenceHandle scaleAnimation;
  platform::Vector3 initialScale{};
  bool isScrollUpCompleted = false;
  bool checkCollider = false;  // read by nothing
  platform::GameObject* tutorialObject = nullptr;
  bool hasTrail = false;
  platform::TrailRenderer* trailRenderer = nullptr;
  /// The bead's own picture (on its own object).
  platform::SpriteRenderer* sprite = nullptr;

  /// The colour of the bead's record.
  ColorType colorType() const { return chipColor.colorType; }
  /// Stores the colour in the record (never replacing it) and shows its picture.
  void SetColorType(ColorType value);

  /// Colours the falling trail from the theme and shows it (beads with a trail only).
  void StartTrail(int colorIndex);
  /// Hides the falling trail (beads with a trail only).
  void StopTrail();
  /// Starts the endless pulse of the tutorial overlay unless one runs.
  void StartScaleAnimation();
  /// Ends the pulse and puts the overlay back to the scale it had when the pulse began.
  void StopScaleAnimation();

 private:
  platform::Sequence IStartScaleAnimation();
};

}  // namespace Pomelo
