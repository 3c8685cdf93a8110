#pragma once

#include <cstdint>
#include <optional>

#include "game/base/board_model.h"
#include "game/base/cell_records.h"
#include "game/base/color_type.h"
#include "platform/core/vec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace Pomelo {

class BeadTurn;
class BoardPort;
class ThemeContainer;
class UIController;

/// What a bead reaches: the board it stands on, the turn that bursts it, the preview its drop
/// deals, the theme its pictures come from. All live as long as the scene.
struct BeadContext {
  BoardPort& board;
  BeadTurn& turn;
  UIController& preview;
  const ThemeContainer& theme;
};

/// A bead: its cell and colour, and the behaviours that move and show it.
class ColorHandler : public platform::Component {
 public:
  bool isInitialDropCompleted = false;
  platform::SequenceHandle scaleAnimation;
  platform::Vector3 initialScale{};
  platform::GameObject* tutorialObject = nullptr;
  bool hasTrail = false;
  platform::TrailRenderer* trailRenderer = nullptr;
  /// The bead's own picture (on its own object).
  platform::SpriteRenderer* sprite = nullptr;

  /// Hands the bead what it reaches and its handle in the board model; the board does, as it
  /// makes the bead.
  void Join(const BeadContext& context, BoardModel::BeadId id) {
    context_.emplace(context);
    id_ = id;
  }

  /// The bead's record in the board model: its booked cell and colour.
  const ChipColor& chipColor() const;
  /// The bead's handle in the board model.
  BoardModel::BeadId id() const { return id_; }
  /// The colour of the bead's record.
  ColorType colorType() const { return chipColor().colorType; }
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

  /// Probes the eight neighbours and hands every bead of this colour it
  /// touches (itself included) to the turn's group.
  void CheckRaycast();

  /// The bead's side of a turn: falls, slides the preview, lands, probes, starts
  /// the explosion check and releases the input lock. `endPosition` is not used:
  /// the bead finds its cell by falling.
  void DropInitialColor(platform::Vector3 endPosition);
  /// Falls by `dropCount` cells (the record moves; the fall is physical); the handle ends
  /// when the bead rests (or its watch gives up).
  platform::SequenceHandle DropColor(int dropCount);
  /// Rises one cell by position, then falls under physics again; the handle ends with it.
  platform::SequenceHandle ScrollUp();

  /// How long a landing probe or a velocity watch waits before going on as if
  /// the bead rested, so the input lock is always released.
  static constexpr float kRestTimeout = 3.0f;

 protected:
  void Awake() override;

 private:
  platform::Sequence IStartScaleAnimation();
  platform::Sequence IDropInitialColor(platform::Vector3 endPosition);
  platform::Sequence IDropColor(int dropCount);
  platform::Sequence IScrollUp();
  bool RestsOnItsColumn() const;
  const BeadContext& Context() const;

  std::uint32_t chipLayerMask_ = 0;  // the layer the neighbour rays see
  std::optional<BeadContext> context_;
  BoardModel::BeadId id_ = 0;
};

}  // namespace Pomelo
