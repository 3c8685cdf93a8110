#include "platform/scene/scene.h"

#include <algorithm>

namespace platform {

Scene::Scene(const EngineServices& services, int buildIndex)
    : services_(services),
      buildIndex_(buildIndex),
      sequences_(std::make_unique<SequenceScheduler>(*services.time)) {}

Scene::~Scene() {
  tearingDown_ = true;
  // Sequences first: their frames may point at objects, and none is running
  // now (scene loads happen between phases).
  sequences_ = std::make_unique<SequenceScheduler>(*services_.time);
  for (Component* c : components_) {
    if (!c) continue;
    if (c->on_) {
      c->on_ = false;
      c->OnDisable();
    }
    c->OnDestroy();
  }
  sequences_.reset();
  objects_.clear();
  foundSystems_.clear();
  systems_.clear();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* o = objects_.back().get();
  // The object has no components yet, so parenting it triggers no callbacks; its local transform
  // is kept as it is.
  if (parent) o->SetParent(parent, false);
  return o;
}

GameObject* Scene::Instantiate(const Template& tmpl, GameObject* parent) {
  // Components made by the template wait until it has finished, so Awake sees the complete set of
  // objects.
  BuildScope scope(*this);
  return tmpl(*this, parent);
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) { ++scene_.buildDepth_; }

Scene::BuildScope::~BuildScope() {
  // Nested builds only lower the depth; the outermost one creates everything.
  if (--scene_.buildDepth_ == 0) scene_.FlushCreations();
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> result;
  for (const auto& o : objects_) {
    if (!o->parent()) result.push_back(o.get());
  }
  return result;
}

void Scene::Register(Component& c) {
  c.creationIndex_ = componentsMade_++;
  components_.push_back(&c);
  if (buildDepth_ > 0) {
    c.pendingCreate_ = true;
    pendingCreate_.push_back(&c);
  } else {
    Refresh(c);
  }
}

void Scene::FlushCreations() {
  while (!pendingCreate_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingCreate_);
    // All flags are cleared before the first Awake, so an Awake that activates another component
    // of the batch can create it early; its own turn then does not repeat Awake.
    for (Component* c : batch) c->pendingCreate_ = false;
    for (Component* c : batch) Refresh(*c);
  }
}

void Scene::Refresh(Component& c) {
  if (c.pendingCreate_ || tearingDown_) return;
  const GameObject& o = c.gameObject();
  auto active = [&] { return o.activeInHierarchy() && !o.destroyRequested(); };
  // An object made inactive is created when it is first activated.
  if (!c.created_ && active()) {
    c.created_ = true;
    c.Awake();
  }
  const bool wanted = c.created_ && c.enabled_ && active();
  if (wanted && !c.on_) {
    c.on_ = true;
    NoteRunning(c);
    c.OnEnable();
    if (!c.started_) pendingStart_.push_back(&c);
  } else if (!wanted && c.on_) {
    c.on_ = false;
    NoteRunning(c);
    c.OnDisable();
  }
}

void Scene::RunFirstFrame() {
  // Objects made by a Start start in this same pass, before any Update.
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      if (c->on_ && !c->started_) {
        c->started_ = true;
        NoteRunning(*c);
        c->Start();
      }
    }
  }
}

void Scene::RunUI() {
  for (auto& s : systems_) s->RouteInput();
}

void Scene::RunFixedStep(float dt) {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(dt);
}

void Scene::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    // Every sequence owner is a component of this scene (Component::StartSequence).
    sequences_->SetHold(
        [](const void* owner) { return !static_cast<const Component*>(owner)->runsWhilePaused; });
  } else {
    sequences_->SetHold(nullptr);
  }
}

void Scene::NoteRunning(Component& c) {
  const auto at = std::lower_bound(
      running_.begin(), running_.end(), c.creationIndex_,
      [](const Component* r, std::uint64_t index) { return r->creationIndex_ < index; });
  const bool listed = at != running_.end() && *at == &c;
  const bool runs = c.on_ && c.started_ && !c.noFrameStep_;
  if (runs == listed) return;
  if (runs) {
    running_.insert(at, &c);
  } else {
    running_.erase(at);
  }
  ++runningEdits_;
}

void Scene::RunUpdate() {
  // Components made during the pass are not started, so they wait for the next frame. A step
  // that turns components on or off changes the list under the pass: the next to run is then the
  // first running one made after the last that ran, as a walk over every component would find.
  std::size_t i = 0;
  while (i < running_.size()) {
    Component* c = running_[i];
    const std::uint64_t edits = runningEdits_;
    if (!paused_ || c->runsWhilePaused) c->Update();
    if (edits == runningEdits_) {
      ++i;
      continue;
    }
    i = static_cast<std::size_t>(
        std::upper_bound(
            running_.begin(), running_.end(), c->creationIndex_,
            [](std::uint64_t index, const Component* r) { return index < r->creationIndex_; }) -
        running_.begin());
  }
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyRequested_) return;
  // Marks the whole subtree at once, so a later Destroy on a descendant returns early and is not
  // queued again.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyRequested_ = true;
    for (const auto& c : o->components_) sequences_->StopAll(c.get());
    for (GameObject* child : o->children_) stack.push_back(child);
  }
  pendingDestroy_.push_back(object);
}

void Scene::FlushDestroyed() {
  for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
    GameObject* o = pendingDestroy_[i];
    bool ancestorGoes = false;
    for (GameObject* p = o->parent(); p; p = p->parent()) ancestorGoes |= p->destroyRequested_;
    if (!ancestorGoes) FreeObject(o);
  }
  // Freeing leaves holes in the creation list; with nothing freed there are none to close.
  if (pendingDestroy_.empty()) return;
  pendingDestroy_.clear();
  std::erase(components_, nullptr);
}

void Scene::FreeObject(GameObject* object) {
  // Children first, so a parent's OnDestroy never sees freed children half-way.
  while (!object->children_.empty()) FreeObject(object->children_.back());
  for (const auto& c : object->components_) {
    if (c->on_) {
      c->on_ = false;
      NoteRunning(*c);
      c->OnDisable();
    }
    c->OnDestroy();
    sequences_->StopAll(c.get());
    std::replace(components_.begin(), components_.end(), c.get(), static_cast<Component*>(nullptr));
    std::erase(pendingStart_, c.get());
  }
  if (object->parent_) std::erase(object->parent_->children_, object);
  object->parent_ = nullptr;
  std::erase_if(objects_, [object](const auto& o) { return o.get() == object; });
}

}  // namespace platform
