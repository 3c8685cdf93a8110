#include "platform/render/renderer.h"

#include <atomic>

#include "platform/render/render_registry.h"
#include "platform/scene/scene.h"

namespace platform {

namespace {
std::atomic<std::uint64_t> nextCreationIndex{0};
}  // namespace

Renderer::Renderer(RendererKind kind)
    : kind_(kind), creationIndex_(nextCreationIndex.fetch_add(1)) {}

void Renderer::OnEnable() {
  scene().System<RenderRegistry>().Add(*this);
  OnRendererEnable();
}

void Renderer::OnDisable() {
  OnRendererDisable();
  scene().System<RenderRegistry>().Remove(*this);
}

}  // namespace platform
