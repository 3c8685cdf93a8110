#pragma once

#include <cstdint>

#include "platform/scene/component.h"

namespace platform {

class RectTransform;

/// Scrolls a tall `content` up and down inside the rectangle of this object
/// (the viewport, which needs a RectTransform): a drag of a finger that went
/// down in the viewport, with a fling that slows to a stop when it lets go;
/// the mouse wheel; the arrow keys, Page Up and Page Down, Home and End.
///
/// The content is anchored at the viewport's top edge and its
/// anchoredPosition.y is the scroll offset in reference pixels: 0 shows the
/// content's top, `maxOffset()` its bottom. A finger that moves farther than
/// `dragThreshold` before it lifts scrolls and lets go of any button it went
/// down on, so a swipe that starts on a button never clicks it; one that lifts
/// sooner is a tap and scrolls nothing.
class ScrollView : public Component {
 public:
  RectTransform* content = nullptr;
  /// Reference pixels a finger moves before it drags.
  float dragThreshold = 24;
  /// Reference pixels a wheel notch and an arrow key scroll.
  float wheelStep = 140;
  float keyStep = 140;
  /// A page key scrolls this fraction of the viewport.
  float pageFraction = 0.8f;
  /// The fling's speed falls by this factor each second.
  float flingDecay = 0.02f;

  /// The offset now, 0 to maxOffset().
  float offset() const;
  /// How far the content can scroll: its height less the viewport's, or 0.
  float maxOffset() const;
  /// Scrolls to `value`, held to 0..maxOffset(); stops a fling.
  void ScrollTo(float value);
  /// Scrolls so the content's point `fromTop` reference pixels below its top
  /// edge sits at the middle of the viewport, as near as the ends allow.
  void CentreOn(float fromTop);
  /// A finger is dragging the content.
  bool isDragging() const { return dragging_; }
  /// The content is still gliding after a drag.
  bool isFlinging() const { return !tracking_ && velocity_ != 0; }

 protected:
  void Update() override;

 private:
  float ViewportHeight() const;
  float CanvasScale() const;
  void Drag();

  bool tracking_ = false;
  bool dragging_ = false;
  std::int64_t finger_ = 0;
  float pressY_ = 0;       // screen pixels where the finger went down or the drag began
  float pressOffset_ = 0;  // the offset then
  float velocity_ = 0;     // reference pixels a second, offset growing
};

}  // namespace platform
