#include "platform/scene/component.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

Transform& Component::transform() const { return object_->transform(); }

Scene& Component::scene() const { return object_->scene(); }

const EngineServices& Component::engine() const { return object_->scene().engine(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Refresh reads the flag just stored and makes the callbacks; on an inactive object only the
  // flag changes.
  scene().Refresh(*this);
}

void Component::Update() {
  // Most components (bodies, colliders, sprites) have no per-frame step, and a scene's pass
  // would otherwise call hundreds of empty ones every frame.
  noFrameStep_ = true;
  scene().NoteRunning(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (!object_->activeInHierarchy() || object_->destroyRequested()) return {};
  // `this` is the key by which StopAllSequences and the scene find the sequence again.
  return scene().sequences().Start(std::move(sequence), this);
}

void Component::StopSequence(SequenceHandle handle) { scene().sequences().Stop(handle); }

void Component::StopAllSequences() { scene().sequences().StopAll(this); }

bool Component::IsRunning(SequenceHandle handle) const {
  return scene().sequences().IsAlive(handle);
}

}  // namespace platform
