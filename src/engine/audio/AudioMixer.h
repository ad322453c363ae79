// A small software mixer: voices of mono clips, each with a volume, a pitch (playback speed) and
// a loop flag, summed under a master volume into interleaved stereo. The audio thread calls mix;
// the game's thread starts, changes and stops voices; a lock keeps the two apart.
//
// Nothing is cut: a stopped voice, the end of a one-shot's clip, a one-shot crowded out by a new
// one, a change of volume, of a group's gain or of the master volume is faded over kFadeSeconds,
// so that no step in the wave is heard as a click. Voices belong to a
// group: one-shot effects, the game's loops (the engine, the siren), which fall silent and hold
// while the game is paused, and music, which is ducked instead.
#pragma once

#include <array>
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

enum class VoiceGroup { Effects, Game, Music };

class AudioMixer {
 public:
  explicit AudioMixer(int outputRate) : outputRate_(outputRate) {}

  // At most this many voices sound at once; a new one fades out the oldest one-shot.
  static constexpr size_t kMaxVoices = 32;
  static constexpr double kFadeSeconds = 0.03;

  using VoiceId = uint64_t;
  // startSeconds: where in the clip it starts (wrapped into a loop's length).
  VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop,
               VoiceGroup group = VoiceGroup::Effects, double startSeconds = 0);
  // Fades the voice out; it ends once silent.
  void stop(VoiceId id);
  void set(VoiceId id, float volume, float pitch);
  bool playing(VoiceId id) const;
  // Seconds into its clip that the voice has played; 0 for a voice that is gone.
  double position(VoiceId id) const;
  void setMasterVolume(float volume);
  float masterVolume() const;
  // A group's gain over its voices' own volumes, 0..1. A game group at 0 holds its voices'
  // places, so that they go on where they were once it is turned up again.
  void setGroupGain(VoiceGroup group, float gain);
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
    VoiceGroup group = VoiceGroup::Effects;
    float gain = 1;  // as heard, on its way to volume times the group's gain
    bool stopping = false;
  };
  float targetOf(const Voice& v) const;
  bool finished(const Voice& v) const;

  mutable std::mutex lock_;
  int outputRate_;
  float master_ = 1;   // as asked
  float heard_ = 1;    // as heard, on its way to master_
  std::array<float, 3> groups_{1, 1, 1};
  VoiceId next_ = 1;
  std::vector<Voice> voices_;
};

}  // namespace gh
