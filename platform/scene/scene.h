#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/sequence/scheduler.h"

namespace platform {

class Scene;

/// An object template: builds an object (with its children and components)
/// under `parent` (null: the scene root) and returns it. A copy of a template
/// is a call of it, through Scene::Instantiate.
using Template = std::function<GameObject*(Scene&, GameObject* parent)>;

/// Per-scene engine machinery (the physics world, the draw lists). Made on
/// first use, freed after the scene's objects.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// One fixed step of `dt` seconds, in the physics phase.
  virtual void FixedStep(float /*dt*/) {}
  /// The UI phase, before any component runs: a system that routes touches
  /// (the HUD) takes this frame's press here, so the world can ask who took it.
  virtual void RouteInput() {}
};

/// Owns its objects (nothing else frees them), runs their lifecycle and their
/// timed sequences.
class Scene {
 public:
  Scene(const EngineServices& services, int buildIndex = -1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int buildIndex() const { return buildIndex_; }
  const EngineServices& engine() const { return services_; }
  SequenceScheduler& sequences() { return *sequences_; }
  /// The scene's named physics layers.
  Layers& layers() { return layers_; }
  const Layers& layers() const { return layers_; }

  /// A new empty object under `parent` (null: the root).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  /// Makes a copy of a template; its components are created when it returns.
  GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr);
  /// Frees the object and its children at the end of the frame; their
  /// sequences end at once.
  void Destroy(GameObject* object);

  /// Defers component creation until the outermost scope closes, so a builder
  /// can set every field before Awake runs. Nestable.
  class BuildScope {
   public:
    explicit BuildScope(Scene& scene);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& scene_;
  };

  /// The first active component of type T in creation order, or null.
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_) {
      if (!c || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Component* c : components_) {
      if (!c || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
      if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    }
    return found;
  }
  /// Root objects in creation order.
  std::vector<GameObject*> roots() const;
  /// Every object in creation order (inactive ones too).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  /// The scene's system of type T, made on first use.
  template <typename T>
  T& System() {
    if (T* t = FindSystem<T>()) return *t;
    systems_.push_back(std::make_unique<T>(*this));
    return static_cast<T&>(*systems_.back());
  }
  template <typename T>
  T* FindSystem() const {
    const void* key = &kSystemKey<T>;
    for (const FoundSystem& f : foundSystems_) {
      if (f.key == key) return static_cast<T*>(f.system);
    }
    for (auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) {
        foundSystems_.push_back({key, t});
        return t;
      }
    }
    return nullptr;
  }

  /// A paused scene stands still: no physics step, no per-frame step and no
  /// sequence step of a component that does not run while paused, and the
  /// seconds its sequences wait do not count the time paused. Input, the UI
  /// phase, first-frame steps and rendering go on.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // Frame phases, called by the engine.
  /// The UI phase: every system routes this frame's touches.
  void RunUI();
  /// Start of components not yet started (including those made by a Start).
  void RunFirstFrame();
  void RunFixedStep(float dt);
  /// Update of active, started components in creation order.
  void RunUpdate();
  void RunSequences() { sequences_->RunReady(); }
  void RunEndOfFrame() { sequences_->RunEndOfFrame(); }
  /// Frees the objects whose destruction was requested this frame.
  void FlushDestroyed();

 private:
  friend class GameObject;
  friend class Component;
  void Register(Component& c);
  void Refresh(Component& c);
  void FlushCreations();
  /// Keeps `running_` in step with the component's on and started flags (and whether it has a
  /// per-frame step at all); called after each change.
  void NoteRunning(Component& c);
  void FreeObject(GameObject* object);

  EngineServices services_;
  int buildIndex_;
  Layers layers_;
  std::uint64_t componentsMade_ = 0;  // hands out Component::creationIndex
  std::unique_ptr<SequenceScheduler> sequences_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null once freed
  std::vector<Component*> running_;     // started and on, in creation order: the per-frame steps
  std::uint64_t runningEdits_ = 0;      // changes to `running_`, so a pass sees when it moved
  std::vector<Component*> pendingCreate_;
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  // The systems found by type so far: physics and the UI are asked for by every bead and button
  // every frame. Systems are only added, after those found, so a find stays the first match.
  template <typename T>
  static constexpr char kSystemKey = 0;
  struct FoundSystem {
    const void* key;
    void* system;
  };
  mutable std::vector<FoundSystem> foundSystems_;
  int buildDepth_ = 0;
  int updateDepth_ = 0;
  bool tearingDown_ = false;
  bool paused_ = false;
};

}  // namespace platform
