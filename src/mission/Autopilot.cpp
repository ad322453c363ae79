#include "mission/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "mission/CutSceneMan.h"
#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "mission/NextGoal.h"
#include "mission/PlayerScipt.h"
#include "mission/SceneRefs.h"
#include "engine/ads/AdStage.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "progress/ProgressKeys.h"

namespace gh {

using namespace mission;

namespace {

// How the autopilot drives: brisk on the straight, slower into a gate where the next one may lie
// round a corner, slowest while it still has to turn a lot.
constexpr float kCruise = 13;      // m/s
constexpr float kIntoGate = 8;     // m/s within kNear of the target
constexpr float kTurning = 5;      // m/s while the target is more than kSharp degrees off
constexpr float kNear = 22;        // m
constexpr float kSharp = 40;       // degrees
constexpr float kFullLock = 25;    // degrees off the target that take full steering
// A person takes a moment to read a panel before pressing its button.
constexpr double kReadingTime = 0.5;

std::string at(double t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", t);
  return text;
}

Button* buttonCalling(GameObject* root, const std::string& operation) {
  if (!root) return nullptr;
  for (Button* b : root->getComponentsInChildren<Button>())
    if (b->operation == operation) return b;
  return nullptr;
}

}  // namespace

Autopilot::Autopilot(World& world, Input& input, std::ostream& out, double timeLimit,
                     std::unique_ptr<AutopilotHands> hands)
    : world_(world),
      hands_(hands ? std::move(hands) : std::make_unique<StickHands>(input)),
      out_(out),
      timeLimit_(timeLimit) {}

Autopilot::~Autopilot() = default;

void Autopilot::say(const std::string& what) {
  out_ << what << " at " << at(world_.time().unscaledTime) << " s\n";
  out_.flush();
  world_.traceEvent("autopilot", {}, what);
}

void Autopilot::end(int status, const std::string& what) {
  say(what);
  status_ = status;
  hands_->letGo();
}

void Autopilot::step() {
  if (status_) return;
  // A full-screen advertisement first: it goes with its own close button, as a player's tap.
  if (AdStage::pressClose(world_)) return;
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->manager) {
    if (world_.time().unscaledTime > 5) end(1, "fail (no mission scene)");
    return;
  }
  if (!started_) {
    started_ = true;
    say("level " + std::to_string(gm->lvl) + " with vehicle " + std::to_string(gm->Currentcar) + " started");
  }
  if (activeInHierarchy(gm->SuccessPanel)) return end(0, "success");
  if (activeInHierarchy(gm->FailPanel)) return end(1, "fail");
  if (world_.time().unscaledTime + 1e-9 >= timeLimit_) {
    if (!lastTargetPath_.empty()) say("still on the way to " + lastTargetPath_);
    return end(1, "fail (time limit)");
  }

  watchMilestones(*gm);
  if (closeInstructionPanel(*gm)) return;

  if (walkOnFoot(*gm)) return;
  GameObject* car = gm->vehicle();
  GameObject* goal = target(*gm);
  if (!activeInHierarchy(car) || !activeInHierarchy(gm->vehicleCam) || !goal) {
    hands_->letGo();
    return;
  }
  heading(goal);
  drive(*car, goal->transform().position());
}

void Autopilot::heading(GameObject* goal) {
  if (goal == lastTarget_) return;
  world_.traceEvent("autopilot", goal->path(), "heading for");
  lastTarget_ = goal;
  lastTargetPath_ = goal->path();
}

// --------------------------------------------------------------------------------------------
// Seeing how the mission goes

void Autopilot::watchMilestones(GameManager& gm) {
  Manager& m = *gm.manager;
  if (const CutSceneMan* director = m.director(); director && director->animCount > 1 && !crashSeen_) {
    crashSeen_ = true;
    say("crash");
  }
  // Reaching the on-foot destination takes it away.
  GameObject* footGoal = at(gm.destinations, gm.lvl - 1);
  if (footGoalShown_ && !activeInHierarchy(footGoal)) say("arrived on foot");
  footGoalShown_ = onFoot_ && lastTarget_ == footGoal && activeInHierarchy(footGoal);

  GameObject* gate = m.checkPoint.get();
  const bool gateActive = activeInHierarchy(gate);
  bool passed = false;
  if (gateActive) {
    const Vec3 p = gate->transform().position();
    passed = lastGate_ && gateWasActive_ && glm::distance(*lastGate_, p) > 0.01f;
    if (passed) say("gate " + std::to_string(++gates_));
    lastGate_ = p;
  }
  // A stop the route shows: at a route's end the gate stays where it is for a second, so the
  // pass is seen by the stop appearing instead.
  GameObject* stop = target(gm);
  if (stop && stop != gate && lastTarget_ == gate && gateWasActive_) {
    if (!passed) say("gate " + std::to_string(++gates_));
    say(stop->name() + " shown");
  }
  gateWasActive_ = gateActive;

  GameObject* car = gm.vehicle();
  PlayerScipt* script = car ? car->getComponent<PlayerScipt>() : nullptr;
  if (script && script->successCount > arrivals_ + 1) {
    arrivals_ = script->successCount - 1;
    handOffDue_ = true;
    say("arrived at the destination");
  }
  if (handOffDue_ && car && !car->activeSelf()) {
    handOffDue_ = false;
    say("hand-off");
  }
}

// The level's instruction panel stops the clock; read it, then press its button.
bool Autopilot::closeInstructionPanel(GameManager& gm) {
  Manager& m = *gm.manager;
  GameObject* panel = at(m.instructionPanels, m.openLevel);
  if (!activeInHierarchy(panel)) {
    panelSeenAt_ = -1;
    return false;
  }
  hands_->letGo();
  const double now = world_.time().unscaledTime;
  if (panelSeenAt_ < 0) {
    panelSeenAt_ = now;
    say("instruction panel");
    return true;
  }
  if (now - panelSeenAt_ < kReadingTime) return true;
  Button* ok = buttonCalling(panel, "closeInstructionPanel");
  if (ok && hands_->press(*ok)) {
    world_.traceEvent("autopilot", ok->gameObject().path(), "pressed");
    say("instruction panel closed");
  }
  return true;
}

GameObject* Autopilot::target(GameManager& gm) const { return nextGoal(gm); }

// --------------------------------------------------------------------------------------------
// Driving

void Autopilot::drive(GameObject& car, Vec3 target) {
  const Transform& t = car.transform();
  Vec3 local = t.inverseTransformDirection(target - t.position());
  local.y = 0;
  const float distance = glm::length(local);
  const float off = std::atan2(local.x, local.z) * 180.0f / 3.14159265f;  // degrees, + to the right

  float speed = 0;
  if (const auto* body = car.getComponent<RigidBody>()) speed = glm::dot(body->velocity(), t.forward());
  float wanted = kCruise;
  if (distance < kNear) wanted = kIntoGate;
  if (std::abs(off) > kSharp) wanted = kTurning;

  hands_->move(std::clamp(off / kFullLock, -1.0f, 1.0f), std::clamp((wanted - speed) / 3.0f, -1.0f, 1.0f));
}

// --------------------------------------------------------------------------------------------

std::string prepareMissionLevel(PrefsStore& store, const Options& options) {
  store.batch([&] {
    store.set(keys::Level, options.playLevel);
    if (options.vehicle) store.set(keys::ActivePlayer, *options.vehicle);
  });
  return "MainScene";
}

std::unique_ptr<AppPlayer> makeAutopilot(World& world, Input& input, const Options& options) {
  return std::make_unique<Autopilot>(world, input, std::cout, options.seconds.value_or(Autopilot::kTimeLimit));
}

}  // namespace gh
