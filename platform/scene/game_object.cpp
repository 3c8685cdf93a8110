/*
 * Keeps the object tree and its active flags, and tells the scene what changes. When a new flag or
 * parent changes the state in hierarchy, RefreshHierarchy walks down the tree and Scene::Refresh
 * decides each component's callbacks. Attach takes ownership of a component before registering it
 * with the scene.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/scene/scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = active;
  // Only objects whose state in hierarchy really changes hear about it.
  if (parentActive) RefreshHierarchy(parentActive);
}

void GameObject::RefreshHierarchy(bool parentActive) {
  const bool active = parentActive && activeSelf_;
  for (const auto& c : components_) {
    scene_.Refresh(*c);
    // Comes after OnDisable has run; disabling a component alone does not end its sequences.
    if (!active) scene_.sequences().StopAll(c.get());
  }
  // Children may be added by the callbacks above; iterate by index.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    // A child switched off itself was inactive before and stays so, with all below it.
    if (children_[i]->activeSelf_) children_[i]->RefreshHierarchy(active);
  }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  const Vector3 world = transform_.position();
  const Vector3 worldScale = transform_.lossyScale();
  const bool wasActive = activeInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  transform_.Moved();
  if (worldPositionStays) {
    // A world scale of 6 under a parent scale of 2 becomes 3 locally; a zero parent scale gives 0
    // instead of dividing by it.
    const Vector3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vector3::One();
    transform_.SetLocalScale({parentScale.x == 0 ? 0 : worldScale.x / parentScale.x,
                              parentScale.y == 0 ? 0 : worldScale.y / parentScale.y,
                              parentScale.z == 0 ? 0 : worldScale.z / parentScale.z});
    transform_.SetPosition(world);
  }
  if (wasActive != activeInHierarchy()) RefreshHierarchy(!parent_ || parent_->activeInHierarchy());
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  Component& c = *component;
  components_.push_back(std::move(component));
  // A remembered null may now be wrong, and Register can run Awake at once, which may call
  // GetComponent, so this comes first.
  found_.clear();
  scene_.Register(c);
}

}  // namespace platform
