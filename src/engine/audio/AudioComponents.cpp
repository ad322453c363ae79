/*
 * Registers AudioSource under its scene name, binding its fields, its data check and the
 * operations play and stop, so that scene data can set the fields and callers can reach the
 * operations by name.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

void describeAudioComponents(ComponentRegistry& registry) {
  // playOneShot and playFrom are not offered as operations.
  registry.add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .check(&AudioSource::checkFields)
      .field("pausesWithGame", &AudioSource::pausesWithGame)
      .field("spatial", &AudioSource::spatial)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .op("play", &AudioSource::play)
      .op("stop", &AudioSource::stop);
}

}  // namespace gh
