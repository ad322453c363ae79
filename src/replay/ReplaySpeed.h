// How fast a replay watched in a window plays: a quarter, half, normal, twice or four times the
// speed it was recorded at, or paused. The game always runs its fixed frames, whole and in order;
// the speed only says how many of them run before each picture: one every fourth picture at a
// quarter speed, four a picture at four times, none while paused.
#pragma once

#include <array>
#include <string>

namespace gh {

class ReplaySpeed {
 public:
  static constexpr std::array<double, 5> kSpeeds{0.25, 0.5, 1, 2, 4};

  void slower();
  void faster();
  void togglePause() { paused_ = !paused_; }

  bool paused() const { return paused_; }
  double speed() const { return kSpeeds[index_]; }
  // "0.25x", "1x", "4x".
  std::string label() const;

  // The frames to run before the next picture; over many pictures they add up to the speed.
  int framesBeforePicture();

 private:
  size_t index_ = 2;
  bool paused_ = false;
  double owed_ = 0;  // the part of a frame the pictures so far have earned and not run
};

}  // namespace gh
