// The clocks of a frame. Scaled time stands still while the time scale is 0; unscaled time never
// does. Physics steps in fixed steps of scaled time.
#pragma once

#include <cstdint>

namespace gh {

struct Time {
  double timeScale = 1;
  double deltaTime = 0;          // scaled seconds of this frame
  double unscaledDeltaTime = 0;  // real (or simulated) seconds of this frame
  double time = 0;               // scaled seconds since start
  double unscaledTime = 0;       // unscaled seconds since start
  double fixedDeltaTime = 1.0 / 60.0;
  uint64_t frameCount = 0;
  double fixedAccumulator = 0;
};

}  // namespace gh
