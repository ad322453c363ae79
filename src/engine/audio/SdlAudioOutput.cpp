#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/World.h"

namespace gh {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(World& world) {
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    world.console().log(std::string("no sound: ") + SDL_GetError());
    return nullptr;
  }
  out->started_ = true;
  SDL_AudioSpec want{}, got{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioOutput::callback;
  want.userdata = out.get();
  // The mixer is made before the device can call for it.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device) {
    world.console().log(std::string("no sound: ") + SDL_GetError());
    return nullptr;
  }
  out->output_ = std::make_unique<MixedAudioOutput>(world, got.freq);
  out->device_ = device;
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_) SDL_CloseAudioDevice(device_);
  output_.reset();
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::callback(void* self, uint8_t* stream, int bytes) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  float* samples = reinterpret_cast<float*>(stream);
  const int frames = bytes / int(2 * sizeof(float));
  // The device may call before the mixer is in place (it starts paused, but to be sure).
  if (!out->output_) {
    std::fill(samples, samples + frames * 2, 0.0f);
    return;
  }
  out->output_->mixer().mix(samples, frames);
}

void SdlAudioOutput::setPaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

}  // namespace gh
