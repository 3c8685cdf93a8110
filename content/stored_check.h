#pragma once

#include <string>
#include <vector>

#include "content/game_assets.h"
#include "platform/storage/settings.h"

namespace content {

/// Every stored value the game reads, checked once as it starts: the progress, the level
/// records, the player's choices, the tutorial flags and the currency. A value of the wrong
/// kind or out of its range reads as its default wherever the game reads it; here each gets one
/// line naming the key, what was found and what is used instead. A value the store could not
/// read at all, under a key nothing here reads, gets a line too. Nothing is written.
std::vector<std::string> CheckStoredValues(const platform::Settings& settings,
                                           const GameAssets& assets);

}  // namespace content
