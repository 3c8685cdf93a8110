/*
 * Counts a win's stars by testing indexes 0 to 2 one by one, each against the seconds alone.
 */
#include "shell/level_result.h"

bool StarTimes::Earns(int index, float seconds) const {
  return index == 0 || (index <= 2 && seconds <= Limit(index));
}

float StarTimes::Limit(int index) const {
  switch (index) {
    case 1:
      return secondTwoStar;
    case 2:
      return secondThreeStar;
    default:
      return 0;
  }
}

int StarTimes::StarsFor(float seconds) const {
  int stars = 0;
  // With limits 60 and 30, 45 seconds passes 0 and 1: two stars.
  for (int i = 0; i < 3; ++i) stars += Earns(i, seconds) ? 1 : 0;
  return stars;
}
