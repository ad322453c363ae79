/*
 * Turns the forward axis, the ground contact and the sprint state into an animation on mainModel.
 * A frame starts from a default, which select replaces once the capsule is known to touch the
 * ground. The sprint state is read from the PlayerInputControllerC on the same object, so the two
 * components belong together.
 */
#include "character/PlayerAnimationC.h"

#include "character/PlayerInputControllerC.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

namespace {
// Looks the component up afresh at each call; an empty reference and a missing component both give
// nullptr, so callers need a single test.
template <class T>
T* on(const Ref<GameObject>& object) {
  GameObject* o = object.get();
  return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

// Whatever player held is overwritten, while a mainModel set beforehand is kept. Both must be
// settled before AnimationSpeedSet, which looks for its component on mainModel.
void PlayerAnimationC::start() {
  player = gameObject().ref();
  if (!mainModel) mainModel = gameObject().ref();
  AnimationSpeedSet();
}

// With a controller the speed applies to the animator as a whole; with clips it applies to the run
// clip alone.
void PlayerAnimationC::AnimationSpeedSet() {
  if (b_AnimController) {
    if (auto* animator = on<Animator>(mainModel)) animator->speed = runMaxAnimationSpeed;
  } else if (auto* clips = on<Animation>(mainModel)) {
    clips->setSpeed(run, runMaxAnimationSpeed);
  }
}

void PlayerAnimationC::AnimPlay() {
  world().console().log("kjas");
  if (auto* clips = on<Animation>(mainModel)) clips->play(die);
}

void PlayerAnimationC::update() {
  // Leaves before the flags are cleared, so the last choice stands through a pause.
  if (world().time().timeScale == 0) return;
  auto* animator = on<Animator>(mainModel);
  auto* clips = on<Animation>(mainModel);
  if (b_AnimController && animator) {
    animator->setBool(Flag::run, false);
    animator->setBool(Flag::walk, false);
  } else if (!b_AnimController && clips) {
    clips->crossFade(run);
  }
  const Input* input = world().service<Input>();
  moveVertical = input ? input->getAxis("Vertical") : 0.0f;

  const auto* capsule = on<CharacterController>(player);
  // Without a capsule or contact below it, the default set above is this frame's result.
  if (!capsule || !(capsule->collisionFlags() & CharacterController::Below)) return;

  const float v = moveVertical;
  const auto* walker = getComponent<PlayerInputControllerC>();
  const bool sprinting = walker && walker->sprint;
  if (0.01f < v && v < 0.9f)
    select(true, false, false);
  else if (v > 0.9f)
    select(!sprinting, sprinting, false);
  else if (double(v) < -0.01)
    select(false, false, true);
  else
    select(false, false, false);
}

// At most one argument is true; none means idle. For v = -0.5 only backwards is set: flags treat
// it as walking, while the clip choice ignores it and falls to idle.
void PlayerAnimationC::select(bool walking, bool running, bool backwards) {
  if (b_AnimController) {
    auto* animator = on<Animator>(mainModel);
    if (!animator) return;
    if (running) {
      animator->setBool(Flag::walk, false);
      animator->setBool(Flag::run, true);
    } else if (walking || backwards) {
      animator->setBool(Flag::walk, true);
    } else {
      animator->setBool(Flag::idle, true);
    }
    return;
  }
  auto* clips = on<Animation>(mainModel);
  if (!clips) return;
  clips->crossFade(running ? run : walking ? walk : idle);
}

// An empty mainModel passes untested, as does clip mode. Each missing flag gives a fault of its
// own, so one load names them all.
void PlayerAnimationC::checkFlags(FieldFaults& faults) const {
  const GameObject* model = mainModel.get();
  const auto* animator = model && b_AnimController ? model->getComponent<Animator>() : nullptr;
  if (!animator) return;
  for (std::string_view flag : {Flag::walk, Flag::run, Flag::idle})
    if (animator->graph->boolIndex(std::string(flag)) < 0)
      faults.fault("mainModel", "the controller of @" + model->path() + " has no flag '" + std::string(flag) + "'");
}

void PlayerAnimationC::describe(ComponentRegistry& registry) {
  registry.add<PlayerAnimationC>("PlayerAnimationC")
      .field("b_AnimController", &PlayerAnimationC::b_AnimController)
      .field("runMaxAnimationSpeed", &PlayerAnimationC::runMaxAnimationSpeed)
      .field("mainModel", &PlayerAnimationC::mainModel)
      .field("idle", &PlayerAnimationC::idle)
      .field("walk", &PlayerAnimationC::walk)
      .field("run", &PlayerAnimationC::run)
      .field("jump", &PlayerAnimationC::jump)
      .field("die", &PlayerAnimationC::die)
      .op("AnimationSpeedSet", &PlayerAnimationC::AnimationSpeedSet)
      .op("AnimPlay", &PlayerAnimationC::AnimPlay)
      .check(&PlayerAnimationC::checkFlags);
}

}  // namespace gh
