#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/sdl/font_locator.h"
#include "platform/render/image.h"

// Headless apps and tests include this header; only this folder sees SDL itself.
struct SDL_Surface;
struct SDL_Renderer;

namespace platform {

class Scene;
class FontSet;
class SceneRenderer;

/// Draws scenes with SDL's software renderer into an RGBA surface the size of
/// the engine's Screen, with no window and no display: the same pixels on
/// every machine, for tests, CI and screenshots of headless runs.
class OffscreenRenderer {
 public:
  /// Null with a message when the fonts (or SDL) cannot be had.
  static std::unique_ptr<OffscreenRenderer> Create(const FontFiles& fonts, std::string* error);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  /// Draws one frame of `scene`, first resizing the surface to the scene's screen.
  void Render(Scene& scene);
  /// The last frame drawn, as straight RGBA8.
  Image Capture() const;
  /// Writes the last frame to a PNG; false with a message on failure.
  bool SaveScreenshot(const std::filesystem::path& path, std::string* error) const;
  /// Render as a function, for HeadlessBackend::SetRenderer.
  std::function<void(Scene&)> AsRenderer();
  /// The scene renderer of the current surface (null before the first frame).
  SceneRenderer* sceneRenderer() { return scene_.get(); }
  /// Whether the last frame drawn looked any different from the one before it: a window would
  /// have presented it.
  bool lastFrameChanged() const { return changed_; }

 private:
  explicit OffscreenRenderer(std::unique_ptr<FontSet> fonts);
  bool Resize(int width, int height);
  void Release();

  std::unique_ptr<FontSet> fonts_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  bool changed_ = false;
};

}  // namespace platform
