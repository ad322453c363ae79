// How long the program took to come up, for the start-up benchmarks: a launcher that sets
// GOLDEN_HOUR_LAUNCHED_NS to the wall-clock time (nanoseconds since 1970) just before it starts
// the program gets one line on standard error at each first: the first simulated frame, the
// first frame drawn. Without the variable nothing is said.
#pragma once

#include <optional>

namespace gh {

class LaunchClock {
 public:
  LaunchClock();
  // "started: first simulated frame 12.3 ms after launch", once per what.
  void firstFrame();
  void firstDrawn();

 private:
  void say(const char* what);
  std::optional<long long> launchedNs_;
  bool framed_ = false;
  bool drawn_ = false;
};

}  // namespace gh
