/*
 * Prints how long after launch the first frame was simulated and drawn. Both calls may be made
 * every frame, as only the first of each can print.
 */
#include "engine/app/LaunchClock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace gh {

LaunchClock::LaunchClock() {
  if (const char* at = std::getenv("GOLDEN_HOUR_LAUNCHED_NS")) launchedNs_ = std::atoll(at);
}

void LaunchClock::firstFrame() {
  if (!framed_) say("first simulated frame");
  framed_ = true;
}

void LaunchClock::firstDrawn() {
  if (!drawn_) say("first frame drawn");
  drawn_ = true;
}

void LaunchClock::say(const char* what) {
  if (!launchedNs_) return;
  timespec now{};
  // The launcher's time counts from 1970, so only the real-time clock can be subtracted from it.
  clock_gettime(CLOCK_REALTIME, &now);
  const long long ns = (long long)now.tv_sec * 1000000000LL + now.tv_nsec - *launchedNs_;
  std::fprintf(stderr, "started: %s %.1f ms after launch\n", what, double(ns) * 1e-6);
}

}  // namespace gh
