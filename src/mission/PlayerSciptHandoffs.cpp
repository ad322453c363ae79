// The delayed actions of the vehicle: what happens at each stop of a mission.
//   hand-offs   at a destination: the staged scene plays with the vehicle and its camera off,
//               then the success panel opens (in level 10, after the first patient, the player
//               is sent on to the second one);
//   clean-ups   freeze a hand-off's doctor where the scene left it;
//   pick-ups    at a special checkpoint, then the turn for the way back;
//   hand-backs  control returns to the driver.
#include <string>
#include <string_view>
#include <variant>

#include "mission/CutSceneMan.h"
#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "mission/PlayerScipt.h"
#include "engine/scene/SceneRefs.h"
#include "mission/Staging.h"
#include "mission/TriggerNames.h"
#include "engine/ui/ScreenNotice.h"

namespace gh {


namespace {
// An operation of class C to schedule, and after how many seconds.
template <class C>
struct Call {
  OperationName<C> op{};
  double after = 0;
};
Call<GameManager> successPanelAfter(double seconds) { return {GameManager::Op::openSuccessPanel, seconds}; }
// Every pick-up turns the vehicle to face the way back to the hospital, towards -z.
constexpr Vec3 kWayBack{0, 180, 0};
}  // namespace

// One hand-off scene: its cutscene group, the line that says what it shows, the destination it
// takes away, the fade triggers around it, and the two calls it schedules: its clean-up on this
// component, then the next step, on the controller (the success panel) or on this component.
struct PlayerScipt::HandOff {
  GameObject* group = nullptr;
  std::string_view line{};
  int destination = 0;
  bool destroysDestination = false;
  std::vector<std::string_view> opening{};
  std::vector<std::string_view> closing{};
  Call<PlayerScipt> cleanUp{};
  std::variant<Call<GameManager>, Call<PlayerScipt>> next{};
};

void PlayerScipt::handOff(const HandOff& h) {
  GameManager& gm = game();
  for (std::string_view t : h.opening) trigger(t);
  activate(h.group);
  // The scene is a still picture to the player, who has just let go of the wheel: it says what it is.
  if (!h.line.empty()) ScreenNotice::show(world(), std::string(h.line));
  if (h.destroysDestination)
    destroy(destination(h.destination));
  else
    deactivate(destination(h.destination));
  deactivate(currentVehicle());
  deactivate(gm.vehicleCam);
  deactivate(gm.vehicleCanvas);
  for (std::string_view t : h.closing) trigger(t);
  schedule(*this, h.cleanUp.op, h.cleanUp.after);
  if (const auto* ours = std::get_if<Call<PlayerScipt>>(&h.next))
    schedule(*this, ours->op, ours->after);
  else if (const auto* panel = std::get_if<Call<GameManager>>(&h.next))
    schedule(gm, panel->op, panel->after);
}

namespace {
GameObject* group(const CutSceneMan* cut, int index) { return cut ? at(cut->CutScene, index) : nullptr; }
}  // namespace

// Levels 2, 3 and 5 dip to black on arrival and cut to the hand-off two seconds later, under
// that black: a second dip there would hide most of the scene the player drove for.
void PlayerScipt::turnOnStretcher() {
  handOff({.group = group(director(), 1),
           .line = "St. Anne's: the doctors lift the old man onto their stretcher.",
           .destination = 1,
           .cleanUp = {Op::offCharacterAnimation, 5}, .next = successPanelAfter(6)});
}
void PlayerScipt::carryToHospital() {
  handOff({.group = group(director(), 2),
           .line = "The Riverside Clinic: the doctors wheel your patient in.",
           .destination = 2,
           .cleanUp = {Op::offComponentsDoc3, 4.5}, .next = successPanelAfter(5)});
}
void PlayerScipt::tendToPatient() {
  handOff({.group = group(director(), 3),
           .line = "St. Luke's: the doctors take the man from the park in.",
           .destination = 3, .closing = {triggers::FadeIn, triggers::FadeOut},
           .cleanUp = {Op::offComponentsDoc4, 6}, .next = successPanelAfter(6.5)});
}
void PlayerScipt::carryDogToHospital() {
  const CutSceneMan* cut = director();
  handOff({.group = cut ? cut->dogCutScene52.get() : nullptr,
           .line = "The animal hospital: the vet carries the dog in.",
           .destination = 4,
           .cleanUp = {Op::offComponentsDoc5, 4.5}, .next = successPanelAfter(5)});
}
void PlayerScipt::carryKidToHospital() {
  handOff({.group = group(director(), 5),
           .line = "The clinic: the doctor carries the child inside.",
           .destination = 5,
           .cleanUp = {Op::offComponentsDoc6, 4.5}, .next = successPanelAfter(5)});
}
void PlayerScipt::carryMedToHospital() {
  handOff({.group = group(director(), 6),
           .line = "The medicine is in: the hospital can carry on.",
           .destination = 6, .closing = {triggers::FadeOut},
           .cleanUp = {Op::offComponentsDoc7, 5.5}, .next = successPanelAfter(6)});
}
void PlayerScipt::stretcherLevel8() {
  handOff({.group = group(director(), 7),
           .line = "The new hospital: the doctors wheel her in.",
           .destination = 7, .closing = {triggers::FadeIn, triggers::FadeOut},
           .cleanUp = {Op::offComponentsDoc8, 4}, .next = successPanelAfter(5)});
}
void PlayerScipt::dogStretcherLevel9() {
  handOff({.group = group(director(), 8),
           .line = "The animal hospital: the vets take the dog and the lambs in.",
           .destination = 8, .closing = {triggers::FadeOut},
           .cleanUp = {Op::offComponentsDoc9, 4}, .next = successPanelAfter(5)});
}
void PlayerScipt::girlStretcherLevel101() {
  handOff({.group = group(director(), 9),
           .line = "St. Mary's: the doctors take the girl in. Next, a man has fainted by the market stalls!",
           .destination = 9, .destroysDestination = true,
           .closing = {triggers::FadeIn, triggers::FadeOut}, .cleanUp = {Op::offComponentsDoc10, 5.5},
           .next = Call<PlayerScipt>{Op::pickSecondPatient, 6}});
}
void PlayerScipt::manStretcherLevel102() {
  handOff({.group = group(director(), 10),
           .line = "The doctors take the man from the market in.",
           .destination = 10, .opening = {triggers::FadeIn}, .closing = {triggers::FadeOut},
           .cleanUp = {Op::offComponentsDoc11, 4}, .next = successPanelAfter(5)});
}

// --------------------------------------------------------------------------------------------
// Clean-ups

void PlayerScipt::freeze(GameObject* figure) {
  staging::setAnimationEnabled(figure, false);
  staging::setWalkEnabled(figure, false);
}

void PlayerScipt::offCharacterAnimation() { staging::setAnimationEnabled(doctor2.get(), false); }
void PlayerScipt::offComponentsDoc3() { freeze(doctor3.get()); }
void PlayerScipt::offComponentsDoc4() { freeze(doctor4.get()); }
void PlayerScipt::offComponentsDoc5() { freeze(doctor5.get()); }
void PlayerScipt::offComponentsDoc6() {
  trigger(triggers::FadeOut);
  freeze(game().doctor6.get());
}
void PlayerScipt::offComponentsDoc7() { freeze(doctor7.get()); }
void PlayerScipt::offComponentsDoc8() { freeze(doctor8.get()); }
void PlayerScipt::offComponentsDoc9() {
  freeze(doctor9.get());
  const CutSceneMan* cut = director();
  if (!cut) return;
  staging::setAnimationEnabled(at(cut->injuredDogs, 3), false);
  staging::setAnimationEnabled(at(cut->injuredDogs, 4), false);
  staging::setWalkEnabled(at(cut->injuredDogs, 3), false);
  staging::setWalkEnabled(at(cut->injuredDogs, 4), false);
}
void PlayerScipt::offComponentsDoc10() { freeze(doctor10.get()); }
void PlayerScipt::offComponentsDoc11() { freeze(doctor11.get()); }

// --------------------------------------------------------------------------------------------
// Pick-ups at the special checkpoints

void PlayerScipt::level5midCheckP() {
  Manager& m = level();
  if (CutSceneMan* cut = director()) deactivate(cut->dog);
  destroy(m.dogCheckP);
  activate(m.checkPoint);
  placeAt(m.checkPoint.get(), at(m.CheckpointSpawnLvl5, 0));
  schedule(*this, Op::fadeOut, 0.5);
  schedule(*this, Op::changeCarDirection, 2);
}

void PlayerScipt::level6midCheckP() {
  schedule(*this, Op::fadeOut, 0.5);
  deactivate(level().drowningKidCheckpoint);
  schedule(*this, Op::changeCarDirection, 1);
}

void PlayerScipt::level7midCheckP() {
  deactivate(level().medCheckpoint);
  if (CutSceneMan* cut = director()) destroy(cut->medBox);
  schedule(*this, Op::changeCarDirection, 0);
}

void PlayerScipt::level8midCheckP() {
  Manager& m = level();
  if (CutSceneMan* cut = director()) deactivate(cut->patient8);
  staging::setMarkerShownActive(m.checkPoint.get(), true);
  destroy(m.hospitalCheckpoint);
  activate(m.checkPoint);
  placeAt(m.checkPoint.get(), at(m.CheckpointSpawnLvl8, 0));
  schedule(*this, Op::changeCarDirection, 0);
}

void PlayerScipt::level9midCheckP() {
  destroy(level().animalCheckpoint);
  if (CutSceneMan* cut = director()) {
    deactivate(at(cut->injuredDogs, 0));
    destroy(at(cut->injuredDogs, 1));
    destroy(at(cut->injuredDogs, 2));
  }
}

void PlayerScipt::level10midCheckP() {
  destroy(level().patient1Checkpoint);
  if (CutSceneMan* cut = director()) deactivate(cut->injuredGirl2);
  schedule(*this, Op::changeCarDirection, 0.5);
}

// --------------------------------------------------------------------------------------------
// Control back to the driver

// The vehicle turns for the way back and the panel says so; the game is not paused, and the
// driving controls return when the player closes the panel.
void PlayerScipt::changeCarDirection() {
  Manager& m = level();
  staging::setBodyRotation(currentVehicle(), kWayBack);
  activate(at(m.instructionPanels, m.openLevel));
  staging::setText(at(m.instructionText, m.openLevel), "Get back to the hospital quickly!");
  world().setTimeScale(1);
  deactivate(game().vehicleCanvas);
  staging::setDrag(rb_, 0);
}

// Level 10: after the first hand-off the vehicle comes back where it stood, with its controls,
// and the second route begins.
void PlayerScipt::pickSecondPatient() {
  GameManager& gm = game();
  Manager& m = level();
  trigger(triggers::FadeIn);
  deactivate(group(director(), 9));
  staging::setText(at(m.instructionText, m.openLevel), "Pick up the second patient");
  activate(at(m.instructionPanels, m.openLevel));
  activate(currentVehicle());
  activate(gm.vehicleCam);
  activate(gm.vehicleCanvas);
  staging::setDrag(rb_, 0);
  world().setTimeScale(1);
  activate(m.patient2);
  staging::setMarkerShownActive(m.checkPoint.get(), true);
  activate(m.checkPoint);
  placeAt(m.checkPoint.get(), at(m.CheckpointSpawnLvl11, 0));
}

}  // namespace gh
