/*
 * Records the vehicle's poses and gate times during an attempt and replays the level's best
 * recorded attempt beside it. Both runs use one clock, the seconds since the Manager's
 * playStartedAt, so the same t stores a pose in current_ and looks one up in best_. The start
 * loads best_ from the level's file; each update then records, compares gates and places the
 * ghost, until the success panel ends the attempt and a record run is written out.
 */
#include "mission/Ghost.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "mission/NextGoal.h"
#include "mission/Staging.h"
#include "engine/scene/SceneRefs.h"
#include "mission/SuccessSummary.h"
#include "progress/CLProgress.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerSettings.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/Text.h"

namespace gh {

namespace {

// openLevel counts from 0 and the file names from 1, so openLevel 3 gives level4.ghost.
int levelNumber(const Component& c) {
  const auto* m = c.getComponent<Manager>();
  return m ? m->openLevel + 1 : 1;
}

// The sign is chosen apart from the number, so that a lead or a tie is marked too: 1.26 behind
// reads "+1.3 s", -2.34 reads "-2.3 s".
std::string splitLine(double behind) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%.1f s", behind >= 0 ? "+" : "-", std::abs(behind));
  return text;
}

}  // namespace

// The best run is read whether or not the ghost is wanted: the player may switch it on over the
// pause panel.
void Ghost::start() {
  if (body) body->setActive(false);
  if (splitText) splitText->setActive(false);
  const auto file = ghostFile(prefsOf(*this).file(), levelNumber(*this));
  if (file.empty()) return;
  std::ifstream in(file, std::ios::binary);
  // No file is the ordinary case before a first record, so it passes silently; only a file that
  // opens but does not parse is logged.
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  best_ = GhostRun::read(text.str());
  if (!best_) world().console().log("the ghost " + file.string() + " cannot be read; the next record replaces it");
}

void Ghost::update() {
  const auto* m = getComponent<Manager>();
  if (!m || !m->playStartedAt() || finished_) return;
  const double t = world().time().time - *m->playStartedAt();
  const GameManager* gm = getComponent<GameManager>();
  // Checked before recording, so that nothing after the finish enters the run.
  if (gm && activeInHierarchy(gm->SuccessPanel)) {
    keepIfBest();
    return;
  }
  // A frame in which time stands still adds no pose: two poses with the same time would make
  // GhostRun::read refuse the whole file.
  if (world().time().deltaTime > 0) keepPose(t);
  watchGates(t);
  const PlayerSettings* settings = world().service<PlayerSettings>();
  on_ = !(settings && settings->get(kOffSetting) == 1);
  showGhost(t);
}

// The vehicle's pose while it is driven, every few frames of play.
void Ghost::keepPose(double t) {
  const GameManager* gm = getComponent<GameManager>();
  const auto* m = getComponent<Manager>();
  GameObject* car = m ? m->currentCar() : nullptr;
  // The counter stands last in the condition, so it advances only in frames spent driving. Time on
  // foot leaves a gap between pose times, which poseAt recognises.
  if (!gm || !car || !activeInHierarchy(gm->vehicleCam) || frames_++ % kFramesAPose != 0) return;
  current_.poses.push_back({t, car->transform().position(), car->transform().rotation()});
}

// A gate is passed when the route's one gate moves on to the next marker; at a route's end the
// gate stays a second where it is, and the pass shows as the goal moving on to the stop instead.
void Ghost::watchGates(double t) {
  GameManager* gm = getComponent<GameManager>();
  const auto* m = getComponent<Manager>();
  GameObject* gate = m ? m->checkPoint.get() : nullptr;
  GameObject* goal = gm ? nextGoal(*gm) : nullptr;
  const bool gateActive = gate && gate->activeInHierarchy();
  bool passed = false;
  if (gateActive) {
    const Vec3 at = gate->transform().position();
    // The gate must have been active in the previous frame as well; one that was hidden and comes
    // back elsewhere does not count as passed.
    passed = gateAt_ && gateWasActive_ && at != *gateAt_;
    gateAt_ = at;
  }
  if (!passed && goal && goal != gate && goalWasGate_ && gateWasActive_) passed = true;
  // The flags describe the previous frame to the tests above, so they are updated only after both.
  gateWasActive_ = gateActive;
  goalWasGate_ = goal && goal == gate;
  if (passed) passGate(t);
}

// Gates are matched by order: the count before the push is this gate's index in the best run. The
// time is stored even with the ghost off, since the run may still become the record. With 41.0 in
// the best run and t at 42.5, the split is "+1.5 s" in the red tint.
void Ghost::passGate(double t) {
  const size_t passed = current_.gates.size();
  current_.gates.push_back(t);
  if (!on_ || !best_ || passed >= best_->gates.size() || !splitText) return;
  const double behind = t - best_->gates[passed];
  staging::setText(splitText.get(), splitLine(behind));
  if (auto* text = splitText->getComponent<Text>()) text->color = behind > 0 ? Vec4(1, 0.45f, 0.4f, 1) : Vec4(0.45f, 1, 0.5f, 1);
  splitText->setActive(true);
  splitUntil_ = t + splitSeconds;
}

void Ghost::showGhost(double t) {
  // -1 means no split is showing.
  if (splitText && splitUntil_ >= 0 && (t > splitUntil_ || !on_)) splitText->setActive(false), splitUntil_ = -1;
  if (!body) return;
  // No pose comes back before the best run's first, after its last or in a stretch on foot, and
  // the body is hidden then.
  const auto pose = best_ && on_ ? best_->poseAt(t) : std::nullopt;
  body->setActive(pose.has_value());
  if (!pose) return;
  body->transform().setPosition(pose->position);
  body->transform().setRotation(pose->rotation);
}

// A run that set the level's record is the next attempt's ghost.
void Ghost::keepIfBest() {
  // Set before any early return, so the attempt is judged once and update does nothing more.
  finished_ = true;
  if (body) body->setActive(false);
  if (splitText) splitText->setActive(false);
  const auto* summary = getComponent<SuccessSummary>();
  if (!summary || !summary->run() || !summary->run()->record.newBest || current_.poses.empty()) return;
  const auto file = ghostFile(prefsOf(*this).file(), levelNumber(*this));
  if (file.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // Written beside the target and renamed over it only when complete, so a failed write leaves the
  // earlier ghost as it was. The inner block closes the stream before the rename.
  const auto temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << current_.write();
    // Flushing here brings out write errors that buffering would hide until the stream closes.
    if (!out.flush()) error = std::make_error_code(std::errc::io_error);
  }
  if (!error) std::filesystem::rename(temporary, file, error);
  if (error) world().console().log("the ghost " + file.string() + " cannot be kept: " + error.message());
}

void Ghost::describe(ComponentRegistry& registry) {
  registry.add<Ghost>("Ghost")
      .field("body", &Ghost::body)
      .field("splitText", &Ghost::splitText)
      .field("splitSeconds", &Ghost::splitSeconds);
}

}  // namespace gh
