/*
 * Ties registration to enabling: a renderer is registered before its start hook runs and stays
 * registered until its stop hook has finished.
 */
#include "platform/render/renderer.h"

#include "platform/render/render_registry.h"
#include "platform/scene/scene.h"

namespace platform {

void Renderer::OnEnable() {
  scene().System<RenderRegistry>().Add(*this);
  OnRendererEnable();
}

void Renderer::OnDisable() {
  OnRendererDisable();
  scene().System<RenderRegistry>().Remove(*this);
}

}  // namespace platform
