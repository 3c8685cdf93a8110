#pragma once

#include <cstdint>

#include "content/game_assets.h"
#include "sim/play.h"

namespace sim {

/// Whether a game's deal can be played past its first turns.
enum class Fairness {
  NotJudged,
  Open,       // some taps live past the first turns (or win)
  Lost,       // every way of tapping loses within them
  Undecided,  // the search ran out of games before it knew
};

/// A loss this early is the deal's more than the player's: the tables count them.
inline constexpr int kEarlyLossTurns = 5;
/// The turns a deal must let a player live through.
inline constexpr int kFairTurns = 6;
/// The games the search may play on one deal; a deal that needs more is left undecided.
inline constexpr int kFairBudget = 3000;

/// Searches every column of each of the first `turns` turns of the deal `setup` plays (its
/// level, seed and pace), each line of taps played on the real game from the start; `played`
/// is what the bot made of the deal, which decides it at once when it lived past them.
Fairness JudgeDeal(const content::GameAssets& assets, const GameSetup& setup,
                   const GameResult& played, int turns = kFairTurns, int budget = kFairBudget);

}  // namespace sim
