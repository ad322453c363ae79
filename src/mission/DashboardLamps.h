// The driving controls' lamps: the CRUISE and SIREN buttons lit while cruise control or the siren
// is on, and the speed in km/h. A player steering with one finger on cruise control, or one who
// tapped a button without looking, sees at once what the ambulance is doing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class DashboardLamps : public Component {
 public:
  Ref<GameObject> cruise;  // the CRUISE button: its Image is lit while cruise control is on
  Ref<GameObject> siren;   // the SIREN button, lit while the siren is on
  Ref<GameObject> speed;   // a Text that shows the speed
  Vec4 cruiseLit{0.12f, 0.55f, 0.25f, 0.9f};
  Vec4 sirenLit{0.12f, 0.35f, 0.8f, 0.9f};

  static void describe(ComponentRegistry& registry);

 protected:
  void update() override;

 private:
  void light(const Ref<GameObject>& button, bool on, Vec4 lit, Vec4& unlit, bool& known);
  Vec4 cruiseUnlit_{0}, sirenUnlit_{0};
  bool cruiseKnown_ = false, sirenKnown_ = false;
};

}  // namespace gh
