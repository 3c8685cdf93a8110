#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "game/base/theme_container.h"
#include "game/effects/vfx_controller.h"
#include "game/ui/goal_image_handler.h"
#include "game/ui/ui_controller.h"
#include "tests/support/game_rig.h"

namespace effects_testing {

/// The real game scene on a 7 x 6 level past the tutorials, with two goals:
/// 5 RED beads and 3 of any colour (COLORFUL).
inline testing_support::GameRig::Options GoalsLevel() {
  Pomelo::Level level = testing_support::TestLevel(7, 6, 12);
  level.levelData.goals = {{Pomelo::ColorType::RED, 5}, {Pomelo::ColorType::COLORFUL, 3}};
  testing_support::GameRig::Options options;
  options.levels = {level};
  options.prepare = [](platform::Settings& s) { s.SetInt("currentLevel", 4); };
  return options;
}

/// Where effects are shown in the tests: inside the board, away from the goals.
inline constexpr platform::Vector3 kBeadPoint{0.4f, -1.2f, 0.0f};

/// The game scene with its effect pools built (the first frame has run).
struct EffectsRig : testing_support::GameRig {
  EffectsRig() : GameRig(GoalsLevel()) {}

  Pomelo::VFXController& vfx() { return effects(); }
  const Pomelo::ThemePreset& Preset(Pomelo::ColorType c) {
    return theme().Preset(Pomelo::ToInt(c));
  }
  Pomelo::GoalImageHandler& Counter(Pomelo::ColorType c) {
    for (Pomelo::GoalImageHandler* g : goals().goalImageHandlers) {
      if (g->colorType == c) return *g;
    }
    throw std::runtime_error("no counter of that colour");
  }
  double Now() const { return engine->time().time; }
  std::size_t ObjectCount() { return engine->activeScene()->objects().size(); }
};

/// How many objects of a pool are busy (active).
inline long Busy(const Pomelo::EffectPool& pool) {
  return std::count_if(pool.begin(), pool.end(),
                       [](const platform::GameObject* o) { return o->activeSelf(); });
}

/// Same keys, same order: the gradient was taken whole from the theme.
inline bool SameGradient(const platform::Gradient& a, const platform::Gradient& b) {
  auto sameColors = std::equal(
      a.colorKeys().begin(), a.colorKeys().end(), b.colorKeys().begin(), b.colorKeys().end(),
      [](const auto& x, const auto& y) { return x.color == y.color && x.time == y.time; });
  auto sameAlphas = std::equal(
      a.alphaKeys().begin(), a.alphaKeys().end(), b.alphaKeys().begin(), b.alphaKeys().end(),
      [](const auto& x, const auto& y) { return x.alpha == y.alpha && x.time == y.time; });
  return sameColors && sameAlphas;
}

}  // namespace effects_testing
