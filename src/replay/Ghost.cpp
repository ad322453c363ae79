#include "replay/Ghost.h"

#include <cstdio>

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
#include "engine/ads/HouseAds.h"
#include "engine/core/OutputFile.h"
#include "engine/input/Input.h"
#include "mission/OpeningSkip.h"
#include "progress/ProgressKeys.h"
#include "replay/ReplayFile.h"
#include "replay/RunKeeper.h"

namespace gh {

namespace {

int levelNumber(const Component& c) {
  const auto* m = c.getComponent<Manager>();
  return m ? m->openLevel + 1 : 1;
}

std::string splitLine(double behind) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%.1f s", behind >= 0 ? "+" : "-", std::abs(behind));
  return text;
}

}  // namespace

Ghost::Ghost() = default;
Ghost::~Ghost() = default;

// The best run is read whether or not the ghost is wanted: the player may switch it on over the
// pause panel. This run is kept from its first frame, as a replay of it must play it.
void Ghost::start() {
  if (body) body->setActive(false);
  if (walker) walker->setActive(false);
  if (splitText) splitText->setActive(false);
  const PrefsStore& store = prefsOf(*this);
  replay::Header header;
  header.gameVersion = GOLDEN_HOUR_VERSION;
  header.level = levelNumber(*this);
  header.vehicle = store.get(keys::ActivePlayer);
  if (HouseAds* ads = world().service<HouseAds>()) {
    header.ads = ads->supply().onByCommandLine();
    header.adFill = ads->supply().fillRate();
  }
  header.openingSeen = store.get(OpeningSkip::seenKey(header.level - 1)) == 1;
  keeper_ = std::make_unique<RunKeeper>(world(), header);
  readBest();
}

void Ghost::readBest() {
  const auto file = bestRunFile(prefsOf(*this).file(), levelNumber(*this));
  std::error_code error;
  if (file.empty() || !std::filesystem::exists(file, error)) return;
  auto read = replay::readFile(file.string(), GOLDEN_HOUR_VERSION);
  if (auto* run = std::get_if<replay::Replay>(&read); run && run->header.level == levelNumber(*this))
    best_ = std::move(run->ghost);
  else
    world().console().log("the best run is passed over, and the level plays without a ghost: " +
                          (run ? file.string() + " is another level's" : std::get<std::string>(read)));
}

void Ghost::update() {
  const auto* m = getComponent<Manager>();
  if (!m || !m->playStartedAt() || finished_) return;
  const double t = world().time().time - *m->playStartedAt();
  const GameManager* gm = getComponent<GameManager>();
  if (gm && activeInHierarchy(gm->SuccessPanel)) {
    keepIfBest();
    return;
  }
  if (world().time().deltaTime > 0) keepPose(t);
  watchGates(t);
  const PlayerSettings* settings = world().service<PlayerSettings>();
  on_ = !(settings && settings->get(kOffSetting) == 1);
  showGhost(t);
}

// Everything that moves has moved by now: the frame is kept as it will be replayed.
void Ghost::lateUpdate() {
  if (keeper_ && !finished_) keeper_->keepFrame(*world().service<Input>(), world().time().unscaledDeltaTime);
}

// The vehicle's pose while it is driven, the walker's on foot, every few frames of play.
void Ghost::keepPose(double t) {
  const GameManager* gm = getComponent<GameManager>();
  const auto* m = getComponent<Manager>();
  GameObject* car = m ? m->currentCar() : nullptr;
  GameObject* onFoot = m ? m->character.get() : nullptr;
  const bool driving = gm && car && activeInHierarchy(gm->vehicleCam);
  const bool walking = !driving && onFoot && onFoot->activeInHierarchy();
  if ((!driving && !walking) || frames_++ % kFramesAPose != 0) return;
  const Transform& at = (driving ? car : onFoot)->transform();
  current_.poses.push_back({t, walking, at.position(), at.rotation()});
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
    passed = gateAt_ && gateWasActive_ && at != *gateAt_;
    gateAt_ = at;
  }
  if (!passed && goal && goal != gate && goalWasGate_ && gateWasActive_) passed = true;
  gateWasActive_ = gateActive;
  goalWasGate_ = goal && goal == gate;
  if (passed) passGate(t);
}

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
  if (splitText && splitUntil_ >= 0 && (t > splitUntil_ || !on_)) splitText->setActive(false), splitUntil_ = -1;
  const auto pose = best_ && on_ ? best_->poseAt(t) : std::nullopt;
  GameObject* shown = pose ? (pose->onFoot ? walker.get() : body.get()) : nullptr;
  for (GameObject* figure : {body.get(), walker.get()})
    if (figure && figure->activeSelf() != (figure == shown)) figure->setActive(figure == shown);
  if (!shown) return;
  shown->transform().setPosition(pose->position);
  shown->transform().setRotation(pose->rotation);
}

// A run that set the level's record is the next attempt's ghost, and a replay of itself.
void Ghost::keepIfBest() {
  finished_ = true;
  for (GameObject* figure : {body.get(), walker.get(), splitText.get()})
    if (figure) figure->setActive(false);
  const auto* summary = getComponent<SuccessSummary>();
  if (!summary || !summary->run() || !summary->run()->record.newBest || current_.poses.empty() || !keeper_ ||
      !keeper_->whole())
    return;
  const auto file = bestRunFile(prefsOf(*this).file(), levelNumber(*this));
  if (file.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  replay::Replay& run = keeper_->replay();
  run.ghost = current_;
  const std::string fault = replaceFileWhole(file.string(), replay::write(run));
  if (!fault.empty()) world().console().log("the best run cannot be kept: " + fault);
}

void Ghost::describe(ComponentRegistry& registry) {
  registry.add<Ghost>("Ghost")
      .field("body", &Ghost::body)
      .field("walker", &Ghost::walker)
      .field("splitText", &Ghost::splitText)
      .field("splitSeconds", &Ghost::splitSeconds);
}

}  // namespace gh
