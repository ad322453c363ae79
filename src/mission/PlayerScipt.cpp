#include "mission/PlayerScipt.h"

#include "mission/CutSceneMan.h"
#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "engine/scene/SceneRefs.h"
#include "mission/Staging.h"
#include "mission/TriggerNames.h"
#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/ScreenNotice.h"
#include "levels/LevelStory.h"

namespace gh {


namespace {
constexpr float kArrivalDrag = 5;      // brings the vehicle to a stop at a stop
constexpr float kLevel1ExitDrag = 0.05f;
}  // namespace

GameManager& PlayerScipt::game() const { return *GameManager::Instance; }
Manager& PlayerScipt::level() const { return *game().manager; }
CutSceneMan* PlayerScipt::director() const { return cutS ? cutS->getComponent<CutSceneMan>() : nullptr; }
GameObject* PlayerScipt::destination(int index) const { return at(game().destinations, index); }
GameObject* PlayerScipt::currentVehicle() const { return level().currentCar(); }

void PlayerScipt::trigger(std::string_view name) {
  if (CutSceneMan* cut = director()) staging::fireTrigger(cut->animator.get(), name);
}

void PlayerScipt::arrive() { staging::setDrag(rb_, kArrivalDrag); }

void PlayerScipt::start() {
  rb_ = &gameObject();
  i = 0;
}

void PlayerScipt::fadeIn() { trigger(triggers::FadeIn); }
void PlayerScipt::fadeOut() { trigger(triggers::FadeOut); }

// --------------------------------------------------------------------------------------------
// Entry table: every row is tested on every entry, in order, and reads the counters afresh.

// A destination row: it reacts only while successCount is at its value and raises it last. On
// arrival the drag stops the vehicle, the row's fade triggers fire, then its own step, then the
// hand-off is scheduled.
void PlayerScipt::atDestination(GameObject& other, int index, int count, std::initializer_list<std::string_view> fades,
                                OperationName<PlayerScipt> handOff, double after, const std::function<void()>& also) {
  if (!same(other, destination(index)) || successCount != count) return;
  arrive();
  for (std::string_view t : fades) trigger(t);
  if (also) also();
  schedule(*this, handOff, after);
  successCount += 1;
}

// A pick-up's scene is the screen going black and the vehicle turned for the way on: the level's
// line says what happened in it (the dog lifted in, the child on board).
void PlayerScipt::tellThePickUp() {
  const GameManager& gm = game();
  const LevelStory* story = gm.manager ? LevelStory::of(gm.levels, gm.manager->openLevel) : nullptr;
  if (story && !story->pickup.empty()) ScreenNotice::show(world(), story->pickup);
}

// A special checkpoint row: no counter, so it fires on every entry until its pick-up removes it.
void PlayerScipt::atStop(GameObject& other, const Ref<GameObject>& stop, std::initializer_list<std::string_view> fades,
                         OperationName<PlayerScipt> pickUp, double after) {
  if (!same(other, stop)) return;
  arrive();
  tellThePickUp();
  for (std::string_view t : fades) trigger(t);
  schedule(*this, pickUp, after);
}

void PlayerScipt::onTriggerEnter(GameObject& other) {
  if (!GameManager::Instance || !game().manager) return;
  Manager& m = level();

  // The route gate: one step per pass, counted until the vehicle is heard leaving it.
  if (same(other, m.checkPoint) && checkCount == 1) {
    checkOpenLevel();
    checkCount += 1;
  }
  atDestination(other, 1, 1, {triggers::FadeOut}, Op::turnOnStretcher, 2, [&] { deactivate(oldPatient); });
  atDestination(other, 2, 1, {triggers::FadeOut}, Op::carryToHospital, 2);
  atDestination(other, 3, 1, {}, Op::tendToPatient, 2, [&] { deactivate(game().exitBtn); });
  atStop(other, m.dogCheckP, {}, Op::level5midCheckP, 0);
  atDestination(other, 4, 1, {triggers::FadeOut}, Op::carryDogToHospital, 2);
  atStop(other, m.drowningKidCheckpoint, {}, Op::level6midCheckP, 0);
  atDestination(other, 5, 1, {triggers::FadeIn}, Op::carryKidToHospital, 2);
  atStop(other, m.medCheckpoint, {triggers::FadeIn}, Op::level7midCheckP, 0);
  atDestination(other, 6, 1, {}, Op::carryMedToHospital, 1);
  atStop(other, m.hospitalCheckpoint, {triggers::FadeIn}, Op::level8midCheckP, 0.5);
  atDestination(other, 7, 1, {}, Op::stretcherLevel8, 1);
  // Level 9's animals: the row itself puts the gate back on the map at the second route's start.
  if (same(other, m.animalCheckpoint)) {
    arrive();
    tellThePickUp();
    trigger(triggers::FadeIn);
    trigger(triggers::FadeOut);
    schedule(*this, Op::level9midCheckP, 1);
    staging::setMarkerShownActive(m.checkPoint.get(), true);
    activate(m.checkPoint);
    placeAt(m.checkPoint.get(), at(m.CheckpointSpawnLvl9, 0));
    schedule(*this, Op::changeCarDirection, 2);
  }
  atDestination(other, 8, 1, {}, Op::dogStretcherLevel9, 1);
  atStop(other, m.patient1Checkpoint, {triggers::FadeIn}, Op::level10midCheckP, 0);
  atDestination(other, 9, 1, {}, Op::girlStretcherLevel101, 1);
  // Level 10's second patient is picked up from the vehicle: the figure vanishes into it.
  if (same(other, m.patient2Checkpoint)) {
    arrive();
    tellThePickUp();
    trigger(triggers::FadeIn);
    trigger(triggers::FadeOut);
    deactivate(m.patient2Checkpoint);
    if (m.patient2 && !m.patient2->children().empty()) staging::hideSkinnedMesh(m.patient2->children().front().get());
    schedule(*this, Op::changeCarDirection, 2);
  }
  // Level 10's second destination answers only after the first.
  atDestination(other, 10, 2, {}, Op::manStretcherLevel102, 1, [&] { game().playOnce(game().successSound); });
}

// Exit table.
void PlayerScipt::onTriggerExit(GameObject& other) {
  if (!GameManager::Instance || !game().manager) return;
  if (same(other, level().checkPoint)) checkCount = 1;
  if (same(other, destination(0))) staging::setDrag(rb_, kLevel1ExitDrag);
}

// --------------------------------------------------------------------------------------------

void PlayerScipt::describe(ComponentRegistry& registry) {
  registry.add<PlayerScipt>("PlayerScipt")
      .field("cutS", &PlayerScipt::cutS)
      .field("oldPatient", &PlayerScipt::oldPatient)
      .field("doctor2", &PlayerScipt::doctor2)
      .field("doctor3", &PlayerScipt::doctor3)
      .field("doctor4", &PlayerScipt::doctor4)
      .field("doctor5", &PlayerScipt::doctor5)
      .field("doctor7", &PlayerScipt::doctor7)
      .field("doctor8", &PlayerScipt::doctor8)
      .field("doctor9", &PlayerScipt::doctor9)
      .field("doctor10", &PlayerScipt::doctor10)
      .field("doctor11", &PlayerScipt::doctor11)
      .op("fadeIn", &PlayerScipt::fadeIn)
      .op(Op::fadeOut, &PlayerScipt::fadeOut)
      .op("checkOpenLevel", &PlayerScipt::checkOpenLevel)
      .op("hideCheckPFlag", &PlayerScipt::hideCheckPFlag)
      .op(Op::hideCheckP, &PlayerScipt::hideCheckP)
      .op("enableCheckP", &PlayerScipt::enableCheckP)
      .op(Op::turnOnStretcher, &PlayerScipt::turnOnStretcher)
      .op(Op::carryToHospital, &PlayerScipt::carryToHospital)
      .op(Op::tendToPatient, &PlayerScipt::tendToPatient)
      .op(Op::carryDogToHospital, &PlayerScipt::carryDogToHospital)
      .op(Op::carryKidToHospital, &PlayerScipt::carryKidToHospital)
      .op(Op::carryMedToHospital, &PlayerScipt::carryMedToHospital)
      .op(Op::stretcherLevel8, &PlayerScipt::stretcherLevel8)
      .op(Op::dogStretcherLevel9, &PlayerScipt::dogStretcherLevel9)
      .op(Op::girlStretcherLevel101, &PlayerScipt::girlStretcherLevel101)
      .op(Op::manStretcherLevel102, &PlayerScipt::manStretcherLevel102)
      .op(Op::offCharacterAnimation, &PlayerScipt::offCharacterAnimation)
      .op(Op::offComponentsDoc3, &PlayerScipt::offComponentsDoc3)
      .op(Op::offComponentsDoc4, &PlayerScipt::offComponentsDoc4)
      .op(Op::offComponentsDoc5, &PlayerScipt::offComponentsDoc5)
      .op(Op::offComponentsDoc6, &PlayerScipt::offComponentsDoc6)
      .op(Op::offComponentsDoc7, &PlayerScipt::offComponentsDoc7)
      .op(Op::offComponentsDoc8, &PlayerScipt::offComponentsDoc8)
      .op(Op::offComponentsDoc9, &PlayerScipt::offComponentsDoc9)
      .op(Op::offComponentsDoc10, &PlayerScipt::offComponentsDoc10)
      .op(Op::offComponentsDoc11, &PlayerScipt::offComponentsDoc11)
      .op(Op::level5midCheckP, &PlayerScipt::level5midCheckP)
      .op(Op::level6midCheckP, &PlayerScipt::level6midCheckP)
      .op(Op::level7midCheckP, &PlayerScipt::level7midCheckP)
      .op(Op::level8midCheckP, &PlayerScipt::level8midCheckP)
      .op(Op::level9midCheckP, &PlayerScipt::level9midCheckP)
      .op(Op::level10midCheckP, &PlayerScipt::level10midCheckP)
      .op(Op::changeCarDirection, &PlayerScipt::changeCarDirection)
      .op(Op::pickSecondPatient, &PlayerScipt::pickSecondPatient);
}

}  // namespace gh
