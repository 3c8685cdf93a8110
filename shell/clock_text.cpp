/*
 * Splits whole seconds into minutes and a zero-padded remainder, so 67 gives 1:07.
 */
#include "shell/clock_text.h"

#include <algorithm>

std::string ClockText(int seconds) {
  const int s = std::max(seconds, 0);
  const int rest = s % 60;
  return std::to_string(s / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}
