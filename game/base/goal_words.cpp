/*
 * Builds the goal line piece by piece: GoalWord words each goal, and GoalWords adds the separators
 * and one closing noun shared by the coloured goals.
 */
#include "game/base/goal_words.h"

#include <array>
#include <cstddef>

namespace Pomelo {

namespace {

constexpr std::array<const char*, kBeadColorCount> kColourWords = {
    "red", "green", "blue", "orange", "purple", "pink", "yellow"};

std::string GoalWord(const Goal& goal, bool alone) {
  const std::string count = std::to_string(goal.count);
  const auto colour = static_cast<std::size_t>(ToInt(goal.colorType));
  // COLORFUL is 7, just past the seven words, so it takes this branch.
  if (colour >= kColourWords.size()) return count + (alone ? " beads" : "") + " of any colour";
  return count + " " + kColourWords[colour];
}

}  // namespace

std::string GoalWords(const std::vector<Goal>& goals) {
  // Must come first, since back() needs a non-empty list.
  if (goals.empty()) return {};
  // "beads" goes after the last colour, unless the last is the any-colour goal, which says it
  // itself.
  const bool anyLast = ToInt(goals.back().colorType) >= kBeadColorCount;
  std::string words = "Burst ";
  for (std::size_t i = 0; i < goals.size(); ++i) {
    if (i > 0) words += i + 1 == goals.size() ? " and " : ", ";
    words += GoalWord(goals[i], goals.size() == 1);
  }
  // Singular only for a lone goal of one: "Burst 1 red bead", but "Burst 1 red and 1 blue beads".
  if (!anyLast) words += goals.size() == 1 && goals[0].count == 1 ? " bead" : " beads";
  return words;
}

}  // namespace Pomelo
