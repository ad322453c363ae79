/*
 * Opens the audio device on a worker and feeds it from the mixer. open builds the mix at once, the
 * second poll starts the clips and the device search, and a later poll collects the device and
 * lets it run. SDL then calls callback on its own thread with this object as userdata, so the
 * device must be closed before output_ goes.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/core/World.h"

namespace gh {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(World& world) {
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(world));
  out->output_ = std::make_unique<MixedAudioOutput>(world, kRate, SoundBank::Synthesis::Later);
  return out;
}

SdlAudioOutput::Opened SdlAudioOutput::openDevice() {
  // This runs on the worker, and SDL keeps its error text per thread, so the text is copied into
  // the result here.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return {0, SDL_GetError()};
  started_ = true;
  SDL_AudioSpec want{}, got{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioOutput::callback;
  want.userdata = this;
  // A device opens paused: it calls for the mix only once poll lets it.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (!device) return {0, SDL_GetError()};
  return {device, {}};
}

void SdlAudioOutput::poll() {
  if (++polls_ == 2 && output_) {
    output_->makeClips();
    // The video and gamepad subsystems are up by now: nothing else starts one while this runs.
    opening_ = std::async(std::launch::async, [this] { return openDevice(); });
  }
  // The zero wait only asks, so a frame is never held up. get leaves opening_ invalid, so what
  // follows runs once.
  if (!opening_.valid() || opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  const Opened opened = opening_.get();
  if (!opened.device) {
    world_.console().log("no sound: " + opened.fault);
    output_.reset();
    return;
  }
  device_ = opened.device;
  // setPaused may have been called before there was a device; its wish is applied now.
  SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  // The worker uses this object and may have opened a device that no poll collected, so it is
  // waited for first.
  if (opening_.valid()) device_ = opening_.get().device;
  if (device_) SDL_CloseAudioDevice(device_);
  output_.reset();
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::callback(void* self, uint8_t* stream, int bytes) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  float* samples = reinterpret_cast<float*>(stream);
  const int frames = bytes / int(2 * sizeof(float));
  if (!out->output_) {
    std::fill(samples, samples + frames * 2, 0.0f);
    return;
  }
  out->output_->mixer().mix(samples, frames);
}

void SdlAudioOutput::setPaused(bool paused) {
  paused_ = paused;
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace gh
