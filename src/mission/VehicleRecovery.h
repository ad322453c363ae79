// Getting a stuck, pinned or flipped vehicle going again: the button "Recover" (R, a gamepad's
// D-pad down, the RESET button) dips the screen to black and, while it is dark, puts the vehicle
// back on its wheels, standing still, at the last gate it passed (if it has passed none yet, where
// the player first took the wheel), facing the way the guide arrow shows from there: along the
// streets towards the next gate or stop, which after a pick-up may be back the way it came.
//
// The gate passed is the route gate's place before its last move, or where it stood when it went
// out at a route's end: the route moves its one gate on to the next marker at each pass. A recovery waits for the game, and is refused while the
// vehicle is not being driven (on foot, in a hand-off, in a cutscene) or the game is paused.
//
// A vehicle that cannot get out by itself is recovered without the button, with a line on the
// screen that says so: one lying on its side or roof for flippedAfter seconds, or one whose
// pedals have been pressed for stuckAfter seconds while it got no farther than stuckDistance
// from where it was (wedged, or on something it cannot drive off). Time at a stop, where the
// mission holds the vehicle with its drag, does not count.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;
class Input;
class FieldFaults;

class VehicleRecovery : public Component {
 public:
  Ref<GameObject> routeGate;  // the route's one gate
  Ref<GameObject> fade;       // the screen fade's animation controller ("FadeOut")
  Ref<GameObject> drivingControls;  // recovered by itself only while these show (empty: always)
  float darkAfter = 0.5f;     // seconds until the fade is dark
  float lift = 0.6f;          // metres above the gate's foot that the vehicle is set down
  float flippedAfter = 2.5f;  // seconds
  float stuckAfter = 6;       // seconds of pedal
  float stuckDistance = 2;    // metres

  bool recovering() const { return due_.has_value(); }

  // The fade has the trigger this fires on it.
  void checkTriggers(FieldFaults& faults) const;

  static void describe(ComponentRegistry& registry);

 protected:
  void update() override;

 private:
  struct Pose {
    Vec3 position;
    float yaw;
  };
  void watchTheRoute();
  bool cannotGetOut(const Input& input, double dt);
  void startRecovery(const char* why);
  void putBackOnTheRoad();
  float yawOnTheWay(Vec3 at, float otherwise) const;

  std::optional<Pose> gateSeen_;    // where the gate stands now
  std::optional<Pose> lastPassed_;  // where it stood before its last move
  std::optional<Pose> start_;       // where the player first took the wheel
  std::optional<double> due_;       // seconds of the fade left before the vehicle is placed
  double flipped_ = 0;              // seconds on its side or roof
  double pushing_ = 0;              // seconds of pedal since it was last at pushedFrom_
  Vec3 pushedFrom_{0};
};

}  // namespace gh
