#pragma once

namespace platform {

/// The size in pixels of what the game draws on: the screen, or its part of a
/// window. The backend writes it each frame; cameras, canvases and the game
/// read it through the engine's services.
struct Screen {
  int width = 1080;
  int height = 1920;
};

}  // namespace platform
