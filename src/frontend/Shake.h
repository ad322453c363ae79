// Shakes a user-interface element from side to side for a moment, as a "no": a locked level's
// button when it is tapped. The element keeps its place in the layout; only its offset swings,
// dying away, in unscaled time.
#pragma once

#include "engine/core/Component.h"

namespace gh {

class ComponentRegistry;

class Shake : public Component {
 public:
  float amplitude = 14;   // reference units at the start
  float seconds = 0.45f;
  float swings = 4;       // full swings in that time

  void Play();
  bool shaking() const { return startedAt_ >= 0; }

  static void describe(ComponentRegistry& registry);

 protected:
  void lateUpdate() override;
  void onDisable() override;

 private:
  void setOffset(float x);
  double startedAt_ = -1;
  float home_ = 0;  // the anchored position's x at rest
};

}  // namespace gh
