#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/base/color_type.h"
#include "game/ui/block_image_handler.h"
#include "game/ui/goal_image_handler.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/sequence/sequence.h"

class EventManager;
class LevelController;

namespace Pomelo {

class BoardPort;
class ThemeContainer;

/// The goal counters and the next-bead preview. Counters are built at the
/// first frame, one per goal of the level; hidden values drop as beads
/// explode (and stop the input when all are 0), visible values as trails
/// arrive (and announce the win when all are 0).
class UIController : public platform::Component {
 public:
  /// Draws of the second preview colour equal to the first, in a row, after
  /// which the second takes a fallback colour instead of drawing again.
  static constexpr int kMaxEqualPreviewDraws = 100;

  /// Who the goals and the preview reach: the board they read (its level, its colour draws),
  /// the theme their pictures come from, the game state that stops taps once the goals are met,
  /// and the hub that hears the level's end. All live as long as the scene.
  struct Collaborators {
    BoardPort& board;
    const ThemeContainer& theme;
    LevelController& state;
    EventManager& hub;
  };
  /// Hands in the collaborators; the scene's builder does, before the first frame.
  void Connect(const Collaborators& with) { with_.emplace(with); }

  platform::GameObject* goalGrid = nullptr;    // scene reference: parent of the counters
  platform::Template goalImage;                // one counter; carries a GoalImageHandler
  platform::GameObject* blockPanel = nullptr;  // scene reference: slot 0's parent
  platform::Template blockImage;               // one preview image; carries a BlockImageHandler
  /// Entry 0 shows the next bead's colour, entry 1 the one after it.
  std::array<BlockImageHandler*, 2> blockImageHandlers{};
  BlockImageHandler* firstBlockImageHandler = nullptr;  // always entry 0
  platform::GameObject* blockPanel01 = nullptr;         // scene reference: slot 1's parent
  std::vector<GoalImageHandler*> goalImageHandlers;     // in the level's goal order
  bool isLevelCompleted = false;                        // the finish event has been raised
  bool isInvisibleLevelCompleted = false;               // every hidden value is 0
  bool isFirstRowAtTop = false;  // a bead stands in the top row of a rising level

  /// The level's end was raised by another (the explosion check's loss): no outcome check
  /// here raises one again.
  void MarkFinishRaised() { isLevelCompleted = true; }
  /// A bead stands in the top row of a rising level: the outcome checks count it as a loss.
  void MarkFirstRowAtTop() { isFirstRowAtTop = true; }

  /// Lowers the hidden value of every counter of `colorType` by one, then
  /// checks whether every hidden value is 0. Called once per exploded bead.
  void UpdateInvisibleGoalHandlers(ColorType colorType);
  /// Lowers the visible value of every counter of `colorType` by one (a trail arrived).
  void UpdateGoalHandlers(ColorType colorType);
  /// True when a counter of `colorType` is not yet visibly met, so a trail may fly to it.
  bool HasGoalNumber(ColorType colorType) const;
  /// The world point where the counter of `colorType` shows (the last one if
  /// several); the zero vector when there is none.
  platform::Vector3 GetGoalUIPosition(ColorType colorType) const;
  /// Raises the win once every value is 0, or the loss when the goals are not
  /// met and the grid is full or a rising level's row is at the top. At most once a scene.
  void CheckLevelComplete();
  /// Once every hidden value is 0, sets the game state to Finish (taps stop)
  /// without raising the finish event.
  void CheckInvisibleLevelComplete();

  /// Makes the two preview images (slot 1's at scale 1.35) and gives them two
  /// different colours. Needs its board; called once, after the board is built.
  void CreateBlockImageObject();
  /// The drop's exchange of the preview images: entry 0 vanishes and
  /// reappears in slot 1, entry 1 slides into slot 0 (each to the placement
  /// its slot was given at creation), then the entries swap. Colours are not touched.
  void ExchangeBlockImages();
  /// The preview's side of a drop: exchanges the images, then deals the
  /// colour after next, redrawing once a frame until it differs from the next
  /// one, and stores both. The drop starts it on its bead and awaits it.
  platform::Sequence DealNextColors();
  /// One draw of the second preview colour against `entry0`: a fresh
  /// GetBlockColorValue, counted in `drawsInARow` while it equals `entry0`;
  /// the kMaxEqualPreviewDraws-th equal draw gives the fallback colour
  /// instead. The count is reset whenever the result differs from `entry0`.
  int DrawSecondPreviewColor(int entry0, int& drawsInARow);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Where an image of each slot rests: scale, local position, parent.
  struct PreviewSlot {
    platform::Vector3 scale = platform::Vector3::One();
    platform::Vector3 position{};
    platform::GameObject* parent = nullptr;
  };

  // The level's loss tests of CheckLevelComplete, when the goals are not met.
  bool IsLevelLost() const;
  const Collaborators& With() const;
  BoardPort& Board() const { return With().board; }

  std::array<PreviewSlot, 2> previewSlots_{};
  std::optional<Collaborators> with_;
};

}  // namespace Pomelo
