#pragma once

#include <cstdint>

namespace platform {
struct EngineServices;
}

/// The game's sounds, one clip each. The sound bank synthesises them in this order, so a cue's
/// value is its clip's id in the audio service.
enum class SoundCue : std::uint8_t {
  Drop,          // a tapped bead is pushed down its column
  Landing,       // it comes to rest
  Pop,           // a bead of a group bursts (pitched by its place in the group)
  TrailArrival,  // a burst bead's trail reaches its goal counter
  Star,          // a star lights on the win card (pitched by which star)
  Win,           // the level is won: the confetti starts
  Loss,          // the level is lost: the card comes up
  Button,        // a raised button goes down under a finger
  Refused,       // a tap the board turns away: a full column, or not the tutorial's
};
inline constexpr int kSoundCueCount = 9;

/// Plays `cue` at the player's stored volume, at `pitch` (the playback rate). Nothing when the
/// player muted the game, and nothing without an audio service; returns at once either way.
void PlayCue(const platform::EngineServices& engine, SoundCue cue, float pitch = 1.0f);

/// The pitch of the pop of the bead at `place` in its group (0 for the first): a step up a
/// major pentatonic scale a bead, so a long group climbs a tune; past two octaves it holds.
float PopPitch(int place);
/// The pitch of star `index` (0 for the first): each a fifth or a fourth above the last.
float StarPitch(int index);
