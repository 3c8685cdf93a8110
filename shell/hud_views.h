#pragma once

#include <array>
#include <functional>
#include <optional>

#include "platform/core/vec.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "shell/game_states.h"
#include "shell/progress.h"

class Star;

/// How a run plays its levels, handed to the HUD as the scene is built.
struct HudRun {
  LevelSet levels{};
  /// Play `fixedLevel` (1-based) at every load, erasing stored settings each time.
  bool isFixedLevel = false;
  int fixedLevel = 0;
  /// Raised through the hub at the first frame.
  std::optional<TutorialTypes> overlayAtStart{};
  /// A level picked on the map (or the win card's Replay) to play again, kept between loads of
  /// the game scene by whoever registers the scenes (null: none). While it holds one, that level
  /// plays and shows in place of the stored progress, which it never moves: Next lets go of it
  /// and goes on where the progress stands, moving on from a win left without Next.
  std::optional<int>* replayLevel = nullptr;
};

/// What the HUD shows in play; any may be left unset.
struct PlayPanel {
  platform::GameObject* panel = nullptr;     // shown as the level starts
  platform::UIText* levelInfo = nullptr;     // the place in the set, "Level 3 of 21"
  platform::UIText* clock = nullptr;         // the seconds played so far
  platform::GameObject* currency = nullptr;  // shown when `hasCurrency`
  bool hasCurrency = false;
  platform::UIText* currencyText = nullptr;
  /// The currency text's scale while a count-up runs.
  platform::Vector3 currencyCountScale = platform::Vector3::One();
};

/// The tutorial overlays the HUD raises; any may be left unset.
struct TutorialOverlays {
  platform::GameObject* root = nullptr;
  platform::GameObject* endless = nullptr;     // the how-to-play
  platform::GameObject* horizontal = nullptr;  // the hand's sweep over a row of beads
  platform::RectTransform* hand = nullptr;
};

/// The finish screen: the fail card, or the win's confetti, card and stars. Any may be left
/// unset.
struct FinishCards {
  platform::GameObject* panel = nullptr;  // over both cards
  platform::GameObject* win = nullptr;
  platform::GameObject* fail = nullptr;
  platform::UIText* completedHeadline = nullptr;
  platform::UIText* failedHeadline = nullptr;
  platform::UIText* lossReason = nullptr;  // why the level was lost
  platform::UIText* finishTime = nullptr;  // the time taken
  platform::UIText* nextStar = nullptr;    // the time the next star needed
  platform::UIText* newBest = nullptr;     // a win faster than the best kept, with the old time
  /// The stars, lit one by one by the time taken, shown when `hasStars`.
  std::array<Star*, 3> stars{};
  platform::GameObject* starGroup = nullptr;
  bool hasStars = false;
  /// The accuracy slider, which fills to the accuracy rate and lights the stars it passes.
  platform::GameObject* accuracyGroup = nullptr;
  platform::UIImage* accuracyFill = nullptr;
  platform::UIText* accuracyText = nullptr;
  bool hasAccuracySlider = false;
  platform::Template confetti{};
  /// The win's confetti while the player's reduced-motion choice is on; none: `confetti`.
  platform::Template reducedConfetti{};
};
