#include "content/board_templates.h"

#include "content/sorting_orders.h"
#include "content/sprite_atlas.h"
#include "game/beads/base_handler.h"
#include "game/beads/bead_geometry.h"
#include "game/beads/color_handler.h"
#include "game/board/arrow_handler.h"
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

// Where a bottom bead rests: the plinth's top lies 0.8156 local units below
// the bottom cell's centre (half a bead box plus the physics skin at the
// board's middle scale), so the bottom bead sits on its cell within 3 mm at
// every scale. In the low tile's own units (scale 1.25), from its centre one
// pitch below the bottom cell.
constexpr float kLowTileTop = (1.6f - 0.8156f) / 1.25f;
constexpr float kLowTileHeight = 0.48f;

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
  return [cell, redLine](platform::Scene& scene, platform::GameObject* parent) {
    platform::GameObject* o = scene.CreateObject("Base", parent);
    AddSprite(o, cell, kTileOrder);
    o->AddComponent<platform::BoxCollider2D>(
        platform::ColliderSettings{.size = {kTileSize, kTileSize}, .isTrigger = true});

    platform::GameObject* shadowObject = scene.CreateObject("Shadow", o);
    auto& shadow = AddSprite(shadowObject, {}, kShadowOrder);
    shadow.SetEnabled(false);

    // The warning lines run along the tile's top edge.
    platform::GameObject* lines = scene.CreateObject("RedLines", o);
    lines->transform().SetLocalPosition({0, kTileSize / 2, 0});
    auto& line = AddSprite(lines, redLine, kRedLineOrder);
    line.color = platform::Color{1, 1, 1, 0};
    lines->SetActive(false);

    auto& handler = o->AddComponent<Pomelo::BaseHandler>();
    handler.shadow = &shadow;
    handler.redLines = lines;
    handler.redLineSprites = {&line};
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

std::array<platform::Sprite, 5> EdgeShadows(const platform::SpriteSheet& sheet) {
  // The strips lie outside the board, against the tile's outer edge.
  auto strip = [&](std::string_view name, platform::Vector2 pivot) {
    platform::Sprite s = sheet.Get(name, kTilePixelsPerUnit);
    s.pivot = pivot;
    return s;
  };
  const platform::Sprite top = strip(kShadowTop, {0.5f, -2.0f});
  const platform::Sprite left = strip(kShadowLeft, {3.0f, 0.5f});
  return {strip(kShadowInner, {0.5f, 0.5f}), top, top, left, left};
}

std::array<platform::Sprite, 4> CornerTiles(const platform::SpriteSheet& sheet) {
  return {sheet.Get(kCornerTopLeft, kTilePixelsPerUnit),
          sheet.Get(kCornerTopRight, kTilePixelsPerUnit),
          sheet.Get(kCornerBottomLeft, kTilePixelsPerUnit),
          sheet.Get(kCornerBottomRight, kTilePixelsPerUnit)};
}

}  // namespace content
