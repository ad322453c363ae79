// A small software mixer: voices of mono clips, each with a volume, a pitch (playback speed) and
// a loop flag, summed under a master volume into interleaved stereo. The audio thread calls mix;
// the game's thread starts, changes and stops voices; a lock keeps the two apart.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace gh {

struct AudioClip {
  int rate = 22050;
  std::vector<float> samples;  // mono, -1..1
  double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0; }
};

class AudioMixer {
 public:
  explicit AudioMixer(int outputRate) : outputRate_(outputRate) {}

  // At most this many voices sound at once; a new one replaces the oldest one-shot.
  static constexpr size_t kMaxVoices = 32;

  using VoiceId = uint64_t;
  VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop);
  void stop(VoiceId id);
  void set(VoiceId id, float volume, float pitch);
  bool playing(VoiceId id) const;
  void setMasterVolume(float volume);
  float masterVolume() const;
  size_t voiceCount() const;

  // Fills frames stereo frames (2 floats each); finished one-shots drop out.
  void mix(float* out, int frames);

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip samples
    float volume = 1;
    float pitch = 1;
    bool loop = false;
  };
  mutable std::mutex lock_;
  int outputRate_;
  float master_ = 1;
  VoiceId next_ = 1;
  std::vector<Voice> voices_;
};

}  // namespace gh
