#pragma once

// The moments of a level's life; the values are stored and compared as these integers.
enum class GameStates { Tutorial = 0, Start = 1, Finish = 2 };
enum class FinishTypes { Win = 0, Fail = 1 };
enum class TutorialTypes { Endless = 0, Horizontal = 1, None = 2 };

/// Names for the trace and the log ("Tutorial", "Start", "Finish", ...).
const char* ToString(GameStates state);
const char* ToString(TutorialTypes type);
