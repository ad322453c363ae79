// A prop that leaves with the stop it belongs to: the drowning child is out in the lake until
// the ambulance has picked it up. `stop` names an object beside the prop or beside one of its
// parents (the level's stop). Once the stop has been shown (active) and then taken away
// (inactive or destroyed), the prop's own object is switched off for good. A stop that waits
// switched off before it is shown leaves the prop where it is.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class GameObject;

class LeavesWith : public Component {
 public:
  std::string stop;

 protected:
  void start() override;
  void update() override;

 private:
  Ref<GameObject> stop_;
  bool shown_ = false;
};

}  // namespace gh
