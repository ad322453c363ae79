// Makes a marker breathe: its object's scale swells and its meshes glow brighter and dimmer in a
// steady rhythm, so a route gate or a destination pad catches the eye from down the street.
// Runs on unscaled time: a gate keeps pulsing behind a paused game's panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

class Pulse : public Component {
 public:
  float period = 1.2f;    // seconds per beat
  float swell = 0.05f;    // scale grows by up to this fraction
  float glowLow = 0.45f;  // emissive of the meshes below, at the low and high of a beat
  float glowHigh = 1.0f;

  // The phase of a beat, 0..1 (0 at the low), for a time in seconds.
  float beat(double seconds) const;

 protected:
  void awake() override;
  void update() override;

 private:
  Vec3 restScale_{1};
};

}  // namespace gh
