/*
 * Connects the game's audio sources to an SDL device through the mixer. SDL calls back on its own
 * thread for samples, while the game's thread starts and stops voices and, once a frame, passes on
 * each tracked source's volume and pitch. One-shots are not tracked, so they keep the values they
 * started with.
 */
#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>

#include "platform/core/World.h"

namespace gh {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(World& world) {
  // The object exists before SDL is touched, so an early return runs the destructor, which undoes
  // just the steps that started_ and device_ record.
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(world));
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
  // Only the rate may differ from what was asked. SDL converts the rest, so the callback can rely
  // on stereo floats, and the mixer must use the rate in got.
  out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!out->device_) {
    world.console().log(std::string("no sound: ") + SDL_GetError());
    return nullptr;
  }
  out->mixer_ = std::make_unique<AudioMixer>(got.freq);
  world.setService<AudioOutput>(out.get());
  world.addSystem(*out);
  // SDL opens a device paused. Starting it last means the callback never finds mixer_ empty.
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_) {
    // Closing the device ends the callbacks, and must come before the mixer they use is destroyed
    // with the members.
    SDL_CloseAudioDevice(device_);
    world_.removeSystem(*this);
    if (world_.service<AudioOutput>() == this) world_.setService<AudioOutput>(nullptr);
  }
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::callback(void* self, uint8_t* stream, int bytes) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  // A stereo frame is two 4-byte floats, so a buffer of 8192 bytes asks for 1024 frames.
  out->mixer_->mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

void SdlAudioOutput::playOneShot(const AudioSource& source, const std::string& clip, float volume) {
  mixer_->play(bank_.find(clip), volume, source.pitch, false);
}

void SdlAudioOutput::startLoop(const AudioSource& source) {
  // Without this, a restarted source would leave its earlier voice playing with no id left to stop
  // it.
  stopLoop(source);
  sounding_[&source] = mixer_->play(bank_.find(source.clip), source.volume, source.pitch, source.loop);
}

void SdlAudioOutput::stopLoop(const AudioSource& source) {
  auto it = sounding_.find(&source);
  if (it == sounding_.end()) return;
  mixer_->stop(it->second);
  sounding_.erase(it);
}

// Forgets voices that have ended, including an id of 0 from a play that started nothing. The map
// holds plain pointers that are read here, so a source must be stopped before it is destroyed.
void SdlAudioOutput::endFrame(World&) {
  for (auto it = sounding_.begin(); it != sounding_.end();) {
    if (!mixer_->playing(it->second)) {
      it = sounding_.erase(it);
      continue;
    }
    mixer_->set(it->second, it->first->volume, it->first->pitch);
    ++it;
  }
}

void SdlAudioOutput::setPaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

}  // namespace gh
