#pragma once

#include "platform/audio/sound.h"
#include "shell/sound_cue.h"

namespace content {

/// The loudest a clip of the bank is made to peak: the mixer's soft knee, so one sound alone
/// plays exactly as written.
inline constexpr float kSoundPeak = 0.45f;

/// The game's sounds, synthesised from tones and envelopes: one clip a cue, in the cues' order,
/// at the default sample rate. A few milliseconds of work, the same every run.
platform::SoundSet SynthesiseSoundBank();

/// Every clip a run with sound plays: the bank's, then the music at `kMusicClip`
/// (shell/music_player.h). Some tens of milliseconds: made off the game's thread where there is
/// another.
platform::SoundSet SynthesiseGameSounds();

}  // namespace content
