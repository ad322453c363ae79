/*
 * Plays the game through its own screens, pressing buttons by their paths, and ends with a status.
 * beforeFrame picks a step by the active scene's name; a step that cannot act yet returns and is
 * tried again on a later frame. In a mission an Autopilot does the playing, and onMission reports
 * its result and moves on. Once end has set the status, beforeFrame does nothing more.
 */
#include "frontend/CareerRun.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "mission/Autopilot.h"
#include "mission/GameManager.h"
#include "mission/SuccessSummary.h"
#include "engine/scene/SceneRefs.h"
#include "engine/ads/AdStage.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "progress/ProgressKeys.h"

namespace gh {

namespace {

std::string seconds(double t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", t);
  return text;
}

bool activeAt(World& world, const std::string& path) {
  const GameObject* o = world.activeScene().findPath(path);
  return o && o->activeInHierarchy();
}

// The world must have its PrefsStore service before the run starts.
PrefsStore& store(World& world) { return *world.service<PrefsStore>(); }

// ", time 0:34.0, Silver medal" as the success panel timed the mission.
std::string timeAndMedal(const GameManager& gm) {
  const auto* summary = gm.getComponent<SuccessSummary>();
  // Without a timed run the success line simply ends after the coins.
  if (!summary || !summary->run()) return {};
  const std::string medal = medalName(summary->run()->medal);
  return ", time " + clockText(summary->run()->seconds) + ", " + (medal.empty() ? "no" : medal) + " medal";
}

}  // namespace

CareerRun::CareerRun(World& world, Input& input, std::ostream& out, Plan plan)
    : world_(world), input_(input), out_(out), plan_(plan) {}

CareerRun::~CareerRun() = default;

void CareerRun::say(const std::string& line) {
  out_ << line << '\n';
  // Flushed line by line, so the log is complete up to the last step even if the process stops
  // abruptly.
  out_.flush();
  world_.traceEvent("career", {}, line);
}

void CareerRun::end(int status, const std::string& why) {
  // An empty reason is for an ending whose outcome has already been said, as in free play; the
  // store line comes out either way.
  if (!why.empty()) say(why);
  say("store TotalMoney " + std::to_string(store(world_).get(keys::TotalMoney)) + " SavedLevel " +
      std::to_string(store(world_).get(keys::SavedLevel)));
  pilot_.reset();
  status_ = status;
}

bool CareerRun::press(const std::string& path) {
  // False here means "not yet": callers ask again each frame until the reading time since the last
  // scene change or press is over.
  if (world_.time().unscaledTime - sceneSince_ < kReadingTime) return false;
  // A press that fails leaves the clock alone, so the next frame may try at once.
  if (!Button::pressAt(world_, path)) return false;
  world_.traceEvent("career", path, "pressed");
  // The next screen gets its own moment of reading.
  sceneSince_ = world_.time().unscaledTime;
  return true;
}

void CareerRun::beforeFrame() {
  if (status_) return;
  const double now = world_.time().unscaledTime;
  // Tested before any scene's step, so a screen that never moves on cannot hold the run past its
  // limit.
  if (now >= plan_.timeLimit) return end(1, "stopped: the time limit of " + seconds(plan_.timeLimit) + " s");
  // An advertisement over the screen goes first, with its own close button, as a player's tap.
  if (AdStage::pressClose(world_)) return;
  const std::string& scene = world_.activeScene().name();
  if (scene != scene_) {
    scene_ = scene;
    sceneSince_ = now;
    // The next mission's controller may be made where the last one was, so it is not known by
    // its address alone: leaving a scene forgets it.
    mission_ = nullptr;
  }
  // In a scene with another name, such as "Loading", no step is taken and the run waits.
  if (scene == "Splash" || scene == "MainMenu") return onMenu();
  if (scene == "LevelSelector") return onLevelMap();
  if (scene == "Inapp") return onShowroom();
  if (scene == "MainScene") return onMission();
}

// The splash runs its course; the menu's play button comes a moment after the menu.
void CareerRun::onMenu() {
  if (plan_.freePlay) {
    if (activeAt(world_, "MainCanvas")) press("MainCanvas/Panel/FreePlay");
  } else if (activeAt(world_, "MainCanvas/Panel/Play")) {
    press("MainCanvas/Panel/Play");
  }
}

void CareerRun::onLevelMap() {
  const PrefsStore& s = store(world_);
  // 0 means no level has been picked yet. SavedLevel 3 in a longer career starts at level 4; a
  // finished career starts over at 1.
  if (nextLevel_ == 0) nextLevel_ = s.get(keys::SavedLevel) >= keys::kLevelCount ? 1 : s.get(keys::SavedLevel) + 1;
  // A plan of 0 levels sets no limit of its own, so the run goes on to the last level.
  if (nextLevel_ > keys::kLevelCount || (plan_.levels > 0 && played_ >= plan_.levels)) return end(0, "career done");
  press("MapCanvas/Levels/Level" + std::to_string(nextLevel_));
}

void CareerRun::onShowroom() {
  const std::string shop = "ShopCanvas/";
  const PrefsStore& s = store(world_);
  if (activeAt(world_, "Popups/WatchVideoPopup"))
    return end(1, "vehicle " + std::to_string(plan_.vehicle) + " costs more than the " +
                      std::to_string(s.get(keys::TotalMoney)) + " coins saved: it cannot be afforded");
  // Browse to the vehicle, one press at a time, then unlock it if need be and play.
  const GameObject* models = world_.activeScene().findPath("Showroom/Stand" + std::to_string(plan_.vehicle + 1));
  // Vehicles count from 0 and stands from 1: vehicle 2 is on Stand3.
  if (!models) return end(1, "the showroom has no vehicle " + std::to_string(plan_.vehicle));
  bool onDisplay = false;
  // The turntable and the camera point are not vehicles, so only another active child shows that
  // the wanted one is on display.
  for (const auto& child : models->children())
    if (child->activeInHierarchy() && child->name() != "Turntable" && child->name() != "CameraPoint") onDisplay = true;
  if (!onDisplay) {
    press(shop + "Next");
    return;
  }
  if (activeAt(world_, shop + "Panel/Unlock")) {
    // Said only when the press lands, since this step runs every frame. If the popup tested above
    // opens in answer, the next pass ends the run.
    if (press(shop + "Panel/Unlock")) say("vehicle " + std::to_string(plan_.vehicle) + " unlock pressed");
    return;
  }
  if (press(shop + "Panel/Play")) say("free play with vehicle " + std::to_string(plan_.vehicle));
}

void CareerRun::onMission() {
  GameManager* gm = GameManager::Instance;
  // The controller may not be there or ready in the scene's first frames; wait for it.
  if (!gm || !gm->manager) return;
  if (gm != mission_) {
    mission_ = gm;
    missionEndedAt_ = -1;
    // Emptied so that the last line looked up on a failure belongs to this mission.
    pilotSaid_.str({});
    const double now = world_.time().unscaledTime;
    // The autopilot's deadline is a point in time, not a length: its own limit from now, or the
    // plan's if that comes sooner.
    pilot_ = std::make_unique<Autopilot>(world_, input_, pilotSaid_, std::min(now + Autopilot::kTimeLimit, plan_.timeLimit));
  }
  // Once NextLevel is pressed the pilot is gone while the old controller may still stand; nothing
  // is left to do until the scene or the controller changes.
  if (!pilot_) return;
  pilot_->step();
  const auto finished = pilot_->finished();
  if (!finished) return;
  const int level = gm->lvl;
  // Negative means this ending has not been recorded. The step comes back each frame until
  // NextLevel can be pressed, and the mission must be counted and reported once.
  if (missionEndedAt_ < 0) {
    missionEndedAt_ = world_.time().unscaledTime;
    ++played_;
    if (*finished != 0) {
      // The autopilot's last line says how it ended.
      std::string said = pilotSaid_.str();
      // From "start\nout of time\n" the closing newline goes first; what follows the last one left
      // is "out of time". Text without a newline is taken whole.
      if (!said.empty() && said.back() == '\n') said.pop_back();
      const std::string last = said.substr(said.rfind('\n') == std::string::npos ? 0 : said.rfind('\n') + 1);
      return end(1, "level " + std::to_string(level) + ": the autopilot cannot play it (" + last + "); stopping here");
    }
    say("level " + std::to_string(level) + ": success at " + seconds(missionEndedAt_) + " s, coins " +
        std::to_string(store(world_).get(keys::TotalMoney)) + timeAndMedal(*gm));
    if (plan_.freePlay) return end(0);
    nextLevel_ = level + 1;
  }
  // The pilot is dropped only when the press lands; until then its finished result brings the run
  // back here.
  if (press("Screens/SuccessPanel/Card/NextLevel")) pilot_.reset();
}

std::unique_ptr<AppPlayer> makeAutoplayer(World& world, Input& input, const Options& run, const PlayOptions& play) {
  // A single level asked for goes straight to the autopilot, without the menus.
  if (play.playLevel > 0) return makeAutopilot(world, input, run, play);
  CareerRun::Plan plan;
  plan.freePlay = play.freePlay;
  plan.vehicle = play.vehicle.value_or(0);
  plan.levels = play.levels;
  // Without a time given, the plan keeps its default limit.
  if (run.seconds) plan.timeLimit = *run.seconds;
  return std::make_unique<CareerRun>(world, input, std::cout, plan);
}

}  // namespace gh
