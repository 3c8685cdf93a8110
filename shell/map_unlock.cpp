#include "shell/map_unlock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/time.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/scroll_view.h"
#include "shell/player_prefs.h"
#include "shell/sound_cue.h"

namespace {

// Slow at both ends: the glide leaves the won level gently and settles on the new one.
float EaseInOut(float t) {
  const float c = std::clamp(t, 0.0f, 1.0f);
  return c * c * (3 - 2 * c);
}

// The node's size over the opening: from a little small, past its size, back to it.
float PopScale(float t) {
  constexpr float kFrom = 0.85f;
  constexpr float kPeak = 1.2f;
  constexpr float kPeakAt = 0.6f;
  if (t < kPeakAt) return kFrom + (kPeak - kFrom) * EaseInOut(t / kPeakAt);
  return kPeak + (1 - kPeak) * EaseInOut((t - kPeakAt) / (1 - kPeakAt));
}

}  // namespace

int ReadMapOpened(const platform::Settings& settings, int levelCount,
                  StoredComplaints* complaints) {
  const int last = levelCount > 0 ? levelCount - 1 : std::numeric_limits<int>::max();
  return ReadStoredInt(settings, kMapOpenedKey, 0, last, "0 (level 1)", complaints).value_or(0);
}

std::optional<int> MapUnlockDue(int furthest, int opened) {
  if (furthest > opened) return furthest;
  return std::nullopt;
}

void MapUnlock::Start() {
  engine().settings->SetInt(kMapOpenedKey, parts_.level);
  if (ReadPlayerPrefs(*engine().settings).reducedMotion) {
    Finish();
    return;
  }
  parts_.scroll.CentreOn(parts_.fromDepth);
  StartSequence(Play());
}

platform::Sequence MapUnlock::Play() {
  co_await platform::WaitSeconds{kHoldSeconds};
  // A finger that takes the map meanwhile has it: the glide gives way.
  for (float t = 0; t < kGlideSeconds && !parts_.scroll.isDragging();) {
    t += engine().time->deltaTime;
    const float depth =
        parts_.fromDepth + (parts_.toDepth - parts_.fromDepth) * EaseInOut(t / kGlideSeconds);
    parts_.scroll.CentreOn(depth);
    co_await platform::WaitFrame{};
  }
  PlayCue(engine(), SoundCue::Star, 1.25f);
  platform::Transform& lock = parts_.lock.transform();
  for (float t = 0; t < kOpenSeconds;) {
    t += engine().time->deltaTime;
    const float f = std::min(t / kOpenSeconds, 1.0f);
    parts_.node.transform().SetLocalScale(platform::Vector3::One() * PopScale(f));
    // The lock shrinks away over the first half.
    lock.SetLocalScale(platform::Vector3::One() * std::max(0.0f, 1 - 2 * f));
    co_await platform::WaitFrame{};
  }
  Finish();
}

void MapUnlock::Finish() {
  if (!parts_.scroll.isDragging()) parts_.scroll.CentreOn(parts_.toDepth);
  parts_.node.transform().SetLocalScale(platform::Vector3::One());
  parts_.lock.SetActive(false);
  done_ = true;
}
