// The opening routines of levels 4 to 10: the level's cutscene plays for a while, the screen
// fades, the driver is put on foot and the instruction panel opens. Their waits are scaled time,
// so pausing during a cutscene lengthens it by the pause.
#include "mission/CutSceneMan.h"
#include "mission/Manager.h"
#include "engine/scene/SceneRefs.h"
#include "mission/Staging.h"
#include "mission/TriggerNames.h"
#include "engine/core/World.h"

namespace gh {


namespace {
constexpr double kFadeLength = 2;
constexpr double kPanelAfterFade = 1;
}  // namespace

void Manager::fadeOutCutscene() {
  if (CutSceneMan* cut = director()) staging::fireTrigger(cut->animator.get(), triggers::FadeOut);
}

void Manager::endCutscene(void (CutSceneMan::*cameraOff)()) {
  if (CutSceneMan* cut = director()) {
    (cut->*cameraOff)();
    cut->turnOnPlayer();
  }
  deactivate(finishCheckPoint);
}

Routine Manager::cutsceneOpening(double firstWait, void (CutSceneMan::*cameraOff)()) {
  co_await WaitSeconds{firstWait};
  fadeOutCutscene();
  co_await WaitSeconds{kFadeLength};
  endCutscene(cameraOff);
  co_await WaitSeconds{kPanelAfterFade};
  openInstructionPanel();
}

Routine Manager::controlLevel4() { return cutsceneOpening(3.5, &CutSceneMan::offCamera4_1); }
Routine Manager::controlLevel6() { return cutsceneOpening(12, &CutSceneMan::offCamera6_1); }
Routine Manager::controlLevel7(float waitTime) { return cutsceneOpening(waitTime, &CutSceneMan::offCamera7_1); }
Routine Manager::controlLevel8(float waitTime) { return cutsceneOpening(waitTime, &CutSceneMan::offCamera8_1); }
Routine Manager::controlLevel9() { return cutsceneOpening(8, &CutSceneMan::offCamera9_1); }

// Level 5's cutscene car and dog are stopped where the fade catches them, and the dog falls.
Routine Manager::controlLevel5() {
  co_await WaitSeconds{5};
  CutSceneMan* cut = director();
  fadeOutCutscene();
  if (cut) {
    staging::toggleNavigation(cut->Car5.get());
    staging::setPatrolEnabled(cut->Car5.get(), false);
    staging::freezeBody(cut->Car5.get());
    staging::resetTrigger(cut->dog.get(), triggers::Walk);
    staging::fireTrigger(cut->dog.get(), triggers::Die);
    staging::setWalkEnabled(cut->dog.get(), false);
    staging::freezeBody(cut->dog.get());
  }
  co_await WaitSeconds{kFadeLength};
  cut = director();
  if (cut) {
    staging::fireTrigger(cut->animator.get(), triggers::FadeIn);
    cut->offCamera5_1();
    cut->turnOnPlayer();
  }
  deactivate(finishCheckPoint);
  if (cut) staging::resetTrigger(cut->animator.get(), triggers::FadeOut);
  co_await WaitSeconds{kPanelAfterFade};
  openInstructionPanel();
}

// Level 10 swaps the first patient's scene for the one the driver walks into.
Routine Manager::controlLevel10() {
  co_await WaitSeconds{4};
  fadeOutCutscene();
  co_await WaitSeconds{kFadeLength};
  CutSceneMan* cut = director();
  if (cut) {
    deactivate(cut->injuredGirl1Scene);
    cut->offCamera10_1();
    cut->turnOnPlayer();
    activate(cut->injuredGirl2Scene);
  }
  deactivate(finishCheckPoint);
  co_await WaitSeconds{kPanelAfterFade};
  openInstructionPanel();
}

}  // namespace gh
