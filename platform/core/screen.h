#pragma once

namespace platform {

/// The screen (or window) size in pixels. The backend writes it each frame;
/// cameras, canvases and the game read it through the engine's services.
struct Screen {
  int width = 1080;
  int height = 1920;
};

}  // namespace platform
