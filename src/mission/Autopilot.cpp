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
#include "mission/SuccessSummary.h"
#include "mission/WayAhead.h"
#include "engine/scene/SceneRefs.h"
#include "engine/ads/AdStage.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "progress/ProgressKeys.h"

namespace gh {


namespace {

// Along the streets it aims as far ahead on the way as the guide arrow does, and finds the way
// again this often.
constexpr double kReplanRoadEvery = 0.25;
// A person takes a moment to read a panel before pressing its button.
constexpr double kReadingTime = 0.5;

float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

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
                     std::unique_ptr<AutopilotHands> hands, Sight sight)
    : world_(world),
      hands_(hands ? std::move(hands) : std::make_unique<StickHands>(input)),
      out_(out),
      timeLimit_(timeLimit),
      sight_(sight) {}

Autopilot::~Autopilot() = default;

void Autopilot::say(const std::string& what) {
  out_ << what << " at " << at(world_.time().unscaledTime) << " s\n";
  out_.flush();
  world_.traceEvent("autopilot", {}, what);
}

void Autopilot::tellTime(const SuccessSummary::Run& run) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", run.seconds);
  const std::string medal = medalName(run.medal);
  out_ << "mission time " << seconds << " s, " << (medal.empty() ? "no" : medal) << " medal"
       << (run.record.newBest ? ", new best" : "") << "\n";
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
  if (activeInHierarchy(gm->SuccessPanel)) {
    // The panel's summary times the run in the frame it opens; the time is told with the verdict.
    const auto* summary = gm->getComponent<SuccessSummary>();
    if (summary && !summary->run()) return;
    if (summary) tellTime(*summary->run());
    return end(0, "success");
  }
  if (activeInHierarchy(gm->FailPanel)) return end(1, "fail");
  if (world_.time().unscaledTime + 1e-9 >= timeLimit_) {
    if (!lastTargetPath_.empty()) say("still on the way to " + lastTargetPath_);
    return end(1, "fail (time limit)");
  }

  watchMilestones(*gm);
  if (closeInstructionPanel(*gm)) return;
  if (sight_ == Sight::Screen) return followScreen(*gm);

  if (walkOnFoot(*gm)) return;
  GameObject* car = gm->vehicle();
  GameObject* goal = target(*gm);
  if (!activeInHierarchy(car) || !activeInHierarchy(gm->vehicleCam) || !goal) {
    hands_->letGo();
    return;
  }
  heading(goal);
  drive(*car, wayAhead(*gm, *car, *goal), flatDistance(car->transform().position(), goal->transform().position()));
}

// A point a little way ahead along the streets to the goal: the autopilot follows the route round
// its corners as the route line shows it. The way is found again every few frames.
Vec3 Autopilot::wayAhead(GameManager& gm, const GameObject& car, const GameObject& goal) {
  const Vec3 from = car.transform().position(), to = goal.transform().position();
  const double now = world_.time().unscaledTime;
  if (road_.goal != &goal || glm::distance(road_.to, to) > 0.5f || now - road_.plannedAt >= kReplanRoadEvery)
    road_ = {&goal, to, wayBetween(gm, from, to, true, world_), now};
  return pointAhead(road_.points, from, kLookAheadDriving);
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

// It drives the way a player follows the guide arrow (the same rule for the pedals, the wheel and
// the walls), the arrow being its own knowledge of the route.
void Autopilot::drive(GameObject& car, Vec3 target, float distance) {
  const Transform& t = car.transform();
  Vec3 local = t.inverseTransformDirection(target - t.position());
  local.y = 0;
  const float off = std::atan2(local.x, local.z) * 180.0f / 3.14159265f;  // degrees, + to the right
  driveByArrow(car, off, distance);
}

// --------------------------------------------------------------------------------------------

std::string prepareMissionLevel(PrefsStore& store, const PlayOptions& play) {
  store.batch([&] {
    store.set(keys::Level, play.playLevel);
    if (play.vehicle) store.set(keys::ActivePlayer, *play.vehicle);
  });
  return "MainScene";
}

std::unique_ptr<AppPlayer> makeAutopilot(World& world, Input& input, const Options& run, const PlayOptions& play) {
  return std::make_unique<Autopilot>(world, input, std::cout, run.seconds.value_or(Autopilot::kTimeLimit), nullptr,
                                     play.autoplayByScreen ? Autopilot::Sight::Screen : Autopilot::Sight::Route);
}

}  // namespace gh
