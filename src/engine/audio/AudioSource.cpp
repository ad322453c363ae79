/*
 * Turns plays into trace events and calls on the world's AudioOutput service, which is looked up
 * anew at each call, so an output may come or go while sources live. playing_ is set by play and
 * playFrom and cleared by stop; it follows what was asked for, not what the output does, and
 * one-shots leave it alone. Starting needs an active, enabled source, while stopping needs only
 * playing_.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/SoundRecipes.h"
#include "engine/core/World.h"

namespace gh {

// An empty clip passes; without a SoundRecipes service every other name is a fault. The distance
// test is negated as a whole, so a NaN distance is a fault too.
void AudioSource::checkFields(FieldFaults& faults) const {
  const auto* sounds = world().service<const SoundRecipes>();
  if (!clip.empty() && !(sounds && sounds->knows(clip))) faults.fault("clip", "unknown sound '" + clip + "'");
  if (spatial && !(minDistance >= 0 && maxDistance > minDistance))
    faults.fault("maxDistance", "must be greater than minDistance (" + std::to_string(minDistance) + ")");
}

float AudioSource::falloffAt(Vec3 listener) const {
  if (!spatial) return 1;
  const float d = glm::distance(transform().position(), listener);
  if (d >= maxDistance) return 0;
  // Without this floor a minDistance of 0 would silence the source everywhere but at its own spot.
  const float near = std::max(minDistance, 0.01f);
  const float inverse = d <= near ? 1.0f : near / d;
  // The last quarter before maxDistance fades the rest away, so that nothing stops at a line.
  const float edge = std::clamp((maxDistance - d) / (0.25f * std::max(maxDistance, 0.01f)), 0.0f, 1.0f);
  // With the default distances of 8 and 120, a listener at 40 gets 0.2 * 1 = 0.2, and one at 105
  // gets about 0.076 * 0.5 = 0.038.
  return inverse * edge;
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
  // A disabled or inactive source is silent, as the game expects of a switched-off vehicle.
  if (!isActiveAndEnabled()) return;
  world().traceEvent("sound", gameObject().path(), clipName);
  if (AudioOutput* out = world().service<AudioOutput>()) out->playOneShot(*this, clipName, volume * volumeScale);
}

void AudioSource::play() {
  if (!isActiveAndEnabled() || clip.empty()) return;
  playing_ = true;
  world().traceEvent("sound", gameObject().path(), clip + (loop ? " loop" : ""));
  if (AudioOutput* out = world().service<AudioOutput>()) out->startLoop(*this);
}

void AudioSource::playFrom(double seconds) {
  if (!isActiveAndEnabled() || clip.empty()) return;
  playing_ = true;
  world().traceEvent("sound", gameObject().path(), clip + (loop ? " loop" : "") + " from " + std::to_string(seconds));
  if (AudioOutput* out = world().service<AudioOutput>()) out->startLoopAt(*this, seconds);
}

double AudioSource::playbackTime() const {
  const AudioOutput* out = playing_ ? world().service<AudioOutput>() : nullptr;
  return out ? out->playbackTime(*this) : 0;
}

void AudioSource::stop() {
  // Stopping a source that does not play does nothing, so onDisable can call this without asking
  // first.
  if (!playing_) return;
  playing_ = false;
  if (AudioOutput* out = world().service<AudioOutput>()) out->stopLoop(*this);
}

void AudioSource::onEnable() {
  // Each enabling starts the clip from its beginning, not just the first one.
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioListener::setVolume(World& world, float volume) {
  world.traceEvent("listener-volume", {}, std::to_string(volume));
  if (AudioOutput* out = world.service<AudioOutput>()) out->setListenerVolume(volume);
}

void AudioListener::setPlayerVolumes(World& world, float music, float effects) {
  world.traceEvent("player-volumes", {}, std::to_string(music) + " " + std::to_string(effects));
  if (AudioOutput* out = world.service<AudioOutput>()) out->setPlayerVolumes(music, effects);
}

float AudioListener::volume(const World& world) {
  const AudioOutput* out = world.service<AudioOutput>();
  return out ? out->listenerVolume() : 1.0f;
}

}  // namespace gh
