#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace platform {

class Scene;

/// A scene object: a name, a tag, a physics layer, a parent and children, a
/// Transform and components. Thin on purpose: behaviour lives in components.
/// Only a Scene makes or frees one.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics layer index (see Layers).
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  /// Its own flag.
  bool activeSelf() const { return activeSelf_; }
  /// It and every parent active.
  bool activeInHierarchy() const;
  /// Sets its own flag; components below it get OnEnable/OnDisable as their
  /// state in hierarchy changes, and their sequences end when they go inactive.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  /// Re-parents (null: to the scene root). With `worldPositionStays` the world
  /// position and scale are kept and the local ones recomputed.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  Scene& scene() const { return scene_; }
  bool destroyRequested() const { return destroyRequested_; }

  /// Adds a component; it is created at once, or when the enclosing template
  /// or scene build ends.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  /// The first component of type T (or derived from it), or null.
  template <typename T>
  T* GetComponent() const {
    const void* key = &kTypeKey<T>;
    for (const Found& f : found_) {
      if (f.key == key) return static_cast<T*>(f.component);
    }
    T* first = nullptr;
    for (const auto& c : components_) {
      if ((first = dynamic_cast<T*>(c.get()))) break;
    }
    found_.push_back({key, first});
    return first;
  }
  /// The first T on this object or, depth first, below it.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  // One address per type asked for, the key of what GetComponent found.
  template <typename T>
  static constexpr char kTypeKey = 0;
  // What GetComponent found for each type asked for (null for none): a bead asks for its body
  // and collider every frame it moves, and a cast walks the class tree by name each time.
  // Components are only ever added, and an addition forgets it.
  struct Found {
    const void* key;
    void* component;
  };
  void Attach(std::unique_ptr<Component> component);
  void RefreshHierarchy(bool parentActive);

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Found> found_;
};

template <typename T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace platform
