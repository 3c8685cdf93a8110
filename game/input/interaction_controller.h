#pragma once

#include "game/board/coloumn_counters.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace Pomelo {

/// Turns a touch on the board into a column tap, and keeps the per-column
/// bead counters in stored settings.
class InteractionController : public platform::Component {
 public:
  static inline InteractionController* instance = nullptr;

  platform::Vector2 cameraPosition;
  bool isExplosionCompleted = false;  // read by nothing
  bool isClicked = false;
  int previousColoumnIndex = 0;  // read by nothing
  int currentColoumnIndex = 0;

  // The column counters, for the level now played.
  void ResetColoumnPlayerPrefs();
  void AddColoumnPlayerPrefs(int coloumn);
  void RemoveColoumnPlayerPrefs(int coloumn);
  bool HasBeadInTopRow(int coloumn) const;
  bool HasBeadInAllTopRow() const;
  bool HasAllBeadInUnderTopRow() const;
  bool HasBeadInAllUnderTopRow() const;

  /// The tapped bead's turn is over: the next press may drop a bead.
  void ReleaseInputLock() { isClicked = false; }

  /// The first touch's screen point as a world point (x, y) through the main camera.
  platform::Vector2 GetCamPoint() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  ColoumnCounters Counters() const;
  void Press();
  /// On the first level, only the tutorial column passes until its tap is made.
  bool PassesTutorialLock(int coloumn);
};

}  // namespace Pomelo
