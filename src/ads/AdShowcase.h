// The advertising showcase scene's helper: it asks the ad manager for one placement by name a
// set time after the scene starts (so that a headless run or a screenshot catches an
// advertisement without a hand on the controls), and offers the reward video to a button the
// way the showroom does, saying on the console how it went.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gh {

class ComponentRegistry;
class FieldFaults;

class AdShowcase : public Component {
 public:
  // An operation of the ad manager, "RewardVideo", or "Close" (the full-screen advertisement's
  // close button); empty: none.
  std::string placement;
  float after = 3;        // unscaled seconds after the scene starts

  void RewardVideo();
  void checkFields(FieldFaults& faults) const;

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;

 private:
  double due_ = 0;
  bool asked_ = false;
};

}  // namespace gh
