/*
 * Moves a bead, shows its colour and finds the beads of that colour it touches. The cell and
 * colour live in the board model, reached through the context that Join hands in, so Join must
 * come before any call that reads the record, the board, the theme or the turn. CheckRaycast
 * passes matching neighbours to the turn, whose flood fill probes them in their turn. Falls, rises
 * and pulses are sequences that resume frame by frame, so the record and the picture can disagree
 * while one runs.
 */
#include "game/beads/color_handler.h"

#include <array>

#include "game/base/board_port.h"
#include "game/base/collaborator.h"
#include "game/base/theme_container.h"
#include "game/beads/base_handler.h"
#include "game/beads/bead_geometry.h"
#include "game/beads/bead_turn.h"
#include "game/ui/ui_controller.h"
#include "platform/app/trace.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"
#include "shell/sound_cue.h"

namespace Pomelo {

namespace {

// A positive size; PushDown negates it to point the push downward.
constexpr float kDropImpulse = 20.0f;

// The probe's eight directions, in the order their hits are handed over.
constexpr std::array<platform::Vector2, 8> kProbeDirections = {
    {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};

// Divides by the length, so a zero vector must not be passed. The diagonal {1, 1} becomes about
// {0.71, 0.71}.
platform::Vector2 Normalized(platform::Vector2 v) { return v / v.Magnitude(); }

}  // namespace

// The bead template puts the bead on its layer before the handler exists, so the layer is
// known here, and the probe, which runs for every bead of a group, needs no look-up by name.
void ColorHandler::Awake() { chipLayerMask_ = scene().layers().GetMask({kChipLayer}); }

// The bead keeps no copy of its cell or colour, so a change made through the board shows at the
// next read.
const ChipColor& ColorHandler::chipColor() const { return Context().board.Record(id_); }

// The record changes even when the bead has no sprite to repaint.
void ColorHandler::SetColorType(ColorType value) {
  Context().board.Recolor(id_, value);
  if (sprite) sprite->sprite = Context().theme.BeadSprite(ToInt(value));
}

void ColorHandler::StartTrail(int colorIndex) {
  if (!hasTrail || !trailRenderer) return;
  // The gradient is set before the object is shown, so the trail does not appear in an earlier
  // colour.
  trailRenderer->colorGradient = Context().theme.Preset(colorIndex).trail;
  trailRenderer->gameObject().SetActive(true);
}

void ColorHandler::StopTrail() {
  if (!hasTrail || !trailRenderer) return;
  trailRenderer->gameObject().SetActive(false);
}

void ColorHandler::StartScaleAnimation() {
  // A second pulse started midway would store a half-shrunk scale as the one to return to.
  if (!tutorialObject || IsRunning(scaleAnimation)) return;
  scaleAnimation = StartSequence(IStartScaleAnimation());
}

void ColorHandler::StopScaleAnimation() {
  if (scaleAnimation) {
    StopSequence(scaleAnimation);
    scaleAnimation = {};
  }
  // The pulse may be cut off at any point of its swing, so the full scale is restored here.
  if (tutorialObject) tutorialObject->transform().SetLocalScale(initialScale);
}

platform::Sequence ColorHandler::IStartScaleAnimation() {
  platform::Transform& overlay = tutorialObject->transform();
  // Kept in a field, not a local, because StopScaleAnimation needs it after the sequence is gone.
  initialScale = overlay.localScale();
  // An overlay at scale 1 swings between 1 and 0.9 on each axis.
  const platform::Vector3 targetScale = initialScale - platform::Vector3{0.1f, 0.1f, 0.1f};
  const float speed = 2;
  for (;;) {
    // The exact comparison can end the loop because MoveTowards stops on the target instead of
    // passing it.
    while (!(overlay.localScale() == targetScale)) {
      overlay.SetLocalScale(platform::MoveTowards(overlay.localScale(), targetScale,
                                                  speed * engine().time->deltaTime));
      co_await platform::WaitFrame{};
    }
    while (!(overlay.localScale() == initialScale)) {
      overlay.SetLocalScale(platform::MoveTowards(overlay.localScale(), initialScale,
                                                  speed * engine().time->deltaTime));
      co_await platform::WaitFrame{};
    }
    co_await platform::WaitFrame{};
  }
}

const BeadContext& ColorHandler::Context() const {
  return Collaborator(context_ ? &*context_ : nullptr,
                      "A bead is made by the board: GameController hands it its board, turn, "
                      "preview and theme with Join.");
}

void ColorHandler::CheckRaycast() {
  platform::PhysicsWorld& physics = scene().System<platform::PhysicsWorld>();
  const platform::Vector2 origin = transform().position().xy();
  const std::uint32_t chips = chipLayerMask_;
  // Every cast is made before any hit is handed over: the hand-over recurses
  // into other beads' probes.
  static const std::array<platform::Vector2, kProbeDirections.size()> directions = [] {
    std::array<platform::Vector2, kProbeDirections.size()> units{};
    // Unit directions give the diagonal rays the same reach as the straight ones. The table is
    // built once and shared by all beads.
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = Normalized(kProbeDirections[i]);
    return units;
  }();
  std::array<std::vector<platform::RaycastHit2D>, kProbeDirections.size()> hits;
  physics.RaycastAll(origin, directions, kProbeReach, chips, hits);
  for (const auto& list : hits) {
    for (const platform::RaycastHit2D& hit : list) {
      if (!hit.collider) continue;
      platform::GameObject& other = hit.collider->gameObject();
      if (!other.CompareTag(kChipTag)) continue;
      ColorHandler* bead = other.GetComponent<ColorHandler>();
      // Nothing here leaves out this bead or one already handed over: a bead met by several rays
      // is passed on once for each hit, so the turn must cope with repeats.
      if (bead && bead->colorType() == colorType()) {
        Context().turn.AddExplosionColorHandler(bead);
      }
    }
  }
}

void ColorHandler::DropInitialColor(platform::Vector3 endPosition) {
  StartSequence(IDropInitialColor(endPosition));
}

platform::SequenceHandle ColorHandler::DropColor(int dropCount) {
  return StartSequence(IDropColor(dropCount));
}

platform::SequenceHandle ColorHandler::ScrollUp() { return StartSequence(IScrollUp()); }

bool ColorHandler::RestsOnItsColumn() const {
  const int row = Context().board.PlayedLevel().row;
  platform::PhysicsWorld& physics = scene().System<platform::PhysicsWorld>();
  bool hasChip = false;
  // No layer mask is given, because the ray has to see cell tiles as well as beads.
  for (const auto& hit : physics.RaycastAll(transform().position().xy(), {0, -1}, kLandingReach)) {
    if (!hit.collider) continue;
    platform::GameObject& other = hit.collider->gameObject();
    // The ray starts at this bead's own centre, so the bead itself is ruled out; the column test
    // keeps a neighbouring stack from counting as support.
    if (const ColorHandler* bead = other.GetComponent<ColorHandler>();
        bead && bead != this && bead->chipColor().coloumnIndex == chipColor().coloumnIndex) {
      hasChip = true;
    }
    // Row indices start at 0, so on a level of 7 rows the tile with row 7 is the one just under
    // the board.
    if (const BaseHandler* base = other.GetComponent<BaseHandler>();
        base && base->baseColor.rowIndex == row) {
      hasChip = true;
    }
  }
  return hasChip;
}

// The rules have the turn run on the dropped bead: the check it starts runs on the landed bead
// and ends with its group, so the turn releases the lock before that.
platform::Sequence ColorHandler::IDropInitialColor(platform::Vector3 /*endPosition*/) {
  // Not a coroutine itself: it returns the turn's own sequence, which DropInitialColor then
  // starts.
  return Context().turn.PlayTurn(this);
}

void ColorHandler::PushDown() {
  isInitialDropCompleted_ = false;
  if (auto* body = GetComponent<platform::Rigidbody2D>()) {
    // The body turns dynamic first, since an impulse moves only a dynamic body.
    body->SetType(platform::BodyType::Dynamic);
    body->AddImpulse({0, -kDropImpulse});
  }
  PlayCue(engine(), SoundCue::Drop);
}

void ColorHandler::AnnounceLanding() {
  engine().trace->Emit("landed", [&](auto& j) { j["name"] = gameObject().name(); });
  PlayCue(engine(), SoundCue::Landing);
}

void ColorHandler::ProbeLanded() {
  StopTrail();
  CheckRaycast();
  isInitialDropCompleted_ = true;
}

platform::Sequence ColorHandler::IDropColor(int dropCount) {
  // The record takes the new cell before the bead falls, and the object's name follows the record.
  Context().board.Lower(id_, dropCount);
  gameObject().SetName("Color " + std::to_string(chipColor().rowIndex) + "_" +
                       std::to_string(chipColor().coloumnIndex));
  auto* body = GetComponent<platform::Rigidbody2D>();
  if (body) body->SetType(platform::BodyType::Dynamic);
  // A bead that has not begun to fall also has zero speed, so the watch below waits for the fall
  // to get going.
  co_await platform::WaitSeconds{0.2f};
  float waited = 0;
  // Gives up after kRestTimeout, about 3.2 s in all with the wait above. A bead without a body
  // ends after that first wait.
  while (body && body->velocity().y != 0.0f && waited < kRestTimeout) {
    co_await platform::WaitFrame{};
    waited += engine().time->deltaTime;
  }
}

platform::Sequence ColorHandler::IScrollUp() {
  const float pitch = Context().board.CellPitch();
  // Only the position rises here; unlike IDropColor, this leaves the record alone.
  const platform::Vector3 endPosition =
      transform().localPosition() + platform::Vector3{0, pitch, 0};
  while (!(transform().localPosition() == endPosition)) {
    transform().SetLocalPosition(platform::MoveTowards(transform().localPosition(), endPosition,
                                                       14.0f * engine().time->deltaTime));
    co_await platform::WaitFrame{};
  }
  // Physics takes over only on arrival, so gravity does not pull against the rise.
  if (auto* body = GetComponent<platform::Rigidbody2D>())
    body->SetType(platform::BodyType::Dynamic);
}

}  // namespace Pomelo
