/*
 * Builds the board of the chosen level and answers the rules' questions about it during play.
 * Start picks the level, then GenerateShapes lays out tiles, arrows and first beads, scales their
 * containers and fits the camera. A bead made here is first joined, which books its record in
 * model_ and its handler in views_ under the same id, and is then placed, which puts it on the
 * board and stores its column's counter. Later queries go to the model's records and are turned
 * back into handlers by Views; BoardRows instead reads where the beads physically are. Connect and
 * Furnish must have run before Start.
 */
#include "game/board/game_controller.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/base/arrow_handler.h"
#include "game/base/board_layout.h"
#include "game/base/board_rules.h"
#include "game/base/collaborator.h"
#include "game/base/coloumn_counters.h"
#include "game/base/theme_container.h"
#include "game/base/tutorial_script.h"
#include "game/beads/base_handler.h"
#include "game/beads/color_handler.h"
#include "game/ui/block_image_handler.h"
#include "game/ui/ui_controller.h"
#include "platform/app/trace.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/scene/engine_services.h"
#include "platform/storage/settings.h"
#include "shell/canvas_controller.h"

namespace Pomelo {

namespace {

// A level with three or more colours practically always finds a colour well
// within this many rolls; past it the colours are tried in order, so
// generation always ends.
constexpr int kMaxColorRolls = 100;

// Low tiles draw over the cell tiles and their shadows, under the beads.
constexpr int kLowTileSortingOrder = 2;
// Arrows stand in the row above the board.
constexpr int kArrowRow = -1;
constexpr platform::Vector3 kTileScales{kTileScale, kTileScale, kTileScale};

// Handed to the line and joker rules so that they read a bead's row, column and colour from its
// record, not from where the object currently is while it falls or slides.
const ChipColor& RecordOf(ColorHandler* bead) { return bead->chipColor(); }

// "Color 6_0", "Base 7_2", "Arrow -1_3": what the trace and the tests call a board piece.
std::string CellName(std::string_view kind, int r, int c) {
  // The kind brings its own trailing blank, as in "Color ", because nothing is put between it and
  // the row.
  return std::string(kind) + std::to_string(r) + "_" + std::to_string(c);
}

// Makes a board piece from its template under `parent`, named, scaled and placed; returns the
// piece's handler.
template <typename Handler>
Handler* PlacePiece(platform::Scene& scene, const platform::Template& prefab,
                    platform::GameObject* parent, const std::string& name, platform::Vector3 scale,
                    platform::Vector3 position) {
  // Position and scale are local to the parent, so a container's later scaling carries the piece
  // with it. The handler is returned unchecked and the callers use it at once, so the template
  // must carry a Handler component.
  platform::GameObject* o = scene.Instantiate(prefab, parent);
  o->SetName(name);
  o->transform().SetLocalScale(scale);
  o->transform().SetLocalPosition(position);
  return o->GetComponent<Handler>();
}

// Tiles and arrows are striped by column: light on even columns, dark on odd ones.
platform::Color StripeColor(const ThemeContainer& theme, int c) {
  return c % 2 == 1 ? theme.tileDarkColor : theme.tileLightColor;
}

}  // namespace

// Clamping lets a stored index outside the list still give a level: with 12 levels, 15 becomes 11
// and -1 becomes 0. With an empty list the upper bound would be -1, below the lower one, which
// std::clamp does not allow; callers check for that first.
std::size_t GameController::PickedLevelIndex() const {
  const int index = With().hud.Level();
  return static_cast<std::size_t>(
      std::clamp(index, 0, static_cast<int>(pieces_.levels.size()) - 1));
}

const LevelData& GameController::PlayedLevel() const {
  // Once a level is picked, the copy in currentLevel_ answers, so a stored index that moves on
  // during play does not change the level under the board. With no levels the default-made level
  // is returned.
  if (levelPicked_ || pieces_.levels.empty()) return currentLevel_.levelData;
  return pieces_.levels[PickedLevelIndex()].levelData;
}

// This asks the HUD for CurrentLevel, while the level data is chosen by Level. The tutorial script
// therefore follows the first value and the board's size and colours the second.
bool GameController::IsFirstLevel() const { return With().hud.CurrentLevel() == 0; }

void GameController::PickLevel() {
  currentLevel_ = pieces_.levels[PickedLevelIndex()];
  levelPicked_ = true;
}

// The level is picked before the board is generated because the colour rolls read currentLevel_,
// not the argument of GenerateShapes. An empty level list leaves the scene without a board,
// preview or trace.
void GameController::Start() {
  const int index = With().hud.Level();
  if (pieces_.levels.empty()) return;
  PickLevel();
  GenerateShapes(currentLevel_);
  With().preview.CreateBlockImageObject();
  engine().trace->Emit("level", [&](auto& j) {
    // This is the stored index before clamping, so it can differ from the position of the level
    // really played.
    j["index"] = index;
    j["number"] = With().hud.CurrentLevel() + 1;
    j["row"] = currentLevel_.levelData.row;
    j["coloumn"] = currentLevel_.levelData.coloumn;
    j["scale"] = containerScale_;
  });
  engine().trace->Emit("board", [&](auto& j) { j["rows"] = BoardRows(); });
}

void GameController::FitCamera(const BoardLayout& layout) {
  // A screen taller than a phone's shows more of the world above, its bottom edge where a
  // phone's is: the board keeps its size and its height over the bottom of the screen, under a
  // thumb, and the room opens between the goals and the arrows. A screen too narrow for the
  // smallest scale the beads are made for: the camera shows more of the world, so the board fits,
  // centred. The HUD, which finds the board through the camera, follows both.
  platform::Camera* camera = platform::Camera::main(scene());
  if (!camera) return;
  // Raising the camera by the growth of its half height keeps the bottom edge still. With a half
  // height of 5 and viewHeight 1.2, the half becomes 6 and the centre rises by 1: the edge was at
  // y - 5 and is now at y + 1 - 6.
  if (layout.fit.viewHeight > 1) {
    const float half = camera->orthographicSize;
    camera->orthographicSize = half * layout.fit.viewHeight;
    platform::Vector3 at = camera->transform().position();
    at.y += camera->orthographicSize - half;
    camera->transform().SetPosition(at);
  }
  // The centre is not moved here, so the extra world appears equally above and below. The factor
  // multiplies the half height already grown above.
  if (layout.fit.viewZoom > 1) camera->orthographicSize *= layout.fit.viewZoom;
  // A landscape phone: the board as large as the height under the goals allows.
  platform::Vector3 at = camera->transform().position();
  const float rootY = pieces_.gameTransform ? pieces_.gameTransform->transform().position().y : 0;
  // The frame is worked out from the camera as the two steps above left it, and replaces their
  // size and height. Without a frame the camera stays as it is.
  if (const auto frame =
          FrameLandscapeBoard(layout, rootY, *engine().screen, {at.y, camera->orthographicSize})) {
    camera->orthographicSize = frame->orthographicSize;
    at.y = frame->centreY;
    camera->transform().SetPosition(at);
  }
}

void GameController::GenerateShapes(const Level& level) {
  // A fresh board has the whole tutorial layout again, so a player who left
  // between the two tutorial taps starts the script from its first tap: the
  // second step only makes sense on the board the first one left behind.
  if (IsFirstLevel()) {
    platform::Settings& settings = *engine().settings;
    // Any value but 0 is a step done, as the taps' tutorial locks read it.
    if (settings.GetInt(std::string(kFirstTutorialKey)) != 0 &&
        settings.GetInt(std::string(kSecondTutorialKey)) == 0) {
      settings.SetInt(std::string(kFirstTutorialKey), 0);
    }
  }
  const int row = level.levelData.row;
  const int coloumn = level.levelData.coloumn;
  const BoardLayout layout = LayOutBoard(row, coloumn, *engine().screen);
  // Bead ids are indexes into views_, so the model and the views must be emptied together; an old
  // handler left in views_ would shift the new ids.
  model_ = BoardModel(row, coloumn);
  views_.clear();

  gridWidth_ = layout.gridWidth;
  gridHeight_ = layout.gridHeight;
  distanceBetweenBeads_ = layout.pitch;

  for (int r = 0; r < row; ++r) {
    for (int c = 0; c < coloumn; ++c) {
      // Cells are numbered row by row from the top, and tiles are appended in that same order, so
      // baseHandlers_[n] is the tile of cell n. The tutorial hand and CreateNewRowColors rely on
      // this.
      const int n = r * coloumn + c;
      const platform::Vector3 cell = layout.CellPosition(r, c);
      // The beads fill the last cells of the numbering, so the bottom rows. On 8 rows of 7 with 21
      // beads, n starts at 35, which is row 5, column 0; a count that is no multiple of the width
      // leaves the highest filled row empty on its left.
      if (n >= row * coloumn - level.levelData.initialColorCount) PlaceInitialBead(r, c, n, cell);
      PlaceTile(r, c, cell, TileLookAt(r, c, row, coloumn));
      if (r == row - 1) PlaceLowTile(row, c, layout.LowTilePosition(c));
      if (r == 0) PlaceArrow(c, layout.ArrowPosition(c));
    }
  }

  // The fields keep the margin the fit used.
  gridWidth_ = layout.paddedGridWidth();
  gridHeight_ = layout.paddedGridHeight();
  // The containers are scaled, not the pieces, so local positions and the pitch stay in unscaled
  // units for later drops and rises.
  const float s = layout.fit.scale;
  containerScale_ = s;
  for (platform::GameObject* container :
       {pieces_.colorContainer, pieces_.baseContainer, pieces_.arrowContainer}) {
    if (container) container->transform().SetLocalScale({s, s, 1});
  }
  FitCamera(layout);

  // Colliders and moving bodies come last, when the tiles, the low tiles and the final scale are
  // in place.
  for (ColorHandler* bead : Beads()) {
    if (auto* box = bead->GetComponent<platform::BoxCollider2D>()) box->SetEnabled(true);
    if (auto* body = bead->GetComponent<platform::Rigidbody2D>()) {
      body->SetType(platform::BodyType::Dynamic);
    }
  }

  // This waits until after the scaling because the hand is placed from the tile's world position.
  // The size check also covers a board without a tile template.
  const auto handTile = static_cast<std::size_t>(tutorial_script::kFirst.handTile);
  if (IsFirstLevel() && baseHandlers_.size() > handTile) {
    StartScaleHandIconAt(*baseHandlers_[handTile]);
  }
}

// The collaborators are reached through here and not through with_ directly, so a use before
// Connect arrives at Collaborator as null together with this message.
const GameController::Collaborators& GameController::With() const {
  return Collaborator(with_ ? &*with_ : nullptr,
                      "The board reaches the explosion check, the preview, the theme and the "
                      "HUD: the scene's builder hands them to GameController::Connect.");
}

// Book and push_back must stay paired: Views finds a handler by using the booked id as an index.
// Entries are kept when a bead bursts, so the ids of the others remain valid. The bead is not on
// the board until PlaceBead.
void GameController::JoinBead(ColorHandler& bead, ChipColor record) {
  const Collaborators& with = With();
  const BoardModel::BeadId id = model_.Book(record);
  views_.push_back(&bead);
  bead.Join({.board = *this, .turn = with.turn, .preview = with.preview, .theme = with.theme}, id);
}

// The model changes first, because the counter is stored from the model's state. In the other
// order the setting would lag one bead behind.
void GameController::PlaceBead(const ColorHandler& bead, bool rising) {
  if (rising) {
    model_.PlaceRising(bead.id());
  } else {
    model_.Place(bead.id());
  }
  ColoumnCounters::Store(*engine().settings, model_, bead.chipColor().coloumnIndex);
}

// The column is read from the bead after its removal, so the record has to outlive its place on
// the board.
void GameController::RemoveBead(ColorHandler& bead) {
  model_.Remove(bead.id());
  ColoumnCounters::Store(*engine().settings, model_, bead.chipColor().coloumnIndex);
}

// The handlers come back in the order of the ids. Ids must come from the current model, as there
// is no bounds check.
std::vector<ColorHandler*> GameController::Views(std::span<const BoardModel::BeadId> beads) const {
  std::vector<ColorHandler*> views;
  views.reserve(beads.size());
  for (BoardModel::BeadId id : beads) views.push_back(views_[static_cast<std::size_t>(id)]);
  return views;
}

void GameController::PlaceInitialBead(int r, int c, int n, platform::Vector3 position) {
  if (!pieces_.colorPrefab) return;
  ColorHandler* bead =
      PlacePiece<ColorHandler>(scene(), pieces_.colorPrefab, pieces_.colorContainer,
                               CellName("Color ", r, c), platform::Vector3::One(), position);
  // RED is a placeholder until the next step. The bead is joined before it is coloured and placed
  // after, so the line check compares it with the beads already standing above it and to its left.
  JoinBead(*bead, ChipColor(r, c, ColorType::RED));
  ColorInitialBead(*bead, n);
  PlaceBead(*bead);
}

void GameController::PlaceTile(int r, int c, platform::Vector3 position, const TileLook& look) {
  if (!pieces_.colorBasePrefab) return;
  BaseHandler* tile =
      PlacePiece<BaseHandler>(scene(), pieces_.colorBasePrefab, pieces_.baseContainer,
                              CellName("Base ", r, c), kTileScales, position);
  baseHandlers_.push_back(tile);
  tile->baseColor = BaseColor(r, c);
  auto* picture = tile->GetComponent<platform::SpriteRenderer>();
  // The corner picture and its warning wash share one index, so the two arrays must keep the same
  // order. A tile that is no corner keeps the picture of its template.
  if (look.corner) {
    const auto corner = static_cast<std::size_t>(*look.corner);
    picture->sprite = pieces_.cornerSprites[corner];
    tile->SetWarningWash(pieces_.cornerWarningWashes[corner]);
  }
  if (look.shadow) tile->SetShadow(pieces_.shadowSprites[static_cast<std::size_t>(*look.shadow)]);
  picture->color = StripeColor(With().theme, c);
}

void GameController::PlaceLowTile(int row, int c, platform::Vector3 position) {
  if (!pieces_.colorBaseLowPrefab) return;
  BaseHandler* low =
      PlacePiece<BaseHandler>(scene(), pieces_.colorBaseLowPrefab, pieces_.baseContainer,
                              CellName("Base ", row, c), kTileScales, position);
  // Low tiles carry row index `row`, one past the last cell, and have a list of their own. Mixed
  // into baseHandlers_ they would break its numbering by cell.
  baseLowHandlers_.push_back(low);
  low->baseColor = BaseColor(row, c);
  if (auto* picture = low->GetComponent<platform::SpriteRenderer>()) {
    picture->color = platform::Color::White();
    picture->sortingOrder = kLowTileSortingOrder;
  }
  // A collider that is no trigger is solid, so it can hold up what falls onto it.
  if (auto* box = low->GetComponent<platform::BoxCollider2D>()) box->SetTrigger(false);
}

void GameController::PlaceArrow(int c, platform::Vector3 position) {
  if (!pieces_.arrowPrefab) return;
  ArrowHandler* arrow =
      PlacePiece<ArrowHandler>(scene(), pieces_.arrowPrefab, pieces_.arrowContainer,
                               CellName("Arrow ", kArrowRow, c), kTileScales, position);
  arrow->arrowColor.rowIndex = kArrowRow;
  // GetReachableStartPosition finds the arrow by this column, not by its place in the list.
  arrow->arrowColor.coloumnIndex = c;
  arrowHandlers_.push_back(arrow);
  if (auto* picture = arrow->GetComponent<platform::SpriteRenderer>()) {
    picture->color = StripeColor(With().theme, c);
  }
}

// Outside the first level, colours are rolled until one makes no line of three with the beads
// placed so far. On the first level the script decides by cell number, and a cell it does not name
// keeps the RED it was booked with.
void GameController::ColorInitialBead(ColorHandler& bead, int n) {
  if (!IsFirstLevel()) {
    bool line = true;
    for (int rolls = 0; rolls < kMaxColorRolls && line; ++rolls) {
      bead.SetColorType(static_cast<ColorType>(GetColorValue()));
      line = HasDetonableColorHandlers(&bead);
    }
    if (!line) return;
    // Every roll made a line: the first colour the level can produce that
    // makes none, or else the last roll stays.
    const ColorType lastRoll = bead.colorType();
    const auto chances = ColorPercents(currentLevel_.levelData);
    for (int k = 0; k < kBeadColorCount; ++k) {
      // Colours the level gives no chance are passed over: with chances 50, 0, 50 for the first
      // three, colours 0 and 2 are tried and 1 is not.
      if (chances[static_cast<std::size_t>(k)] <= 0) continue;
      bead.SetColorType(static_cast<ColorType>(k));
      if (!HasDetonableColorHandlers(&bead)) return;
    }
    // The loop has left its last trial colour on the bead, so the roll must be put back.
    bead.SetColorType(lastRoll);
    return;
  }
  const std::optional<ColorType> scripted = tutorial_script::ColorOfCell(n);
  if (!scripted) return;
  bead.SetColorType(*scripted);
  const bool first = tutorial_script::InGroup(tutorial_script::kFirst, n);
  const bool second = tutorial_script::InGroup(tutorial_script::kSecond, n);
  if (!first && !second) return;
  (first ? firstTutorialColorHandlers_ : secondTutorialColorHandlers_).push_back(&bead);
  // Tutorial beads show their overlay in place of their own picture, with the same colour's
  // sprite. A cell in both groups would count as one of the first, and the second group does not
  // pulse yet.
  if (bead.sprite) bead.sprite->SetEnabled(false);
  if (bead.tutorialObject) {
    bead.tutorialObject->SetActive(true);
    if (auto* overlay = bead.tutorialObject->GetComponent<platform::SpriteRenderer>()) {
      overlay->sprite = With().theme.BeadSprite(ToInt(bead.colorType()));
    }
  }
  if (first) bead.StartScaleAnimation();
}

void GameController::SetBlockColorValue(const std::array<int, 2>& value) {
  // The values are stored before the images are touched, so they hold even when the preview has
  // fewer images or empty slots.
  blockColorValue_ = value;
  UIController& ui = With().preview;
  for (std::size_t i = 0; i < ui.blockImageHandlers.size() && i < value.size(); ++i) {
    if (ui.blockImageHandlers[i]) {
      ui.blockImageHandlers[i]->SetColorType(static_cast<ColorType>(value[i]), With().theme);
    }
  }
}

// A column without an arrow gives the zero position, the centre of the container.
platform::Vector3 GameController::GetReachableStartPosition(int coloumn) const {
  platform::Vector3 start{};
  for (const ArrowHandler* arrow : arrowHandlers_) {
    if (arrow->arrowColor.coloumnIndex == coloumn) start = arrow->transform().localPosition();
  }
  return start;
}

// Rows count from 0 at the top, so the cell above a bead has the smaller index. In a column of 10
// rows, a top record of 7 books row 6, and an empty column books row 9. A column with no matching
// tile yields an empty map.
GameController::LandingMap GameController::GetReachableEndPoint(int coloumn) const {
  const int row = currentLevel_.levelData.row;
  LandingMap map;
  auto book = [&](int bookedRow) {
    for (const BaseHandler* tile : baseHandlers_) {
      if (tile->baseColor.coloumnIndex == coloumn && tile->baseColor.rowIndex == bookedRow) {
        map.push_back({{static_cast<float>(bookedRow), static_cast<float>(coloumn)},
                       tile->transform().localPosition()});
      }
    }
  };
  const std::optional<int> top = model_.TopRow(coloumn);
  if (!top) {
    book(row - 1);
    return map;
  }
  // Records are not rewritten when beads fall, so they drift upward in play; a
  // column whose top record is row 0 books the top cell of its own column
  // rather than a record that names column 0.
  book(std::max(*top - 1, 0));
  return map;
}

void GameController::CreateNewColor(platform::Vector3 startPosition, const LandingMap& endPoint) {
  if (!pieces_.colorPrefab) return;
  platform::GameObject* o = scene().Instantiate(pieces_.colorPrefab, pieces_.colorContainer);
  int row = 0, coloumn = 0;
  platform::Vector3 target{};
  // The last entry decides. An empty map leaves row 0, column 0 and the zero target.
  for (const LandingEntry& entry : endPoint) {
    row = static_cast<int>(entry.cell.x);
    coloumn = static_cast<int>(entry.cell.y);
    target = entry.position;
  }
  o->SetName("Color " + std::to_string(row) + "_" + std::to_string(coloumn));
  o->transform().SetLocalScale(platform::Vector3::One());
  ColorHandler* bead = o->GetComponent<ColorHandler>();
  JoinBead(*bead, ChipColor(row, coloumn, ColorType::RED));
  bead->SetColorType(static_cast<ColorType>(blockColorValue_[0]));
  // The bead counts as placed before it starts to drop, so a second tap on the column during the
  // fall already sees its record: after row 6 is booked, the next bead gets row 5.
  PlaceBead(*bead);
  o->transform().SetLocalPosition(startPosition);
  if (bead->sprite) bead->sprite->SetEnabled(true);
  if (auto* box = o->GetComponent<platform::BoxCollider2D>()) box->SetEnabled(true);
  engine().trace->Emit("bead", [&](auto& j) {
    j["name"] = o->name();
    j["color"] = ColorTypeName(bead->colorType());
  });
  bead->StartTrail(ToInt(bead->colorType()));
  bead->DropInitialColor(target);
}

std::vector<ColorHandler*> GameController::GetDropableColoumnColorHandlers(int rowIndex,
                                                                           int coloumnIndex) const {
  // The ids are kept in a local because Views takes a span, which does not own them.
  const std::vector<BoardModel::BeadId> above = model_.Above(rowIndex, coloumnIndex);
  return Views(above);
}

bool GameController::HasFirstRowAtTop() const { return model_.HasFirstRowAtTop(); }

// Runs as a sequence over several frames, so other code can act between two beads; row and width
// are read once at the start.
platform::Sequence GameController::CreateNewRowColors() {
  const int row = currentLevel_.levelData.row;
  const int coloumn = currentLevel_.levelData.coloumn;
  RowColorRun run(ColorPercents(currentLevel_.levelData));
  for (int i = 0; i < coloumn; ++i) {
    // The last `coloumn` tiles are the bottom row: with 70 tiles and 7 columns, column 2 gives 70
    // + 2 - 7 = 65, row 9. With fewer tiles than columns, the unsigned result for column 0 wraps
    // to a huge number and the check below ends the sequence.
    const auto bottom =
        baseHandlers_.size() + static_cast<std::size_t>(i) - static_cast<std::size_t>(coloumn);
    if (!pieces_.colorPrefab || bottom >= baseHandlers_.size()) co_return;
    platform::GameObject* o = scene().Instantiate(pieces_.colorPrefab, pieces_.colorContainer);
    ColorHandler* bead = o->GetComponent<ColorHandler>();
    JoinBead(*bead, ChipColor(row, i, ColorType::RED));
    // A static body does not fall, so the bead stays under the board until the rise moves it.
    if (auto* body = o->GetComponent<platform::Rigidbody2D>()) {
      body->SetType(platform::BodyType::Static);
    }
    if (bead->sprite) bead->sprite->SetEnabled(false);
    o->SetName(CellName("Color ", row, i));
    o->transform().SetLocalScale(platform::Vector3::One());
    const ColorType color = run.Next([this] { return static_cast<ColorType>(GetColorValue()); });
    bead->SetColorType(color);
    PlaceBead(*bead, /*rising=*/true);
    // Where the column's low tile stands, one pitch under the bottom cell.
    o->transform().SetLocalPosition(baseHandlers_[bottom]->transform().localPosition() -
                                    platform::Vector3{0, distanceBetweenBeads_, 0});
    if (bead->sprite) bead->sprite->SetEnabled(true);
    if (auto* box = o->GetComponent<platform::BoxCollider2D>()) box->SetEnabled(true);
    if (i + 1 < coloumn) co_await platform::WaitFrame{};
  }
}

bool GameController::IsGridFull() const { return model_.IsGridFull(); }

// One entry per bead, repeats included, so that the block colour rule can tell how common a colour
// is.
std::vector<ColorType> GameController::BoardColors() const {
  std::vector<ColorType> colors;
  colors.reserve(model_.OnBoard().size());
  for (BoardModel::BeadId id : model_.OnBoard()) colors.push_back(model_.Record(id).colorType);
  return colors;
}

int GameController::GetColorValue() {
  const TutorialStep step = GetTutorialStep(IsFirstLevel(), *engine().settings);
  // The namespace is needed: inside the class the plain name would find this member, not the free
  // function. The tutorial step is read anew on each call, since a tap can change it.
  return ToInt(Pomelo::GetColorValue(currentLevel_.levelData, step, *engine().random));
}

int GameController::GetBlockColorValue() {
  const TutorialStep step = GetTutorialStep(IsFirstLevel(), *engine().settings);
  const std::vector<ColorType> colors = BoardColors();
  return ToInt(Pomelo::GetBlockColorValue(currentLevel_.levelData, step, tutorialIndex_, colors,
                                          *engine().random));
}

std::vector<ColorHandler*> GameController::GetDetonableColorHandlers(
    ColorHandler* colorHandler) const {
  return Pomelo::GetDetonableColorHandlers(Beads(), colorHandler, RecordOf);
}

// The bead asked about need not be on the board yet; ColorInitialBead calls this before placing
// it.
bool GameController::HasDetonableColorHandlers(ColorHandler* colorHandler) const {
  return Pomelo::HasDetonableColorHandlers(Beads(), colorHandler, RecordOf);
}

std::vector<ColorHandler*> GameController::GetJokerDetonableColorHandlers(
    const std::vector<ColorHandler*>& jokerColorHandlers) const {
  return Pomelo::GetJokerDetonableColorHandlers(Beads(), jokerColorHandlers, RecordOf);
}

void GameController::StartScaleHandIcon(platform::Vector3 startPosition) {
  if (!pieces_.handIcon) return;
  pieces_.handIcon->SetActive(true);
  // A running pulse goes on where it is and the new position is ignored. To move the hand, call
  // StopScaleHandIcon first.
  if (IsRunning(moveHandIcon_)) return;
  moveHandIcon_ = StartSequence(MoveHandIcon(startPosition));
}

void GameController::StartScaleHandIconAt(const BaseHandler& tile) {
  StartScaleHandIcon(tile.transform().position() + kHandOffset);
}

void GameController::StopScaleHandIcon() {
  if (moveHandIcon_) {
    StopSequence(moveHandIcon_);
    // Clearing the handle lets the next start begin a new pulse. The hand keeps the size it had,
    // and that pulse starts by shrinking from there.
    moveHandIcon_ = {};
  }
  if (pieces_.handIcon) pieces_.handIcon->SetActive(false);
}

// Loops until StopSequence ends it. The hand must exist, which StartScaleHandIcon checks before
// starting.
platform::Sequence GameController::MoveHandIcon(platform::Vector3 startPosition) {
  platform::Transform& hand = pieces_.handIcon->transform();
  hand.SetPosition(startPosition);
  const platform::Vector3 large{1, 1, 1};
  const platform::Vector3 small{0.8f, 0.8f, 0.8f};
  for (;;) {
    // The exact comparison works because MoveTowards stops on its target and does not pass it.
    // Waiting a frame inside the loop keeps the game running even at speed 0.
    while (!(hand.localScale() == small)) {
      hand.SetLocalScale(platform::MoveTowards(
          hand.localScale(), small, engine().time->deltaTime * pieces_.handAnimationSpeed));
      co_await platform::WaitFrame{};
    }
    while (!(hand.localScale() == large)) {
      hand.SetLocalScale(platform::MoveTowards(
          hand.localScale(), large, engine().time->deltaTime * pieces_.handAnimationSpeed));
      co_await platform::WaitFrame{};
    }
    co_await platform::WaitSeconds{0.2f};
  }
}

std::vector<std::string> GameController::BoardRows() const {
  const int row = currentLevel_.levelData.row;
  const int coloumn = currentLevel_.levelData.coloumn;
  std::vector<std::string> rows(static_cast<std::size_t>(std::max(row, 0)),
                                std::string(static_cast<std::size_t>(std::max(coloumn, 0)), '.'));
  // Before a board is generated the pitch is 0 and would be divided by below, so the rows come
  // back as dots.
  if (!pieces_.colorContainer || distanceBetweenBeads_ <= 0) return rows;
  const platform::Transform& container = pieces_.colorContainer->transform();
  for (const ColorHandler* bead : Beads()) {
    if (!bead->gameObject().activeInHierarchy()) continue;
    // Going through the container's local space undoes its scale and position, so one cell is
    // exactly one pitch.
    const platform::Vector3 local = container.InverseTransformPoint(bead->transform().position());
    const int c =
        static_cast<int>(std::lround(local.x / distanceBetweenBeads_ + (coloumn - 1) / 2.0));
    // The y axis points up and rows count down, hence the minus sign. With pitch 1 and 10 rows, y
    // = 4.5 gives row 0 and y = -4.5 gives row 9.
    const int r = static_cast<int>(std::lround(-local.y / distanceBetweenBeads_ + (row - 1) / 2.0));
    // Leaves out beads still at the arrows and a new row waiting below the board, which lies at r
    // = row. When two beads round to one cell, the later one in the list shows.
    if (r < 0 || r >= row || c < 0 || c >= coloumn) continue;
    rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
        ColorTypeLetter(bead->colorType());
  }
  return rows;
}

}  // namespace Pomelo
