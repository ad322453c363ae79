// One load of a local advertising service: it takes its time, then has filled or not.
#pragma once

namespace gh {

class AdLoad {
 public:
  // Starts a load at `now` that is over `seconds` later and then fills if `fills`.
  void start(double now, double seconds, bool fills) {
    started_ = true;
    readyAt_ = now + seconds;
    fills_ = fills;
  }
  void clear() { started_ = false; }
  bool started() const { return started_; }
  bool filled(double now) const { return started_ && fills_ && now >= readyAt_; }
  bool failed(double now) const { return started_ && !fills_ && now >= readyAt_; }

 private:
  bool started_ = false;
  bool fills_ = false;
  double readyAt_ = 0;
};

}  // namespace gh
