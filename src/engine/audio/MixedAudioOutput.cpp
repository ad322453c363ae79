/*
 * Ties each playing source to a mixer voice and brings the voice in line with it once a frame.
 * startLoopAt puts a source in sounding_, or in waiting_ while the clips are not made; stopLoop
 * takes it out of both. endFrame starts what waited, sets the group gains, forgets voices that
 * have ended and updates the rest. Both containers hold bare pointers that endFrame follows, so a
 * source must be stopped before it is destroyed.
 */
#include "engine/audio/MixedAudioOutput.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"

namespace gh {

namespace {
constexpr float kDuckedMusic = 0.5f;
}

// The recipes are looked up once, here, so their service must be registered before this is built.
MixedAudioOutput::MixedAudioOutput(World& world, int outputRate, SoundBank::Synthesis clips)
    : world_(world), bank_(world.service<const SoundRecipes>(), clips), mixer_(outputRate) {
  world_.setService<AudioOutput>(this);
  world_.addSystem(*this);
}

MixedAudioOutput::~MixedAudioOutput() {
  world_.removeSystem(*this);
  // Another output may have taken the service since; that one is left in place.
  if (world_.service<AudioOutput>() == this) world_.setService<AudioOutput>(nullptr);
}

float MixedAudioOutput::heardVolume(const AudioSource& source, float volume) const {
  return listenerAt_ ? volume * source.falloffAt(*listenerAt_) : volume;
}

void MixedAudioOutput::playOneShot(const AudioSource& source, const std::string& clip, float volume) {
  // The voice's id is not kept, so a one-shot's volume, distance and pitch are settled here and do
  // not follow the source.
  mixer_.play(bank_.find(clip), heardVolume(source, volume), source.pitch, false);
}

void MixedAudioOutput::startLoop(const AudioSource& source) { startLoopAt(source, 0); }

void MixedAudioOutput::startLoopAt(const AudioSource& source, double seconds) {
  // A source has one voice at most: without this the old id would be overwritten, and its loop
  // could no longer be stopped.
  stopLoop(source);
  if (!bank_.ready()) {
    waiting_.push_back(&source);
    return;
  }
  const VoiceGroup group = !source.loop ? VoiceGroup::Effects : source.pausesWithGame ? VoiceGroup::Game : VoiceGroup::Music;
  sounding_[&source] =
      mixer_.play(bank_.find(source.clip), heardVolume(source, source.volume), source.pitch, source.loop, group, seconds);
}

double MixedAudioOutput::playbackTime(const AudioSource& source) const {
  auto it = sounding_.find(&source);
  return it == sounding_.end() ? 0 : mixer_.position(it->second);
}

void MixedAudioOutput::stopLoop(const AudioSource& source) {
  std::erase(waiting_, &source);
  auto it = sounding_.find(&source);
  if (it == sounding_.end()) return;
  mixer_.stop(it->second);
  sounding_.erase(it);
}

void MixedAudioOutput::setListenerVolume(float volume) {
  listener_ = std::clamp(volume, 0.0f, 1.0f);
  // listener_ keeps the asked volume while muted, so unmuting brings it back.
  mixer_.setMasterVolume(muted_ ? 0 : listener_);
}

void MixedAudioOutput::setMuted(bool muted) {
  muted_ = muted;
  mixer_.setMasterVolume(muted_ ? 0 : listener_);
}

void MixedAudioOutput::setPlayerVolumes(float music, float effects) {
  music_ = std::clamp(music, 0.0f, 1.0f);
  effects_ = std::clamp(effects, 0.0f, 1.0f);
}

void MixedAudioOutput::endFrame(World& world) {
  // waiting_ is emptied before the loop because startLoop reaches stopLoop, which erases from
  // waiting_ and would upset an iteration over it.
  if (!waiting_.empty() && bank_.ready())
    for (const AudioSource* source : std::exchange(waiting_, {})) startLoop(*source);
  const bool paused = world.time().timeScale == 0;
  mixer_.setGroupGain(VoiceGroup::Effects, effects_);
  mixer_.setGroupGain(VoiceGroup::Game, paused ? 0 : effects_);
  mixer_.setGroupGain(VoiceGroup::Music, (paused ? kDuckedMusic : 1) * music_);
  for (auto it = sounding_.begin(); it != sounding_.end();) {
    if (!mixer_.playing(it->second)) {
      it = sounding_.erase(it);
      continue;
    }
    mixer_.set(it->second, heardVolume(*it->first, it->first->volume), it->first->pitch);
    ++it;
  }
}

}  // namespace gh
