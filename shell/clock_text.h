#pragma once

#include <string>

/// Whole seconds as a clock shows them, minutes and two-digit seconds: 0:07,
/// 1:30, 75:00. Below zero reads as 0:00.
std::string ClockText(int seconds);
