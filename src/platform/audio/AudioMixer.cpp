/*
 * Keeps a list of sounding voices and adds them into stereo output on demand. Callers start a
 * voice with play and use the id it returns to change or stop it, while mix moves every voice
 * along its clip and drops the one-shots that have ended. Each access to the list or the master
 * volume holds the same lock, so a long hold elsewhere would delay the audio callback.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace gh {

// Returns 0 when nothing was started; real ids begin at 1, so 0 never matches a voice.
AudioMixer::VoiceId AudioMixer::play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
  if (!clip || clip->samples.empty()) return 0;
  std::lock_guard guard(lock_);
  if (voices_.size() >= kMaxVoices) {
    // New voices go on the end and erasing keeps the order, so the first one-shot found is the
    // oldest.
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    if (oldest == voices_.end()) return 0;  // all loops: a one-shot more would not be missed
    voices_.erase(oldest);
  }
  const VoiceId id = next_++;
  voices_.push_back({id, std::move(clip), 0, std::max(volume, 0.0f), std::max(pitch, 0.0f), loop});
  return id;
}

// An id whose voice has ended or been replaced matches nothing, so a late call does no harm to
// other voices; ids are not reused.
void AudioMixer::stop(VoiceId id) {
  std::lock_guard guard(lock_);
  std::erase_if(voices_, [&](const Voice& v) { return v.id == id; });
}

void AudioMixer::set(VoiceId id, float volume, float pitch) {
  std::lock_guard guard(lock_);
  for (Voice& v : voices_)
    if (v.id == id) v.volume = std::max(volume, 0.0f), v.pitch = std::max(pitch, 0.0f);
}

bool AudioMixer::playing(VoiceId id) const {
  std::lock_guard guard(lock_);
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
}

void AudioMixer::setMasterVolume(float volume) {
  std::lock_guard guard(lock_);
  master_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() const {
  std::lock_guard guard(lock_);
  return master_;
}

size_t AudioMixer::voiceCount() const {
  std::lock_guard guard(lock_);
  return voices_.size();
}

void AudioMixer::mix(float* out, int frames) {
  std::fill(out, out + size_t(frames) * 2, 0.0f);
  std::lock_guard guard(lock_);
  for (Voice& v : voices_) {
    const std::vector<float>& s = v.clip->samples;
    // Clip samples to advance per output frame. A 22050 Hz clip on a 44100 Hz device at pitch 1
    // moves 0.5, so every second output value lies halfway between two samples.
    const double step = double(v.clip->rate) / outputRate_ * v.pitch;
    const double length = double(s.size());
    for (int i = 0; i < frames; ++i) {
      if (v.position >= length) {
        if (!v.loop) break;
        // The remainder keeps the fraction past the end, so a loop does not slip in time at each
        // turn.
        v.position = std::fmod(v.position, length);
      }
      const size_t a = size_t(v.position);
      // The last sample blends into the first for a loop and holds its own value for a one-shot,
      // which avoids reading past the end.
      const size_t b = a + 1 < s.size() ? a + 1 : (v.loop ? 0 : a);
      const float t = float(v.position - double(a));
      const float sample = (s[a] + (s[b] - s[a]) * t) * v.volume;
      out[2 * i] += sample;
      out[2 * i + 1] += sample;
      v.position += step;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= double(v.clip->samples.size()); });
  // A gentle limiter rather than hard clipping when many sounds pile up.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::tanh(out[i] * master_);
}

}  // namespace gh
