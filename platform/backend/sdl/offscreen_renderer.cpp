#include "platform/backend/sdl/offscreen_renderer.h"

#include <SDL.h>

#include "platform/backend/sdl/font_set.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/backend/sdl/screenshot.h"
#include "platform/core/screen.h"
#include "platform/render/png_writer.h"
#include "platform/scene/scene.h"

namespace platform {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(const FontFiles& fonts,
                                                             std::string* error) {
  std::unique_ptr<FontSet> set = FontSet::Open(fonts, error);
  if (!set) return nullptr;
  return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(std::move(set)));
}

OffscreenRenderer::OffscreenRenderer(std::unique_ptr<FontSet> fonts) : fonts_(std::move(fonts)) {}

OffscreenRenderer::~OffscreenRenderer() { Release(); }

void OffscreenRenderer::Release() {
  // Textures belong to the renderer, so the caches go before it.
  scene_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = nullptr;
}

bool OffscreenRenderer::Resize(int width, int height) {
  if (surface_ && surface_->w == width && surface_->h == height) return true;
  Release();
  if (width <= 0 || height <= 0) return false;
  // Packed ARGB, the layout SDL's software blitters are fastest on (as the
  // textures are); Capture hands the pixels out as RGBA bytes all the same.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) return false;
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Release();
    return false;
  }
  scene_ = std::make_unique<SceneRenderer>(renderer_, fonts_.get());
  scene_->SetOutputSurface(surface_);
  return true;
}

void OffscreenRenderer::Render(Scene& scene) {
  const Screen* screen = scene.engine().screen;
  const Screen size = screen ? *screen : Screen{};
  if (!Resize(size.width, size.height)) return;
  // Always drawn: a surface has no present to save, and a screenshot of any
  // frame must find it there.
  changed_ = scene_->Prepare(scene);
  scene_->DrawPrepared();
  SDL_RenderFlush(renderer_);
}

Image OffscreenRenderer::Capture() const { return SurfaceToImage(surface_); }

bool OffscreenRenderer::SaveScreenshot(const std::filesystem::path& path,
                                       std::string* error) const {
  if (!surface_) {
    if (error) *error = "Nothing has been drawn yet";
    return false;
  }
  return WritePng(Capture(), path, error);
}

std::function<void(Scene&)> OffscreenRenderer::AsRenderer() {
  return [this](Scene& scene) { Render(scene); };
}

}  // namespace platform
