#pragma once

#include <cstdint>

#include "platform/sequence/sequence.h"

namespace platform {

class GameObject;
class Scene;
class Transform;
struct EngineServices;

/// Behaviour attached to a GameObject. The engine calls, in this order:
/// Awake at creation (for a scene, all creations before any Start), OnEnable,
/// Start in the first frame the component is active, then Update every frame;
/// OnDisable when it stops being active, OnDestroy when it is freed.
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  /// The engine's services (time, input, settings, ...) for this scene.
  const EngineServices& engine() const;

  bool enabled() const { return enabled_; }
  /// Enabling calls OnEnable (and later Start) when the object is active; disabling calls
  /// OnDisable.
  void SetEnabled(bool on);
  /// Enabled, and its object active in hierarchy.
  bool isActiveAndEnabled() const;
  /// Grows with every component its scene makes, so draw lists can keep
  /// creation order among equal sorting orders.
  std::uint64_t creationIndex() const { return creationIndex_; }

  /// Runs the sequence's first step at once; later steps after each wait.
  /// Returns none, and runs nothing, when the object is inactive in hierarchy.
  SequenceHandle StartSequence(Sequence sequence);
  /// Ends one sequence for good; nothing for none or one already over.
  void StopSequence(SequenceHandle handle);
  /// Ends every sequence this component started.
  void StopAllSequences();
  /// True while the sequence has not ended.
  bool IsRunning(SequenceHandle handle) const;

  template <typename T>
  T* GetComponent() const;

  /// Keeps its per-frame step and its sequences going while the scene is
  /// paused (a pause screen's own parts); everything else stands still.
  bool runsWhilePaused = false;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  /// The per-frame step. A kind of component with none leaves this one alone (and an override
  /// never calls it): its first call takes the component out of the scene's per-frame pass.
  virtual void Update();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* object_ = nullptr;
  std::uint64_t creationIndex_ = 0;
  bool enabled_ = true;
  bool created_ = false;  // Awake has run
  bool on_ = false;       // OnEnable has run without a matching OnDisable
  bool started_ = false;  // Start has run
  bool pendingCreate_ = false;
  bool noFrameStep_ = false;  // its kind has no Update of its own
};

}  // namespace platform
