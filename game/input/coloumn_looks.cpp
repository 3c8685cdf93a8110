#include "game/input/coloumn_looks.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "game/base/arrow_handler.h"
#include "game/base/board_model.h"
#include "game/beads/base_handler.h"
#include "game/board/game_controller.h"
#include "platform/scene/game_object.h"

namespace Pomelo {

namespace {

// Warm light over the pale tiles; the arrow takes more of it, so the lit
// column reads from its top.
constexpr platform::Color kLight{1.0f, 0.84f, 0.45f, 1.0f};
constexpr float kTileShare = 0.28f;
constexpr float kArrowShare = 0.6f;
// The warning's red, as the top row's red lines have it; a pulse swings between these shares.
constexpr platform::Color kRed{0.95f, 0.18f, 0.2f, 1.0f};
constexpr float kFaintRed = 0.25f;
constexpr float kFullRed = 0.75f;
constexpr float kSteadyRed = 0.6f;
// A full column's arrow keeps this much of its alpha: there, but plainly not a way in.
constexpr float kDimAlpha = 0.3f;
// The widest swing of a shake, in the arrow's widths.
constexpr float kShakeWidths = 0.18f;

platform::SpriteRenderer* PictureOf(const platform::Component* c) {
  return c ? c->GetComponent<platform::SpriteRenderer>() : nullptr;
}

}  // namespace

void ColoumnLooks::Shake(int coloumn) {
  if (coloumn < 0) return;
  if (static_cast<std::size_t>(coloumn) >= shakeLeft_.size()) {
    shakeLeft_.resize(static_cast<std::size_t>(coloumn) + 1, 0.0f);
  }
  shakeLeft_[static_cast<std::size_t>(coloumn)] = kShakeSeconds;
}

bool ColoumnLooks::IsShaking(int coloumn) const {
  return coloumn >= 0 && static_cast<std::size_t>(coloumn) < shakeLeft_.size() &&
         shakeLeft_[static_cast<std::size_t>(coloumn)] > 0;
}

void ColoumnLooks::Apply(platform::SpriteRenderer* renderer, const Look& look,
                         std::vector<Painted>& painted) const {
  if (!renderer) return;
  auto was = std::find_if(painted_.begin(), painted_.end(),
                          [renderer](const Painted& p) { return p.renderer == renderer; });
  const platform::Color own = was != painted_.end() ? was->own : renderer->color;
  platform::Color c = platform::Color::Lerp(own, kLight.WithAlpha(own.a), look.light);
  c = platform::Color::Lerp(c, kRed.WithAlpha(c.a), look.red);
  if (look.dim) c.a *= kDimAlpha;
  renderer->color = c;
  renderer->offset = {look.shake * renderer->worldSize().x, 0};
  painted.push_back({renderer, own});
}

void ColoumnLooks::Paint(const GameController& board, float seconds, bool steady) {
  clock_ = std::fmod(clock_ + seconds, kPulseSeconds);
  for (float& left : shakeLeft_) left = std::max(0.0f, left - seconds);
  const BoardModel& model = board.Model();
  const int row = model.row();
  const float phase = clock_ / kPulseSeconds;
  const float swing = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * phase);
  const float red = steady ? kSteadyRed : kFaintRed + (kFullRed - kFaintRed) * swing;

  auto count = [&model](int c) { return model.Height(c); };

  // Kept between frames, so a frame's painting allocates nothing.
  std::vector<Painted>& painted = next_;
  painted.clear();
  for (const ArrowHandler* arrow : board.arrowHandlers()) {
    const int c = arrow->arrowColor.coloumnIndex;
    Look look;
    if (lit_ == c) look.light = kArrowShare;
    look.dim = count(c) >= row;
    if (row > 1 && count(c) == row - 1) look.red = red;
    if (IsShaking(c)) {
      const float left = shakeLeft_[static_cast<std::size_t>(c)];
      const float t = 1 - left / kShakeSeconds;
      look.shake = kShakeWidths * (left / kShakeSeconds) *
                   std::sin(2 * std::numbers::pi_v<float> * kShakeSwings * t);
    }
    if (look.light > 0 || look.red > 0 || look.dim || look.shake != 0) {
      Apply(PictureOf(arrow), look, painted);
    }
  }
  for (const BaseHandler* tile : board.baseHandlers()) {
    const int c = tile->baseColor.coloumnIndex;
    Look look;
    if (lit_ == c) look.light = kTileShare;
    // The top tile of a column with at most one cell left.
    if (row > 1 && tile->baseColor.rowIndex == 0 && count(c) >= row - 1) look.red = red;
    if (look.light > 0 || look.red > 0) Apply(PictureOf(tile), look, painted);
  }
  // What shows nothing now gets its own colour and place back.
  for (const Painted& p : painted_) {
    const bool still = std::any_of(painted.begin(), painted.end(),
                                   [&p](const Painted& q) { return q.renderer == p.renderer; });
    if (still) continue;
    p.renderer->color = p.own;
    p.renderer->offset = {};
  }
  std::swap(painted_, next_);
}

}  // namespace Pomelo
