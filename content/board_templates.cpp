#include "content/board_templates.h"

#include "content/art/tile_painter.h"
#include "content/sorting_orders.h"
#include "content/sprite_atlas.h"
#include "game/base/arrow_handler.h"
#include "game/beads/base_handler.h"
#include "game/beads/bead_geometry.h"
#include "game/beads/color_handler.h"
#include "game/board/game_controller.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/layers.h"

namespace content {

namespace {

// Tiles are 128 atlas pixels; at 100 a unit and the tile's 1.25 scale they
// fill the 1.6-unit pitch exactly.
constexpr float kTilePixelsPerUnit = 100.0f;
constexpr float kTileSize = 1.28f;
// The tile picture's rounded square stops this short of its sprite's edge.
constexpr float kTileRimInset = 0.02f;

// Where a bottom bead rests: the plinth's top lies 0.8156 local units below
// the bottom cell's centre (half a bead box plus the physics skin at the
// board's middle scale), so the bottom bead sits on its cell within 3 mm at
// every scale. In the low tile's own units (scale 1.25), from its centre one
// pitch below the bottom cell.
constexpr float kLowTileTop = (1.6f - 0.8156f) / 1.25f;
constexpr float kLowTileHeight = 0.48f;

// The warning's wash hangs from the tile's top rim.
platform::Sprite WarningWash(const platform::SpriteSheet& sheet, std::string_view name) {
  platform::Sprite wash = sheet.Get(name, kTilePixelsPerUnit);
  wash.pivot = {0.5f, 1.0f};
  return wash;
}

platform::SpriteRenderer& AddSprite(platform::GameObject* o, const platform::Sprite& sprite,
                                    int order) {
  auto& r = o->AddComponent<platform::SpriteRenderer>();
  r.sprite = sprite;
  r.sortingOrder = order;
  return r;
}

}  // namespace

platform::Template BeadTemplate(const platform::SpriteSheet& sheet) {
  const platform::Sprite bead = sheet.Get(kBeadRed, kBeadPixelsPerUnit);
  return [bead](platform::Scene& scene, platform::GameObject* parent) {
    platform::GameObject* o = scene.CreateObject("Color", parent);
    o->SetLayer(scene.layers().Define(Pomelo::kChipLayer));
    o->SetTag(Pomelo::kChipTag);
    auto& picture = AddSprite(o, bead, kBeadOrder);
    auto& box = o->AddComponent<platform::BoxCollider2D>(
        platform::ColliderSettings{.size = {Pomelo::kBeadBoxWidth, Pomelo::kBeadBoxHeight},
                                   .friction = 0.0f,
                                   .restitution = 0.0f});
    // Off until the bead is placed on the board, so a bead being built never collides.
    box.SetEnabled(false);
    o->AddComponent<platform::Rigidbody2D>(platform::BodySettings{
        .type = platform::BodyType::Static, .mass = 1.0f, .freezeX = true, .freezeRotation = true});

    platform::GameObject* overlay = scene.CreateObject("Tutorial", o);
    AddSprite(overlay, bead, kOverlayOrder);
    overlay->SetActive(false);

    platform::GameObject* trailObject = scene.CreateObject("Trail", o);
    auto& trail = trailObject->AddComponent<platform::TrailRenderer>();
    trail.sortingOrder = kBeadTrailOrder;
    trail.time = 0.18f;
    trail.startWidth = 0.5f;
    trail.endWidth = 0.0f;
    trail.minVertexDistance = 0.05f;
    trailObject->SetActive(false);

    auto& handler = o->AddComponent<Pomelo::ColorHandler>();
    handler.sprite = &picture;
    handler.tutorialObject = overlay;
    handler.hasTrail = true;
    handler.trailRenderer = &trail;
    return o;
  };
}

platform::Template CellTileTemplate(const platform::SpriteSheet& sheet) {
  const platform::Sprite cell = sheet.Get(kCell, kTilePixelsPerUnit);
  const platform::Sprite redLine = sheet.Get(kRedLine, kTilePixelsPerUnit);
  const platform::Sprite redGlow = WarningWash(sheet, kRedGlow);
  return [cell, redLine, redGlow](platform::Scene& scene, platform::GameObject* parent) {
    platform::GameObject* o = scene.CreateObject("Base", parent);
    AddSprite(o, cell, kTileOrder);
    o->AddComponent<platform::BoxCollider2D>(
        platform::ColliderSettings{.size = {kTileSize, kTileSize}, .isTrigger = true});

    platform::GameObject* shadowObject = scene.CreateObject("Shadow", o);
    auto& shadow = AddSprite(shadowObject, {}, kShadowOrder);
    shadow.SetEnabled(false);

    // The warning: a line on the tile's top rim, where the top row's lines
    // join into one across the board, and a red wash hanging from it into the
    // tile. Both blink together; hidden until the warning first starts.
    platform::GameObject* lines = scene.CreateObject("RedLines", o);
    lines->transform().SetLocalPosition({0, kTileSize / 2 - kTileRimInset, 0});
    platform::GameObject* glowObject = scene.CreateObject("Glow", lines);
    auto& glow = AddSprite(glowObject, redGlow, kRedLineOrder);
    glow.color = platform::Color{1, 1, 1, 0};
    platform::GameObject* lineObject = scene.CreateObject("Line", lines);
    auto& line = AddSprite(lineObject, redLine, kRedLineOrder);
    line.color = platform::Color{1, 1, 1, 0};
    lines->SetActive(false);

    auto& handler = o->AddComponent<Pomelo::BaseHandler>();
    handler.shadow = &shadow;
    handler.redLines = lines;
    handler.redLineSprites = {&glow, &line};
    handler.redLineWash = &glow;
    return o;
  };
}

platform::Template LowTileTemplate(const platform::SpriteSheet& sheet) {
  platform::Sprite plinth = sheet.Get(kLowTile, kTilePixelsPerUnit);
  // The plinth's top edge is where the bottom beads rest.
  plinth.pivot = {0.5f, 1.0f - kLowTileTop / kLowTileHeight};
  return [plinth](platform::Scene& scene, platform::GameObject* parent) {
    platform::GameObject* o = scene.CreateObject("Base", parent);
    AddSprite(o, plinth, kLowTileOrder);
    o->AddComponent<platform::BoxCollider2D>(
        platform::ColliderSettings{.size = {kTileSize, kLowTileHeight},
                                   .offset = {0, kLowTileTop - kLowTileHeight / 2},
                                   .friction = 0.0f});
    // Never pushed by the beads; only a rising row moves it, by position.
    o->AddComponent<platform::Rigidbody2D>(
        platform::BodySettings{.type = platform::BodyType::Static,
                               .freezeX = true,
                               .freezeY = true,
                               .freezeRotation = true});
    o->AddComponent<Pomelo::BaseHandler>();
    return o;
  };
}

platform::Template ArrowTemplate(const platform::SpriteSheet& sheet) {
  const platform::Sprite arrow = sheet.Get(kArrow, kTilePixelsPerUnit);
  return [arrow](platform::Scene& scene, platform::GameObject* parent) {
    platform::GameObject* o = scene.CreateObject("Arrow", parent);
    AddSprite(o, arrow, kArrowOrder);
    // A tap target a whole cell wide; a trigger, so the bead that enters here
    // passes through it.
    o->AddComponent<platform::BoxCollider2D>(
        platform::ColliderSettings{.size = {kTileSize, kTileSize}, .isTrigger = true});
    o->AddComponent<Pomelo::ArrowHandler>();
    return o;
  };
}

platform::GameObject* MakeBoardHand(platform::Scene& scene, platform::GameObject* parent,
                                    const platform::SpriteSheet& sheet) {
  platform::Sprite hand = sheet.Get(kHand, kHandPixelsPerUnit);
  hand.pivot = HandPivot();
  platform::GameObject* o = scene.CreateObject("Hand", parent);
  AddSprite(o, hand, kHandOrder);
  o->SetActive(false);
  return o;
}

platform::Vector2 HandPivot() {
  // The board places the hand at a tile moved by kHandOffset, so the picture
  // hangs from the point that much left of and below the fingertip: at full
  // pulse size the fingertip stands on the tile's centre, at its smallest a
  // fifth of the offset short of it, still inside the column.
  const platform::Vector2 tip{kHandFingertip.x / kHandWidth, 1.0f - kHandFingertip.y / kHandHeight};
  const platform::Vector3 offset = Pomelo::GameController::kHandOffset;
  return {tip.x + offset.x * kHandPixelsPerUnit / kHandWidth,
          tip.y + offset.y * kHandPixelsPerUnit / kHandHeight};
}

std::array<platform::Sprite, 8> EdgeShadows(const platform::SpriteSheet& sheet) {
  std::array<platform::Sprite, 8> pieces;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const art::ShadowFrame frame = art::ShadowPieceFrame(art::BoardShadowSides(i));
    platform::Sprite piece = sheet.Get(kBoardShadows[i], kTilePixelsPerUnit);
    // The cell's centre, 64 px into the cell, measured from the piece's bottom-left.
    constexpr float kCellCentre = 64.0f;
    piece.pivot = {
        (kCellCentre - static_cast<float>(frame.left)) / static_cast<float>(frame.width()),
        (static_cast<float>(frame.bottom) - kCellCentre) / static_cast<float>(frame.height())};
    pieces[i] = piece;
  }
  return pieces;
}

std::array<platform::Sprite, 4> CornerWarningWashes(const platform::SpriteSheet& sheet) {
  // Only the top corners reach the top rim; the bottom ones wash like any tile.
  return {WarningWash(sheet, kRedGlowTopLeft), WarningWash(sheet, kRedGlowTopRight),
          WarningWash(sheet, kRedGlow), WarningWash(sheet, kRedGlow)};
}

std::array<platform::Sprite, 4> CornerTiles(const platform::SpriteSheet& sheet) {
  return {sheet.Get(kCornerTopLeft, kTilePixelsPerUnit),
          sheet.Get(kCornerTopRight, kTilePixelsPerUnit),
          sheet.Get(kCornerBottomLeft, kTilePixelsPerUnit),
          sheet.Get(kCornerBottomRight, kTilePixelsPerUnit)};
}

}  // namespace content
