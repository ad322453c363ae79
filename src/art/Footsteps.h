// Footsteps in step with a figure's walk: each time a foot comes down in the walk or run cycle
// of the figure's pose, the object's audio source plays the footstep, louder and a little higher
// at a run. A figure standing, jumping or paused makes none.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class Footsteps : public Component {
 public:
  Ref<GameObject> figure;  // the object posed by FigurePose
  std::string clip = "footstep";
  float walkVolume = 0.55f;
  float runVolume = 0.9f;

  static void describe(ComponentRegistry& registry);

 protected:
  void update() override;

 private:
  float lastPhase_ = -1;
};

}  // namespace gh
