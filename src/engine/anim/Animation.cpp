/*
 * Keeps a list of clip states, built from the clip names at awake, that the other methods look up
 * by name; before awake the list is empty and every name counts as unknown. play() and crossFade()
 * set weights, targets and rates, and lateUpdate() then moves clocks and weights by the frame's
 * time. A clock has no end here: it runs until the clip is stopped, replaced or faded out.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"

namespace gh {

void Animation::checkFields(FieldFaults& faults) const {
  if (!clip.empty() && std::find(clips.begin(), clips.end(), clip) == clips.end())
    faults.fault("clip", "'" + clip + "' is not one of the clips");
}

void Animation::awake() {
  for (const std::string& c : clips)
    if (!find(c)) states_.push_back({c});
}

Animation::ClipState* Animation::find(std::string_view name) {
  return const_cast<ClipState*>(std::as_const(*this).find(name));
}

const Animation::ClipState* Animation::find(std::string_view name) const {
  for (const ClipState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

Animation::ClipState* Animation::known(std::string_view name) {
  ClipState* s = find(name);
  if (!s && reported_.emplace(name).second)
    world().console().log("Animation of " + gameObject().path() + ": no clip '" + std::string(name) + "'");
  return s;
}

void Animation::start() {
  if (playAutomatically && !clip.empty()) play(clip);
}

void Animation::play(std::string_view name) {
  ClipState* s = known(name);
  if (!s) return;
  for (ClipState& other : states_) {
    if (&other == s) continue;
    // Resets everything but the name and the speed, so a value from setSpeed() outlasts the
    // switch.
    other = ClipState{other.name, 0, other.speed};
  }
  if (!s->playing) s->time = 0;
  s->playing = true;
  s->weight = s->target = 1;
  s->rate = 0;
  current_ = s->name;
}

void Animation::crossFade(std::string_view name, float fadeLength) {
  ClipState* s = known(name);
  if (!s || (current_ == s->name && s->target == 1)) return;
  // The rate is for a full change from 0 to 1: 0.5 s gives 2 a second, so a frame of 0.1 s moves a
  // weight by 0.2. Without a length, the huge rate ends the fade in the next update in which time
  // passes.
  const float rate = fadeLength > 0 ? 1 / fadeLength : 1e9f;
  for (ClipState& other : states_) {
    other.target = &other == s ? 1.0f : 0.0f;
    other.rate = rate;
  }
  // A clip called back while still fading out keeps its clock and weight.
  if (!s->playing) s->time = 0;
  s->playing = true;
  current_ = s->name;
}

void Animation::stop() {
  for (ClipState& s : states_) s = ClipState{s.name, 0, s.speed};
  current_.clear();
}

bool Animation::isPlaying(std::string_view name) const {
  const ClipState* s = find(name);
  return s && s->playing;
}

float Animation::weight(std::string_view name) const {
  const ClipState* s = find(name);
  return s ? s->weight : 0;
}

float Animation::time(std::string_view name) const {
  const ClipState* s = find(name);
  return s ? s->time : 0;
}

float Animation::speed(std::string_view name) const {
  const ClipState* s = find(name);
  return s ? s->speed : 1;
}

void Animation::setSpeed(std::string_view name, float speed) {
  if (ClipState* s = known(name)) s->speed = speed;
}

void Animation::lateUpdate() {
  const float dt = float(world().time().deltaTime);
  for (ClipState& s : states_) {
    if (!s.playing) continue;
    s.time += dt * s.speed;
    const float step = s.rate * dt;
    s.weight = s.weight < s.target ? std::min(s.weight + step, s.target) : std::max(s.weight - step, s.target);
    // The clamp above lands exactly on the target, so comparing with 0 works. A clip about to fade
    // in also has weight 0, but its target of 1 keeps it playing.
    if (s.weight == 0 && s.target == 0) s.playing = false;
  }
}

}  // namespace gh
