// A branch of a canvas that comes in over a moment each time it is shown: its canvas group fades
// from clear to whole over `seconds` of the clock that never stops, and lets nothing be pressed
// until it is whole. A tap, a click or a key meant for what was on the screen before (a second
// tap on the splash, the handbrake's Space as a mission ends) is then not a press on a button
// that has just appeared under it. Keys go through the focus navigation, which presses only on a
// key going down: one held while the branch came in must be let go and pressed again.
#pragma once

#include "engine/core/Component.h"

namespace gh {

class SettleIn : public Component {
 public:
  static constexpr double kSettle = 0.5;

  double seconds = kSettle;  // unscaled

  // It works through a canvas group on its own object.
  void checkFields(FieldFaults& faults) const;

 protected:
  void onEnable() override;
  void update() override;

 private:
  void settle();
  double shownAt_ = 0;
};

}  // namespace gh
