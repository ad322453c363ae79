#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace gh {

namespace {

// One step of a fade: value moved towards target by at most step.
float approach(float value, float target, float step) {
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

AudioMixer::VoiceId AudioMixer::play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop,
                                     VoiceGroup group, double startSeconds) {
  if (!clip || clip->samples.empty()) return 0;
  std::lock_guard guard(lock_);
  // Voices on their way out are not counted: they are gone within a fade.
  if (std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }) >= long(kMaxVoices)) {
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop && !v.stopping; });
    if (oldest == voices_.end()) return 0;  // all loops: a one-shot more would not be missed
    oldest->stopping = true;
  }
  const VoiceId id = next_++;
  const double length = double(clip->samples.size());
  double start = std::max(startSeconds, 0.0) * clip->rate;
  if (loop) start = std::fmod(start, length);
  Voice v{id, std::move(clip), start, std::max(volume, 0.0f), std::max(pitch, 0.0f), loop, group};
  // Clips start from silence on their own; a voice of a group that is turned down starts down.
  // One started part-way through fades in, as a stop fades out.
  v.gain = start > 0 ? 0 : targetOf(v);
  voices_.push_back(std::move(v));
  return id;
}

void AudioMixer::stop(VoiceId id) {
  std::lock_guard guard(lock_);
  for (Voice& v : voices_)
    if (v.id == id) v.stopping = true;
}

void AudioMixer::set(VoiceId id, float volume, float pitch) {
  std::lock_guard guard(lock_);
  for (Voice& v : voices_)
    if (v.id == id) v.volume = std::max(volume, 0.0f), v.pitch = std::max(pitch, 0.0f);
}

bool AudioMixer::playing(VoiceId id) const {
  std::lock_guard guard(lock_);
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id && !v.stopping; });
}

double AudioMixer::position(VoiceId id) const {
  std::lock_guard guard(lock_);
  for (const Voice& v : voices_)
    if (v.id == id) return v.position / v.clip->rate;
  return 0;
}

void AudioMixer::setMasterVolume(float volume) {
  std::lock_guard guard(lock_);
  master_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() const {
  std::lock_guard guard(lock_);
  return master_;
}

void AudioMixer::setGroupGain(VoiceGroup group, float gain) {
  std::lock_guard guard(lock_);
  groups_[size_t(group)] = std::clamp(gain, 0.0f, 1.0f);
}

size_t AudioMixer::voiceCount() const {
  std::lock_guard guard(lock_);
  return voices_.size();
}

float AudioMixer::targetOf(const Voice& v) const { return v.stopping ? 0 : v.volume * groups_[size_t(v.group)]; }

bool AudioMixer::finished(const Voice& v) const {
  return (v.stopping && v.gain == 0) || (!v.loop && v.position >= double(v.clip->samples.size()));
}

void AudioMixer::mix(float* out, int frames) {
  std::fill(out, out + size_t(frames) * 2, 0.0f);
  std::lock_guard guard(lock_);
  const float step = float(1.0 / (kFadeSeconds * outputRate_));
  for (Voice& v : voices_) {
    const std::vector<float>& s = v.clip->samples;
    const double advance = double(v.clip->rate) / outputRate_ * v.pitch;
    const double length = double(s.size());
    const float target = targetOf(v);
    for (int i = 0; i < frames; ++i) {
      v.gain = approach(v.gain, target, step);
      // A paused game's loop holds its place once it is silent.
      if (v.gain == 0 && (v.stopping || v.group == VoiceGroup::Game)) break;
      if (v.position >= length) {
        if (!v.loop) break;
        v.position = std::fmod(v.position, length);
      }
      // A one-shot's last moments fade as a stop would, so that a clip that ends loud ends softly.
      const float tail = v.loop || advance <= 0 ? 1.0f : std::min(1.0f, float((length - v.position) / advance) * step);
      const size_t a = size_t(v.position);
      const size_t b = a + 1 < s.size() ? a + 1 : (v.loop ? 0 : a);
      const float t = float(v.position - double(a));
      const float sample = (s[a] + (s[b] - s[a]) * t) * v.gain * tail;
      out[2 * i] += sample;
      out[2 * i + 1] += sample;
      v.position += advance;
    }
  }
  std::erase_if(voices_, [&](const Voice& v) { return finished(v); });
  // A gentle limiter rather than hard clipping when many sounds pile up.
  for (int i = 0; i < frames; ++i) {
    heard_ = approach(heard_, master_, step);
    out[2 * i] = std::tanh(out[2 * i] * heard_);
    out[2 * i + 1] = std::tanh(out[2 * i + 1] * heard_);
  }
}

}  // namespace gh
