#include "platform/backend/sdl/sdl_audio.h"

#include <SDL.h>

#include <span>

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define POMELO_QUIET_ALSA 1
#endif

namespace platform {

namespace {

#ifdef POMELO_QUIET_ALSA
// ALSA's library writes its own complaints to standard error when SDL tries a machine with no
// sound card ("cannot find card '0'", eight lines of them). No sound card is no fault of the
// player's, and SDL reports the failure to us anyway, so ALSA's handler is replaced by one that
// says nothing. The library is the one SDL loads; where it is missing, nothing prints.
extern "C" void QuietAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/,
                               int /*err*/, const char* /*fmt*/, ...) {}

void QuietAlsa() {
  static const bool done = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return true;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto* set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
      set(&QuietAlsaError);
    }
    // Kept loaded: the handler must stay in place for as long as SDL uses ALSA.
    return true;
  }();
  (void)done;
}
#else
void QuietAlsa() {}
#endif

// About 11 ms at 48 kHz: short enough that a pop starts with its bead, long enough that the
// callback is not run for every few samples.
constexpr Uint16 kBufferSamples = 512;

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(SoundSet sounds, std::string* why) {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (why) *why = std::string("SDL audio did not start: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  audio->sounds_ = std::move(sounds);
  SDL_AudioSpec want{};
  want.freq = Sound::kDefaultRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &SdlAudio::Callback;
  want.userdata = audio.get();
  SDL_AudioSpec have{};
  // The format and the channels are ours (SDL converts to the device's); its rate and buffer
  // size the device may choose, and the mixer resamples to the rate.
  audio->device_ = SDL_OpenAudioDevice(
      nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (audio->device_ == 0) {
    if (why) *why = std::string("no audio device opened: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  audio->sampleRate_ = have.freq;
  // Made before the device is unpaused: the callback never sees it half built.
  audio->mixing_ = std::make_unique<MixingAudio>(audio->sounds_, have.freq);
  SDL_PauseAudioDevice(audio->device_, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Play(SoundId id, float gain, float pitch) { mixing_->Play(id, gain, pitch); }

void SdlAudio::Loop(SoundId id, float gain) { mixing_->Loop(id, gain); }

void SdlAudio::Callback(void* self, unsigned char* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  const auto count = static_cast<std::size_t>(bytes) / sizeof(float);
  audio->mixing_->Render(std::span<float>(reinterpret_cast<float*>(stream), count));
  audio->callbacks_.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace platform
