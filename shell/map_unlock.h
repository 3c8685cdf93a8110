#pragma once

#include <optional>

#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"
#include "platform/storage/settings.h"
#include "shell/stored_value.h"

namespace platform {
class GameObject;
class ScrollView;
}  // namespace platform

/// The stored key of the furthest level (from 0) the map has shown opening: a level reached
/// since then opens with the animation, once.
inline constexpr const char* kMapOpenedKey = "mapOpened";

/// The furthest level the map has shown opening, 0 to `levelCount` - 1 (with no level count
/// known, any level from 0). Missing, or a value of the wrong kind or out of range, reads as 0,
/// the first level, which is open from the start (with a line in `complaints` when given).
int ReadMapOpened(const platform::Settings& settings, int levelCount,
                  StoredComplaints* complaints = nullptr);

/// The level the map should show opening as it opens: the furthest reached, when the map has
/// not shown it yet; none otherwise.
std::optional<int> MapUnlockDue(int furthest, int opened);

/// Shows a level just reached open on the level map: the map opens on the level won before it,
/// glides to the new level's node, takes its lock away and lets the node pop. With reduced
/// motion the map opens on the node, already open. Either way it stores the level as shown at
/// once, so a map opened again (or a game killed halfway) does not play it again.
class MapUnlock : public platform::Component {
 public:
  /// What the map's builder made for the level that opens; all live as long as the scene.
  struct Parts {
    /// The map's scrolling path.
    platform::ScrollView& scroll;
    /// The new level's node (its disc, number and stars), which pops, and the lock drawn over
    /// it, which goes.
    platform::GameObject& node;
    platform::GameObject& lock;
    /// How far below the path's top the level won before sits, and the new one (reference
    /// pixels).
    float fromDepth = 0;
    float toDepth = 0;
    /// The level (from 0) stored as shown.
    int level = 0;
  };
  explicit MapUnlock(const Parts& parts) : parts_(parts) {}

  /// The animation has ended (or was never played): the node is open and in view.
  bool isDone() const { return done_; }

  /// The animation's beats, in seconds from the map's first frame.
  static constexpr float kHoldSeconds = 0.35f;  // on the level won
  static constexpr float kGlideSeconds = 0.7f;  // the scroll to the new level
  static constexpr float kOpenSeconds = 0.45f;  // the lock goes, the node pops

 protected:
  void Start() override;

 private:
  platform::Sequence Play();
  void Finish();

  Parts parts_;
  bool done_ = false;
};
