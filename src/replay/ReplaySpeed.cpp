/*
 * Steps through a fixed list of speeds, stopping at either end.
 */
#include "replay/ReplaySpeed.h"

#include <cmath>
#include <cstdio>

namespace gh {

void ReplaySpeed::slower() {
  if (index_ > 0) --index_;
}

void ReplaySpeed::faster() {
  if (index_ + 1 < kSpeeds.size()) ++index_;
}

std::string ReplaySpeed::label() const {
  char text[16];
  std::snprintf(text, sizeof text, "%gx", speed());
  return text;
}

int ReplaySpeed::framesBeforePicture() {
  if (paused_) return 0;
  owed_ += speed();
  // At 0.25 the debt reaches 1.0 on the fourth picture, which returns 1.
  const double whole = std::floor(owed_ + 1e-9);
  owed_ -= whole;
  return int(whole);
}

}  // namespace gh
