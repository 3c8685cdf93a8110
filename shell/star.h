#pragma once

#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace platform {
class UIImage;
}

/// A star of the win panel, on a UI image: unlit it shows `blueSprite`; lit
/// it turns to `yellowSprite` with a pop (its scale eases up to 1.3 and back).
class Star : public platform::Component {
 public:
  /// Lit, and not to be lit again.
  bool animDone = false;
  platform::Sprite blueSprite;
  platform::Sprite yellowSprite;

  /// Lights the star once; later calls do nothing.
  void StarAnim();
  /// Back to unlit, ready to light again.
  void Reset();

 protected:
  void Awake() override;

 private:
  platform::Sequence StarAnimCo();

  platform::UIImage* image_ = nullptr;
};
