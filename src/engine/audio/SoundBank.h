// The game's sounds, synthesized at start-up rather than loaded: a button click, the success
// fanfare, the fail tune, a crash, the siren and engine loops, footsteps, coins landing, an unlock
// and a music loop.
//
// Names: click, success, fail, crash, accident (what follows a crash: a horn stuck on), siren,
// engine, engineLoad, footstep, coin, unlock, music, thud (a car braking into something), handoff
// (a patient taken in at the door).
// Loops (siren, engine, engineLoad, music) end exactly where they begin, so they repeat without a seam; the
// engine's pitch is the source's pitch, which the vehicle sets from its speed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioMixer.h"

namespace gh {

class SoundBank {
 public:
  SoundBank();
  // The clip of that name, or nullptr.
  std::shared_ptr<const AudioClip> find(std::string_view name) const;
  const std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& clips() const { return clips_; }
  // Whether a clip of that name exists, known without synthesizing any (for checking scenes).
  static bool knows(std::string_view name);

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace gh
