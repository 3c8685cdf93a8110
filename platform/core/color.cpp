/*
 * Evaluates gradients whose colour and alpha have separate keys. The constructor sorts both lists
 * by time, and Sample relies on that order to find the two keys around t. Evaluate samples each
 * list and joins the results.
 */
#include "platform/core/color.h"

#include <algorithm>

namespace platform {

namespace {
template <typename Key, typename Value, typename Get, typename Mix>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get, Mix mix) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      // The loop stops at the first key not before t: keys at 0.2 and 0.6 with t = 0.3 give k =
      // 0.25.
      const float k = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
      return mix(get(keys[i - 1]), get(keys[i]), k);
    }
  }
  return get(keys.back());
}
}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
    : colors_(std::move(colors)), alphas_(std::move(alphas)) {
  // Stable, so keys sharing a time keep their given order and can form a hard step.
  std::stable_sort(colors_.begin(), colors_.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  std::stable_sort(alphas_.begin(), alphas_.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
}

Gradient Gradient::Solid(Color c) { return Gradient({{c, 0}}, {{c.a, 0}}); }

Gradient Gradient::Between(Color from, Color to) {
  return Gradient({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
}

Color Gradient::Evaluate(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  Color c = Sample(
      colors_, t, Color::White(), [](const GradientColorKey& k) { return k.color; },
      [](Color a, Color b, float k) { return Color::Lerp(a, b, k); });
  // Replaces whatever alpha the colour keys carried; without alpha keys the result is opaque.
  c.a = Sample(
      alphas_, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
      [](float a, float b, float k) { return a + (b - a) * k; });
  return c;
}

}  // namespace platform
