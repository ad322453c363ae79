#include "engine/ui/SettleIn.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace gh {

// Deaf from the moment it is shown, before any press of that frame or the next can reach it.
void SettleIn::onEnable() {
  shownAt_ = world().time().unscaledTime;
  settle();
}

void SettleIn::checkFields(FieldFaults& faults) const {
  if (!getComponent<CanvasGroup>()) faults.fault("seconds", "no CanvasGroup on " + gameObject().path() + " to fade in");
}

void SettleIn::update() { settle(); }

void SettleIn::settle() {
  CanvasGroup* group = getComponent<CanvasGroup>();
  if (!group) return;
  const double in = seconds > 0 ? (world().time().unscaledTime - shownAt_) / seconds : 1;
  group->alpha = float(std::clamp(in, 0.0, 1.0));
  group->interactable = in >= 1;
}

}  // namespace gh
