#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/base/board_model.h"
#include "game/base/board_port.h"
#include "game/base/color_type.h"
#include "game/base/level.h"
#include "platform/core/vec.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/sequence/sequence.h"

class CanvasController;

namespace Pomelo {

class BeadTurn;
class ThemeContainer;
class UIController;
class ColorHandler;
class BaseHandler;
class ArrowHandler;
struct BoardLayout;
struct TileLook;

/// The board: picks the level, builds and lays out the board at the first
/// frame, chooses colours, and shows the first level's tutorial hand.
class GameController : public platform::Component, public BoardPort {
 public:
  /// What the board is built from; the scene's builder hands it in before the first frame.
  struct Pieces {
    std::vector<Level> levels;
    platform::GameObject* baseContainer = nullptr;   // the cell tiles and the low tiles
    platform::GameObject* colorContainer = nullptr;  // the beads
    platform::GameObject* arrowContainer = nullptr;
    platform::Template colorPrefab{};
    platform::Template colorBasePrefab{};
    platform::Template colorBaseLowPrefab{};
    platform::Template arrowPrefab{};
    std::array<platform::Sprite, 4> cornerSprites{};
    /// The red-line warning's wash for each corner tile, in the order of `cornerSprites`.
    std::array<platform::Sprite, 4> cornerWarningWashes{};
    /// The pieces of the board's drop shadow, indexed by TileLook::shadow.
    std::array<platform::Sprite, 8> shadowSprites{};
    platform::GameObject* gameTransform = nullptr;  // the board's root
    platform::GameObject* handIcon = nullptr;       // the tutorial hand
    float handAnimationSpeed = 1;
  };
  /// Hands in what the board is built from.
  void Furnish(Pieces pieces) { pieces_ = std::move(pieces); }
  const Pieces& pieces() const { return pieces_; }

  /// The cell tiles, row by row from the top; the low tiles under the bottom row; the arrows.
  const std::vector<BaseHandler*>& baseHandlers() const { return baseHandlers_; }
  const std::vector<BaseHandler*>& baseLowHandlers() const { return baseLowHandlers_; }
  const std::vector<ArrowHandler*>& arrowHandlers() const { return arrowHandlers_; }
  /// The first level's beads that pulse until the first (second) tutorial tap.
  const std::vector<ColorHandler*>& firstTutorialColorHandlers() const {
    return firstTutorialColorHandlers_;
  }
  const std::vector<ColorHandler*>& secondTutorialColorHandlers() const {
    return secondTutorialColorHandlers_;
  }
  /// The grid's size in layout pixels, with the margin the fit used.
  int gridWidth() const { return gridWidth_; }
  int gridHeight() const { return gridHeight_; }
  /// The tutorial hand pulses.
  bool IsHandPulsing() const { return IsRunning(moveHandIcon_); }

  /// Who the board reaches: the turn that bursts its beads (the explosion check), the preview
  /// and goal panel, the theme its pieces are coloured from, and the HUD that knows which level
  /// is played. All live as long as the scene.
  struct Collaborators {
    BeadTurn& turn;
    UIController& preview;
    ThemeContainer& theme;
    CanvasController& hud;
  };
  /// Hands in the collaborators; the scene's builder does, before the first frame.
  void Connect(const Collaborators& with) { with_.emplace(with); }

  /// The two preview colours: entry 0 drops next, entry 1 after it.
  const std::array<int, 2>& BlockColorValue() const override { return blockColorValue_; }
  /// Stores the preview colours and shows them in the preview images.
  void SetBlockColorValue(const std::array<int, 2>& value) override;
  /// The level picked at the first frame; before that, the level at the stored index.
  const LevelData& PlayedLevel() const override;
  float CellPitch() const override { return distanceBetweenBeads_; }
  const ChipColor& Record(BoardModel::BeadId bead) const override { return model_.Record(bead); }
  void Recolor(BoardModel::BeadId bead, ColorType color) override { model_.Recolor(bead, color); }
  void Lower(BoardModel::BeadId bead, int rows) override { model_.Lower(bead, rows); }

  /// What is where, as the rules see it: the one answer the board's queries read.
  const BoardModel& Model() const { return model_; }
  /// The beads on the board, in the order they came: the model's views.
  std::vector<ColorHandler*> Beads() const { return Views(model_.OnBoard()); }
  /// The beads of the row a rise adds, left to right; empty outside a rise.
  std::vector<ColorHandler*> RisingRow() const { return Views(model_.RisingRow()); }

  /// Builds the board of `level` on an empty model: tiles, low tiles, arrows, initial beads,
  /// scale.
  void GenerateShapes(const Level& level);

  /// A new bead's colour by the level's chances (and the first level's script).
  int GetColorValue();
  /// A preview colour: often the board's most common colour, else GetColorValue.
  int GetBlockColorValue() override;
  /// The beads in a straight line of three or more with `colorHandler`, then it; or empty.
  std::vector<ColorHandler*> GetDetonableColorHandlers(ColorHandler* colorHandler) const;
  bool HasDetonableColorHandlers(ColorHandler* colorHandler) const;
  /// Every bead sharing a row or a column with one of `jokerColorHandlers`, one per cell.
  std::vector<ColorHandler*> GetJokerDetonableColorHandlers(
      const std::vector<ColorHandler*>& jokerColorHandlers) const;

  /// The bead leaves the board (it burst) and its column's counter; its object stays with the
  /// scene.
  void RemoveBead(ColorHandler& bead);
  /// The risen row is part of the board now: it is no longer the row that rises.
  void EndRowRise() { model_.EndRise(); }

  /// Where a landed bead is booked: (row, column) of a cell and its tile's local position.
  struct LandingEntry {
    platform::Vector2 cell;  // x = rowIndex, y = coloumnIndex
    platform::Vector3 position;
  };
  using LandingMap = std::vector<LandingEntry>;

  /// The local position of the column's arrow, where a tapped bead enters.
  platform::Vector3 GetReachableStartPosition(int coloumn) const;
  /// The cell above the column's topmost bead by record (the bottom cell of an empty column).
  LandingMap GetReachableEndPoint(int coloumn) const;
  /// Makes the tapped bead with the first preview colour and starts its drop.
  void CreateNewColor(platform::Vector3 startPosition, const LandingMap& endPoint);
  /// Every cell holds a bead (beads of a rising row count too).
  bool IsGridFull() const override;

  /// The beads whose record is in `coloumnIndex` above `rowIndex`, in list order.
  std::vector<ColorHandler*> GetDropableColoumnColorHandlers(int rowIndex, int coloumnIndex) const;
  /// Some bead's record is in the top row.
  bool HasFirstRowAtTop() const;
  /// Makes a new row below the bottom row, a bead a frame from the left: static, placed on
  /// the board in the rising row and counted into its column at once, where
  /// the column's low tile stands. Ends after the last bead without a further wait; the
  /// row rise then slides the row up.
  platform::Sequence CreateNewRowColors();

  /// Where the hand is placed, from the world position of the tile it points at.
  static constexpr platform::Vector3 kHandOffset{-0.5f, -0.1f, 0};
  /// Shows the hand over the tile, pulsing, unless a pulse runs.
  void StartScaleHandIconAt(const BaseHandler& tile);
  /// Shows the hand and pulses it at `startPosition` (world) unless a pulse runs.
  void StartScaleHandIcon(platform::Vector3 startPosition);
  /// Ends the pulse and hides the hand.
  void StopScaleHandIcon();

  /// The board as the trace shows it: a row a string, top first, a letter a
  /// cell from where the active beads physically are.
  std::vector<std::string> BoardRows() const;
  /// The scale generation gave the containers.
  float containerScale() const { return containerScale_; }
  /// The level being played is the first one (the tutorial level).
  bool IsFirstLevel() const;

 protected:
  void Start() override;
  /// Picks the level at the stored index (clamped into the level list, which must not be
  /// empty) as the one played.
  void PickLevel();

 private:
  platform::Sequence MoveHandIcon(platform::Vector3 startPosition);
  // The board pieces generation makes, each at its local position under its container.
  void PlaceInitialBead(int r, int c, int n, platform::Vector3 position);
  void PlaceTile(int r, int c, platform::Vector3 position, const TileLook& look);
  void PlaceLowTile(int row, int c, platform::Vector3 position);
  void PlaceArrow(int c, platform::Vector3 position);
  void ColorInitialBead(ColorHandler& bead, int n);
  void FitCamera(const BoardLayout& layout);
  std::vector<ColorType> BoardColors() const;
  const Collaborators& With() const;
  // Hands a bead the board makes what it reaches, and books its record.
  void JoinBead(ColorHandler& bead, ChipColor record);
  // The bead stands on the board (in the rising row, when `rising`); its counter follows.
  void PlaceBead(const ColorHandler& bead, bool rising = false);
  std::vector<ColorHandler*> Views(std::span<const BoardModel::BeadId> beads) const;

  /// The stored level index, clamped into the level list (which must not be empty).
  std::size_t PickedLevelIndex() const;

  std::optional<Collaborators> with_;
  Pieces pieces_;
  Level currentLevel_;
  std::vector<BaseHandler*> baseHandlers_;
  std::vector<BaseHandler*> baseLowHandlers_;
  std::vector<ArrowHandler*> arrowHandlers_;
  std::vector<ColorHandler*> firstTutorialColorHandlers_;
  std::vector<ColorHandler*> secondTutorialColorHandlers_;
  float distanceBetweenBeads_ = 0;
  int gridWidth_ = 0, gridHeight_ = 0;
  platform::SequenceHandle moveHandIcon_;
  int tutorialIndex_ = 0;
  BoardModel model_;
  std::vector<ColorHandler*> views_;  // by bead handle: every bead the board made
  std::array<int, 2> blockColorValue_{};
  bool levelPicked_ = false;
  float containerScale_ = 1;
};

}  // namespace Pomelo
