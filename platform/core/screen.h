#pragma once

namespace platform {

/// The size in pixels of what the game draws on: the screen, or its part of a
/// window. The backend writes it each frame; cameras, canvases and the game
/// read it through the engine's services.
struct Screen {
  int width = 1080;
  int height = 1920;
  /// Pixels per point, the size a person measures a screen by: a web page's CSS
  /// pixel (its devicePixelRatio), a high-DPI window's unit. Touch targets are
  /// sized in points, so a finger finds them on a dense phone as on a monitor.
  float pixelsPerPoint = 1;
};

}  // namespace platform
