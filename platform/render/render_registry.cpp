/*
 * Keeps plain pointers to the active renderers and cameras, and sorts or searches them when asked.
 * It owns none of them, so each must be removed before it is destroyed.
 */
#include "platform/render/render_registry.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace platform {

void RenderRegistry::Add(Renderer& renderer) { renderers_.push_back(&renderer); }

void RenderRegistry::Remove(Renderer& renderer) { std::erase(renderers_, &renderer); }

void RenderRegistry::Add(Camera& camera) { cameras_.push_back(&camera); }

void RenderRegistry::Remove(Camera& camera) { std::erase(cameras_, &camera); }

std::vector<Renderer*> RenderRegistry::DrawOrder() const {
  std::vector<Renderer*> order;
  order.reserve(renderers_.size());
  for (Renderer* r : renderers_) {
    // Objects marked for destruction stay registered until they are disabled, so they are filtered
    // here.
    if (!r->gameObject().destroyRequested()) order.push_back(r);
  }
  std::sort(order.begin(), order.end(), [](const Renderer* a, const Renderer* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // std::sort is not stable, so this tie-break keeps equal sorting orders from swapping between
    // frames.
    return a->creationIndex() < b->creationIndex();
  });
  return order;
}

Camera* RenderRegistry::mainCamera() const {
  for (Camera* c : cameras_) {
    if (c->gameObject().CompareTag("MainCamera")) return c;
  }
  return cameras_.empty() ? nullptr : cameras_.front();
}

}  // namespace platform
