// The moment a vehicle is bought in the showroom: the unlock sound, its turntable lighting up
// gold and fading, the vehicle turning once round faster than the turntable, and "Unlocked!"
// over it, all in a second and a half of unscaled time. Nothing waits for it: the player can
// browse on or press Play at once.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class UnlockMoment : public Component {
 public:
  static constexpr double kSeconds = 1.5;

  Ref<GameObject> title;  // "Unlocked!", shown for the moment
  std::string clip = "unlock";
  Vec4 glow{1, 0.8f, 0.3f, 1};  // the turntable's colour at the height of the moment

  // Starts the moment for the model standing on its stand (the stand's "Turntable" lights up).
  void play(GameObject& model);
  bool playing() const { return startedAt_ >= 0; }

  static void describe(ComponentRegistry& registry);

 protected:
  void lateUpdate() override;

 private:
  void end();
  std::weak_ptr<GameObject> model_;
  std::weak_ptr<GameObject> turntable_;
  Vec4 restColour_{1};
  double startedAt_ = -1;
  float turned_ = 0;  // degrees added so far
};

}  // namespace gh
