// The legacy clip player: named clips, each with its own clock, speed and weight. play() switches
// to a clip at once; crossFade() blends over to it. Fades and clocks run on scaled time, so a
// paused game holds every pose. What a clip looks like is the renderer's business; here the
// clips' state is observable.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace gh {

class Animation : public Component {
 public:
  std::vector<std::string> clips;  // the names this player knows
  std::string clip;                // played when the component starts, if playAutomatically

  // The clip to start with is one of the clips.
  void checkFields(FieldFaults& faults) const;
  bool playAutomatically = true;

  // Plays the clip alone; one already playing goes on from where it is.
  void play(std::string_view name);
  // Blends over to the clip in fadeLength seconds. Asking again for the clip it is already
  // fading to changes nothing, so callers may ask every frame.
  void crossFade(std::string_view name, float fadeLength = 0.3f);
  void stop();

  // The clip last played or faded to ("" when none).
  const std::string& current() const { return current_; }
  bool isPlaying(std::string_view name) const;
  float weight(std::string_view name) const;
  float time(std::string_view name) const;
  float speed(std::string_view name) const;
  void setSpeed(std::string_view name, float speed);

 protected:
  void awake() override;
  void start() override;
  void lateUpdate() override;

 private:
  struct ClipState {
    std::string name;
    float time = 0;
    float speed = 1;
    float weight = 0;
    float target = 0;
    float rate = 0;  // weight per second towards target
    bool playing = false;
  };
  ClipState* find(std::string_view name);
  const ClipState* find(std::string_view name) const;
  ClipState* known(std::string_view name);  // find, or report once

  std::vector<ClipState> states_;
  std::string current_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace gh
