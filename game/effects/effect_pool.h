#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace Pomelo {

/// Copies of one effect template, all made at once so that nothing is made
/// while beads explode. An object is idle while inactive and busy while
/// active; there is no other bookkeeping, an effect hides itself once played.
///
/// A full pool hands out nothing and its show shows nothing: the bead still
/// explodes and its goal is still credited, only the picture is missing.
class EffectPool {
 public:
  /// Appends `count` copies of `tmpl` under `container`; none for an empty
  /// template. A copy keeps the template's active flag.
  void Fill(platform::Scene& scene, const platform::Template& tmpl, platform::GameObject* container,
            int count) {
    if (!tmpl) return;
    for (int i = 0; i < count; ++i) {
      if (platform::GameObject* copy = scene.Instantiate(tmpl, container)) objects_.push_back(copy);
    }
  }

  /// The first idle object from the front, so the lowest entries are reused
  /// first; null when every object is busy.
  platform::GameObject* FirstIdle() const {
    const auto idle = std::find_if(objects_.begin(), objects_.end(),
                                   [](const platform::GameObject* o) { return !o->activeSelf(); });
    return idle == objects_.end() ? nullptr : *idle;
  }

  std::size_t size() const { return objects_.size(); }
  platform::GameObject* operator[](std::size_t i) const { return objects_[i]; }
  auto begin() const { return objects_.begin(); }
  auto end() const { return objects_.end(); }

 private:
  std::vector<platform::GameObject*> objects_;
};

}  // namespace Pomelo
