/*
 * Keeps raw pointers to the shown canvases and sorts a fresh copy on each request, so a changed
 * sortingOrder takes effect without registering again.
 */
#include "platform/ui/canvas_registry.h"

#include <algorithm>

#include "platform/ui/canvas.h"

namespace platform {

void CanvasRegistry::Add(Canvas& canvas) { canvases_.push_back(&canvas); }

void CanvasRegistry::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

std::vector<Canvas*> CanvasRegistry::DrawOrder() const {
  std::vector<Canvas*> order;
  for (Canvas* c : canvases_) {
    if (!c->gameObject().destroyRequested()) order.push_back(c);
  }
  std::sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // std::sort is not stable, so the creation index is what keeps canvases of equal order from
    // swapping places.
    return a->creationIndex() < b->creationIndex();
  });
  return order;
}

}  // namespace platform
