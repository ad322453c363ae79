// Lights a HUD button while the switch it works is on in the vehicle being driven: the cruise
// control, which has no other sign but the vehicle rolling on, and the siren. A player tapping
// CRUISE sees at once whether it took.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

class ComponentRegistry;
class FieldFaults;

class SwitchLight : public Component {
 public:
  std::string what = "cruise";          // cruise or siren
  Vec4 litColor{0.18f, 0.62f, 0.31f, 0.95f};

  static void describe(ComponentRegistry& registry);
  void checkFields(FieldFaults& faults) const;

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  bool switchedOn() const;
  Vec4 offColor_{0};
};

}  // namespace gh
