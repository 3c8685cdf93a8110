/*
 * Switches the colour symbols on or off in the theme and repaints the pictures already taken from
 * it. Awake subscribes Refresh to the hub and runs it once, so Connect must come first. The
 * theme's flag is the only record of the current state.
 */
#include "game/board/bead_symbols.h"

#include "game/base/collaborator.h"
#include "game/base/theme_container.h"
#include "game/beads/color_handler.h"
#include "game/board/game_controller.h"
#include "game/ui/block_image_handler.h"
#include "game/ui/goal_image_handler.h"
#include "game/ui/ui_controller.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_image.h"
#include "shell/event_manager.h"
#include "shell/player_prefs.h"

namespace Pomelo {

const BeadSymbols::Collaborators& BeadSymbols::With() const {
  return Collaborator(with_ ? &*with_ : nullptr,
                      "The symbols reach the hub, the theme, the board and the goal panel: the "
                      "scene's builder hands them to BeadSymbols::Connect.");
}

void BeadSymbols::Awake() {
  EventManager& hub = With().hub;
  // Adds Refresh to the listeners already there instead of replacing them. The leading colons are
  // needed because the member With hides the free function.
  hub.OnPrefsChanged = ::With(hub.OnPrefsChanged, Listener<>::Of<&BeadSymbols::Refresh>(this));
  Refresh();
}

void BeadSymbols::Refresh() {
  ThemeContainer* theme = &With().theme;
  const bool on = forced || (engine().settings && ReadPlayerPrefs(*engine().settings).colourBlind);
  // Other preference changes also land here; an unchanged choice needs no repaint.
  if (on == theme->beadSymbols) return;
  // Set before the repaint, so the sprites fetched below follow the new choice.
  theme->beadSymbols = on;

  // Every picture was taken from the theme when its colour was set: take it again.
  for (ColorHandler* bead : With().board.Beads()) {
    // Setting the same colour again leaves the record's colour as it was and fetches the picture
    // anew.
    bead->SetColorType(bead->colorType());
    if (!bead->tutorialObject) continue;
    if (auto* overlay = bead->tutorialObject->GetComponent<platform::SpriteRenderer>()) {
      overlay->sprite = theme->BeadSprite(ToInt(bead->colorType()));
    }
  }
  const UIController& ui = With().goals;
  for (BlockImageHandler* next : ui.blockImageHandlers) {
    if (next) next->SetColorType(next->colorType(), *theme);
  }
  for (GoalImageHandler* goal : ui.goalImageHandlers) {
    if (goal && goal->goalImage)
      goal->goalImage->sprite = theme->BeadSprite(ToInt(goal->colorType));
  }
}

}  // namespace Pomelo
