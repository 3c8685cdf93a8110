#pragma once

namespace platform {

/// An index into the run's sound set.
using SoundId = int;

/// What the game calls to hear something. Every call returns at once: a device mixes on its
/// own thread and is never waited for.
class Audio {
 public:
  virtual ~Audio() = default;
  /// Plays clip `id` once from its start, at `gain` (0 to 1; 0 plays nothing) and `pitch` (the
  /// playback rate: 2 is an octave up and half as long). An unknown id plays nothing.
  virtual void Play(SoundId id, float gain = 1.0f, float pitch = 1.0f) = 0;
  /// Plays clip `id` over and over, its end running on into its start, at `gain` (0 to 1).
  /// One clip loops at a time: the same id again only moves its gain, eased over a few
  /// milliseconds so the change makes no click; another id starts that clip from its start.
  /// A gain of 0 fades it out and keeps it going silently, so it comes back where it is.
  virtual void Loop(SoundId id, float gain) = 0;
};

/// No device (headless runs, tests, a machine without sound): every call does nothing.
class SilentAudio final : public Audio {
 public:
  void Play(SoundId /*id*/, float /*gain*/, float /*pitch*/) override {}
  void Loop(SoundId /*id*/, float /*gain*/) override {}
};

}  // namespace platform
