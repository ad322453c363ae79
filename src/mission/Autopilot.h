// The autopilot: plays a mission the way a person would, through the named input and button
// presses only. It closes the instruction panels, walks to the vehicle when a level starts on
// foot (or, in level 1, to the hospital's door), finding its way over the navigation mesh, drives
// through each gate it can see to the next, then to the stop the route shows, and waits for the
// end: the success panel (exit status 0), the fail panel or the time limit (1). It prints one
// line per milestone with the simulated time ("crash", "on foot", "arrived on foot", "gate N",
// ...), the last being "success at T s" or "fail (why) at T s", and writes each step to the trace.
//
// It runs beside the frame loop (golden-hour --play-level N --autoplay), and tests and
// benchmarks drive it the same way: step() before each frame, until finished().
//
// By the screen alone (--autoplay hud) it knows nothing of the route: it steers by what a player
// sees, the guide arrow at the top of the screen and the distance readout, with a simple rule for
// walls (back off turning the other way; after a while stuck, the RESET control). It proves that
// the screen tells a player enough to finish every level.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "launch/PlayOptions.h"
#include "mission/AutopilotHands.h"
#include "mission/SuccessSummary.h"
#include "engine/app/App.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace gh {

class GameObject;
class GameManager;
class PrefsStore;
class World;

class Autopilot : public AppPlayer {
 public:
  // Simulated seconds after which a mission that has not ended counts as failed.
  static constexpr double kTimeLimit = 300;

  // How it finds its way: knowing the mission's next goal, or by the screen alone.
  enum class Sight { Route, Screen };

  // Without hands of its own choosing it plays with StickHands.
  Autopilot(World& world, Input& input, std::ostream& out, double timeLimit = kTimeLimit,
            std::unique_ptr<AutopilotHands> hands = nullptr, Sight sight = Sight::Route);
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // Looks at the world and sets the input for the next frame.
  void step();
  // The exit status once the mission has ended: 0 succeeded, 1 failed.
  std::optional<int> finished() const { return status_; }

  void beforeFrame() override { step(); }
  std::optional<int> exitStatus() const override { return status_; }

 private:
  void watchMilestones(GameManager& gm);
  bool closeInstructionPanel(GameManager& gm);
  bool walkOnFoot(GameManager& gm);
  std::optional<Vec3> nextStep(const GameObject& walker, GameObject& goal);
  bool stuck(const GameObject& walker, const GameObject& goal);
  void heading(GameObject* goal);
  GameObject* target(GameManager& gm) const;
  Vec3 wayAhead(GameManager& gm, const GameObject& car, const GameObject& goal);
  void drive(GameObject& car, Vec3 target, float distance);
  void followScreen(GameManager& gm);
  void walkByArrow(const GameObject& walker, float arrow);
  void driveByArrow(GameObject& car, float arrow, std::optional<float> distance);
  bool standingStill(Vec3 here, float within, double seconds);
  void say(const std::string& what);
  void tellTime(const SuccessSummary::Run& run);
  void end(int status, const std::string& what);

  World& world_;
  std::unique_ptr<AutopilotHands> hands_;
  std::ostream& out_;
  double timeLimit_;
  std::optional<int> status_;

  // What has been seen so far, so that each milestone is told once.
  bool started_ = false;
  double panelSeenAt_ = -1;
  int gates_ = 0;
  std::optional<Vec3> lastGate_;
  bool gateWasActive_ = false;
  GameObject* lastTarget_ = nullptr;
  std::string lastTargetPath_;  // kept apart: the target may be gone by the time it is told
  int arrivals_ = 0;        // destinations reached
  bool handOffDue_ = false;  // an arrival whose hand-off has not begun
  bool onFoot_ = false;
  bool crashSeen_ = false;
  bool footGoalShown_ = false;  // the level's on-foot destination, while the walker heads there

  // The way on foot: the corners the navigation mesh gives, and the one walked to next.
  struct FootWay {
    const GameObject* goal = nullptr;
    std::vector<Vec3> corners;
    size_t next = 0;
    double plannedAt = -1;
  } way_;
  Vec3 standingAt_{0, 0, 0};
  double standingSince_ = -1;
  // The way along the streets to the goal driven to.
  struct RoadWay {
    const GameObject* goal = nullptr;
    Vec3 to{0};
    std::vector<Vec3> points;
    double plannedAt = -1;
  } road_;

  // By the screen: the wall rule's state.
  Sight sight_ = Sight::Route;
  double backingUntil_ = -1;  // backing off a wall until then
  float backingSteer_ = 0;
  int backings_ = 0;          // since the last real progress
  double sideStepUntil_ = -1;
  float sideStep_ = 1;
};

// For --play-level: the store as the level map leaves it ("Level", and "ActivePlayer" when a
// vehicle is named), and the mission scene to start in.
std::string prepareMissionLevel(PrefsStore& store, const PlayOptions& play);
// For --autoplay: an autopilot printing to standard output (--seconds is its time limit).
std::unique_ptr<AppPlayer> makeAutopilot(World& world, Input& input, const Options& run, const PlayOptions& play);

}  // namespace gh
