#pragma once

#include "platform/storage/settings.h"
#include "shell/stored_value.h"

/// What the player chooses on the settings card. Each lives under a key of its own in the
/// settings database; reads come from memory, so a component may read them whenever it needs.
struct PlayerPrefs {
  static constexpr int kDefaultVolume = 70;
  static constexpr int kMaxVolume = 100;
  static constexpr int kDefaultMusicVolume = 50;

  /// Sound volume, 0 (silent) to 100.
  int volume = kDefaultVolume;
  bool mute = false;
  /// A white symbol on every bead, so colours are told apart without hue.
  bool colourBlind = false;
  /// Shorter confetti and no screen-wide bursts.
  bool reducedMotion = false;
  /// The music's own volume, 0 to 100, under the sound's: the music plays at both.
  int musicVolume = kDefaultMusicVolume;
  /// The music off, the effects still on.
  bool musicMute = false;

  /// The gain a sound plays at: 0 when muted, else the volume as 0..1.
  float Gain() const { return mute ? 0.0f : static_cast<float>(volume) / kMaxVolume; }
  /// The gain the music plays at: the sound's gain times the music's own; 0 when either is
  /// muted.
  float MusicGain() const {
    return musicMute ? 0.0f : Gain() * static_cast<float>(musicVolume) / kMaxVolume;
  }

  bool operator==(const PlayerPrefs&) const = default;
};

inline constexpr const char* kVolumeKey = "Volume";
inline constexpr const char* kMuteKey = "Mute";
inline constexpr const char* kColourBlindKey = "ColourBlind";
inline constexpr const char* kReducedMotionKey = "ReducedMotion";
inline constexpr const char* kMusicVolumeKey = "MusicVolume";
inline constexpr const char* kMusicMuteKey = "MusicMute";

/// The stored choices; a missing key reads as its default. A value of the wrong kind or out of
/// its range reads as the default too, and adds one line saying so to `complaints` (when given).
PlayerPrefs ReadPlayerPrefs(const platform::Settings& settings,
                            StoredComplaints* complaints = nullptr);
/// Stores every choice; durable at the frame's commit.
void WritePlayerPrefs(platform::Settings& settings, const PlayerPrefs& prefs);
