#pragma once

#include "platform/audio/sound.h"

namespace content {

/// The loudest the music is made to peak: well under the quietest effect, so the effects stand
/// out over it at any volume.
inline constexpr float kMusicPeak = 0.1f;
/// The music's sample rate: it is soft and low, and half the effects' rate halves its making.
inline constexpr int kMusicRate = 24000;

/// A calm loop of four bars (a soft pad, a round bass and a few bell notes over them), made to
/// run on from its end into its start without a seam: whatever rings past the end is folded
/// back onto the start, as it would sound played over and over. The same every run.
platform::Sound SynthesiseMusic();

}  // namespace content
