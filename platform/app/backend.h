#pragma once

namespace platform {

class Input;
class Scene;
struct Screen;
struct Application;

/// What runs the engine on a device: a window, or nothing at all.
class Backend {
 public:
  virtual ~Backend() = default;
  /// Frame phase "input": delivers this frame's pointer events and updates the
  /// screen size. `frame` is the number of the frame about to run. Returns
  /// false when the player asked to quit.
  virtual bool PollEvents(long long frame, Input& input, Screen& screen) = 0;
  /// Length in seconds of the frame about to run.
  virtual float FrameDelta(const Application& app) = 0;
  /// Frame phase "render": draws the scene (nothing for a backend without a screen).
  virtual void Render(Scene& /*scene*/) {}
};

}  // namespace platform
