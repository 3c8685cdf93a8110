#include "content/sound_bank.h"

#include <algorithm>
#include <array>
#include <vector>

#include "content/music_loop.h"
#include "platform/audio/synth.h"
#include "shell/music_player.h"

namespace content {

namespace {

using platform::Envelope;
using platform::Tone;
using platform::Wave;

// Notes of the scale the effects are tuned to, in Hz.
constexpr float kC4 = 261.63f;
constexpr float kEb4 = 311.13f;
constexpr float kG4 = 392.0f;
constexpr float kC5 = 523.25f;
constexpr float kE5 = 659.26f;
constexpr float kG5 = 783.99f;
constexpr float kC6 = 1046.5f;
constexpr float kG6 = 1567.98f;

struct Recipe {
  float seconds;
  float peak;
  std::vector<Tone> tones;
};

// A pitched voice at a fixed frequency.
Tone Note(Wave wave, float hz, float start, float seconds, float amplitude, Envelope envelope,
          float lowpassHz = 0) {
  return {.wave = wave,
          .startHz = hz,
          .endHz = hz,
          .amplitude = amplitude,
          .start = start,
          .seconds = seconds,
          .envelope = envelope,
          .lowpassHz = lowpassHz};
}

// A voice whose pitch slides from one frequency to another.
Tone Glide(Wave wave, float fromHz, float toHz, float seconds, float amplitude, Envelope envelope) {
  return {.wave = wave,
          .startHz = fromHz,
          .endHz = toHz,
          .amplitude = amplitude,
          .seconds = seconds,
          .envelope = envelope};
}

// A burst of softened noise: the grit of a hit or a push.
Tone Noise(float seconds, float amplitude, float decay, float lowpassHz, std::uint32_t seed) {
  return {.wave = Wave::Noise,
          .amplitude = amplitude,
          .seconds = seconds,
          .envelope = {.attack = 0.001f, .decay = decay, .release = 0.005f},
          .lowpassHz = lowpassHz,
          .seed = seed};
}

// The sound design, a recipe a cue, in the cues' order.
std::vector<Recipe> Recipes() {
  std::vector<Recipe> r(kSoundCueCount);
  // A quick falling blip with a breath of air: the bead is pushed down.
  r[static_cast<int>(SoundCue::Drop)] = {
      0.12f,
      0.32f,
      {Glide(Wave::Sine, 900, 420, 0.12f, 1, {.attack = 0.002f, .decay = 0.05f, .release = 0.02f}),
       Noise(0.08f, 0.3f, 0.03f, 2500, 7)}};
  // A soft low thud, felt more than heard.
  r[static_cast<int>(SoundCue::Landing)] = {
      0.16f,
      0.4f,
      {Glide(Wave::Sine, 170, 70, 0.16f, 1, {.attack = 0.002f, .decay = 0.05f, .release = 0.03f}),
       Glide(Wave::Triangle, 340, 150, 0.1f, 0.25f,
             {.attack = 0.002f, .decay = 0.03f, .release = 0.02f}),
       Noise(0.04f, 0.35f, 0.012f, 900, 11)}};
  // A bubble's pop: a fast upward chirp with its octave, short enough to run together in a
  // group without smearing.
  r[static_cast<int>(SoundCue::Pop)] = {
      0.11f,
      0.4f,
      {Glide(Wave::Sine, 600, 1200, 0.11f, 1,
             {.attack = 0.001f, .decay = 0.035f, .release = 0.02f}),
       Glide(Wave::Triangle, 1200, 2400, 0.06f, 0.2f,
             {.attack = 0.001f, .decay = 0.02f, .release = 0.01f})}};
  // A small bright ting; quiet, because a group's trails arrive close together.
  r[static_cast<int>(SoundCue::TrailArrival)] = {
      0.3f,
      0.24f,
      {Note(Wave::Sine, kG6, 0, 0.3f, 1, {.attack = 0.002f, .decay = 0.08f, .release = 0.04f}),
       Note(Wave::Sine, kG6 * 1.5f, 0, 0.2f, 0.35f,
            {.attack = 0.002f, .decay = 0.05f, .release = 0.03f})}};
  // A bell: the fundamental with two soft partials, ringing out.
  r[static_cast<int>(SoundCue::Star)] = {
      0.6f,
      0.4f,
      {Note(Wave::Sine, kC6, 0, 0.6f, 1, {.attack = 0.003f, .decay = 0.18f, .release = 0.08f}),
       Note(Wave::Sine, kC6 * 2, 0, 0.4f, 0.3f,
            {.attack = 0.003f, .decay = 0.1f, .release = 0.05f}),
       Note(Wave::Sine, kC6 * 3, 0, 0.25f, 0.12f,
            {.attack = 0.003f, .decay = 0.06f, .release = 0.04f})}};
  // A rising major arpeggio whose top note rings.
  {
    Recipe win{1.2f, 0.45f, {}};
    const std::array<float, 4> notes{kC5, kE5, kG5, kC6};
    for (std::size_t i = 0; i < notes.size(); ++i) {
      const float start = 0.1f * static_cast<float>(i);
      const bool last = i + 1 == notes.size();
      const float seconds = last ? 1.2f - start : 0.6f;
      const Envelope env{.attack = 0.004f, .decay = last ? 0.35f : 0.15f, .release = 0.1f};
      win.tones.push_back(Note(Wave::Triangle, notes[i], start, seconds, 1, env, 3000));
      win.tones.push_back(Note(Wave::Sine, notes[i] * 2, start, seconds, 0.3f, env));
    }
    r[static_cast<int>(SoundCue::Win)] = std::move(win);
  }
  // Three falling notes, soft and round, the last sagging a little: not harsh, just over.
  {
    Recipe loss{1.0f, 0.38f, {}};
    const Envelope env{.attack = 0.01f, .decay = 0.2f, .release = 0.08f};
    loss.tones.push_back(Note(Wave::Triangle, kG4, 0, 0.45f, 1, env, 1500));
    loss.tones.push_back(Note(Wave::Triangle, kEb4, 0.25f, 0.45f, 1, env, 1500));
    Tone last = Note(Wave::Triangle, kC4, 0.5f, 0.5f, 1,
                     {.attack = 0.01f, .decay = 0.3f, .release = 0.1f}, 1500);
    last.endHz = kC4 * 0.94f;
    loss.tones.push_back(last);
    r[static_cast<int>(SoundCue::Loss)] = std::move(loss);
  }
  // A crisp tick.
  r[static_cast<int>(SoundCue::Button)] = {
      0.06f,
      0.3f,
      {Glide(Wave::Sine, 1500, 900, 0.06f, 1,
             {.attack = 0.001f, .decay = 0.015f, .release = 0.01f}),
       Noise(0.02f, 0.3f, 0.005f, 5000, 3)}};
  return r;
}

}  // namespace

platform::SoundSet SynthesiseSoundBank() {
  platform::SoundSet bank;
  bank.reserve(kSoundCueCount);
  for (const Recipe& recipe : Recipes()) {
    platform::Sound sound = platform::SilentSound(recipe.seconds);
    for (const Tone& tone : recipe.tones) platform::AddTone(sound, tone);
    platform::NormalisePeak(sound, std::min(recipe.peak, kSoundPeak));
    bank.push_back(std::move(sound));
  }
  return bank;
}

platform::SoundSet SynthesiseGameSounds() {
  platform::SoundSet sounds = SynthesiseSoundBank();
  static_assert(kMusicClip == kSoundCueCount, "the music follows the cues");
  sounds.push_back(SynthesiseMusic());
  return sounds;
}

}  // namespace content
