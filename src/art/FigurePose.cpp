/*
 * Animates a jointed figure in code, without stored clips. awake finds the joints and records
 * their rest pose; each update then turns the state name into a PoseState, advances one shared
 * cycle phase and sets target angles for a person or a dog. Joints move part of the way to their
 * targets each frame, as offsets from rest, so awake has to run before the first update.
 */
#include "art/FigurePose.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/World.h"
#include "art/FigureAnimation.h"

namespace gh {

namespace {

constexpr float kTau = 6.28318530718f;

// Only the haystack is lowered, so needles must be written in lower case.
bool has(std::string_view haystack, std::string_view needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         }) != haystack.end();
}

}  // namespace

// The first match wins, so the order matters: "walk_carry" gives Carry, because carry is tested
// before walk. A name that matches nothing gives Idle.
PoseState poseStateOf(std::string_view n) {
  if (has(n, "die") || has(n, "dead") || has(n, "dying")) return PoseState::Die;
  if (has(n, "kneel") || has(n, "tend") || has(n, "cpr")) return PoseState::Kneel;
  if (has(n, "carry")) return PoseState::Carry;
  if (has(n, "wave") || has(n, "help")) return PoseState::Wave;
  if (has(n, "jump") || has(n, "fall") || has(n, "air")) return PoseState::Jump;
  if (has(n, "run") || has(n, "sprint")) return PoseState::Run;
  if (has(n, "walk")) return PoseState::Walk;
  return PoseState::Idle;
}

// A non-empty controller name wins even when it matches no pose; the state field is not consulted
// then.
PoseState FigurePose::currentState() const {
  const std::string fromController = figureAnimationState(gameObject());
  return poseStateOf(fromController.empty() ? state : fromController);
}

// A missing child leaves t null, and ease then skips that joint while the rest of the figure still
// moves.
void FigurePose::bind(Joint& j, const char* path) {
  GameObject* o = gameObject().findChild(path);
  j.t = o ? &o->transform() : nullptr;
  if (j.t) j.restPosition = j.t->localPosition(), j.restRotation = j.t->localRotation();
}

void FigurePose::checkFields(FieldFaults& faults) const {
  if (kind != "person" && kind != "dog") faults.fault("kind", "'" + kind + "' is not person or dog");
  static const char* const poses[] = {"idle", "walk", "run", "jump", "die", "carry", "kneel", "wave"};
  std::string lower = state;
  for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  if (std::find(std::begin(poses), std::end(poses), lower) == std::end(poses))
    faults.fault("state", "'" + state + "' is not idle, walk, run, jump, die, carry, kneel or wave");
}

// Both rigs share the same seven joints, so a_ is a torso on a person but a head on a dog.
void FigurePose::awake() {
  logDataFaults();
  const bool dog = kind == "dog";
  if (dog) {
    bind(root_, "Body"), bind(a_, "Body/Head"), bind(b_, "Body/Tail"), bind(c_, "Body/LegFL"), bind(d_, "Body/LegFR"),
        bind(e_, "Body/LegBL"), bind(f_, "Body/LegBR");
  } else {
    bind(root_, "Hips"), bind(a_, "Hips/Torso"), bind(b_, "Hips/Torso/Head"), bind(c_, "Hips/Torso/ArmL"),
        bind(d_, "Hips/Torso/ArmR"), bind(e_, "Hips/LegL"), bind(f_, "Hips/LegR");
  }
  if (!root_.t) world().console().log("object " + gameObject().path() + ", FigurePose: no " + (dog ? "Body" : "Hips") + " below it");
}

// The offset is kept in angles and applied to the rest rotation afresh, so nothing accumulates in
// the transform itself.
void FigurePose::ease(Joint& j, Vec3 target, float blend) {
  if (!j.t) return;
  j.angles += (target - j.angles) * blend;
  j.t->setLocalRotation(j.restRotation * eulerToQuat(j.angles));
}

void FigurePose::update() {
  const float dt = float(world().time().deltaTime);
  const PoseState s = currentState();
  const float rate = (s == PoseState::Run                                                ? 2.6f
                      : s == PoseState::Walk || s == PoseState::Carry || s == PoseState::Wave ? 1.7f
                                                                                              : 0.4f) *
                     cycleSpeed;
  // The phase carries on through a change of state, so the swing does not jump. Running at
  // cycleSpeed 1, a frame of 0.1 s adds 0.26.
  phase_ = std::fmod(phase_ + dt * rate, 1.0f);
  // The exponential makes easing independent of frame rate: one step of 0.1 s covers about 63% of
  // the way, and so do two of 0.05 s. A zero dt gives blend 0 and holds the pose.
  const float blend = 1 - std::exp(-dt * 10);
  if (kind == "dog")
    poseDog(s, blend);
  else
    posePerson(s, blend);
}

void FigurePose::posePerson(PoseState s, float blend) {
  const float swing = std::sin(phase_ * kTau);
  // Everything starts at zero, so a case sets only what differs from the rest pose.
  float stride = 0, arms = 0, lean = 0, bob = 0, drop = 0;
  Vec3 hips(0), armL(0), armR(0), legL(0), legR(0), head(0);
  switch (s) {
    case PoseState::Idle:
      armL.z = -4 - 2 * swing, armR.z = 4 + 2 * swing, head.x = swing * 2;
      break;
    case PoseState::Walk:
      stride = 28, arms = 22, bob = 0.03f;
      break;
    case PoseState::Run:
      stride = 48, arms = 45, lean = 14, bob = 0.07f;
      break;
    case PoseState::Carry:
      stride = 20, bob = 0.02f;
      armL.x = armR.x = -75;  // both arms forward, under the load
      break;
    case PoseState::Jump:
      legL.x = -25, legR.x = 12, armL.x = -150, armR.x = -150, armL.z = -10, armR.z = 10;
      break;
    case PoseState::Kneel:
      drop = 0.42f, lean = 20, legL.x = -85, legR.x = 35, armL.x = -45, armR.x = -55, head.x = 15;
      break;
    case PoseState::Die:
      drop = 0.78f, hips.x = -88, armL.z = -60, armR.z = 60, legL.z = -6, legR.z = 6;
      break;
    case PoseState::Wave:
      // Both arms up and swung from side to side over the head, the body bobbing: calling for help.
      armL.x = armR.x = -160, armL.z = -25 + 30 * swing, armR.z = 25 + 30 * swing, head.z = 6 * swing;
      bob = 0.1f;
      break;
  }
  // A forward swing is a negative turn about x: the limbs hang along -y.
  legL.x += -stride * swing, legR.x += stride * swing;
  // Arms swing against the leg on their own side: walking at swing 1, the left leg is at -28 and
  // the left arm at +22.
  if (s != PoseState::Carry) armL.x += arms * swing, armR.x += -arms * swing;
  ease(root_, hips, blend);
  ease(a_, Vec3(lean, 0, 0), blend);
  ease(b_, head, blend);
  ease(c_, armL, blend), ease(d_, armR, blend), ease(e_, legL, blend), ease(f_, legR, blend);
  // The drop is eased apart from the bob, so kneeling or dying sinks gradually.
  rootDrop_ += (drop - rootDrop_) * blend;
  // abs lifts the body twice per cycle, once for each leg's swing.
  if (root_.t) root_.t->setLocalPosition(root_.restPosition + Vec3(0, std::abs(swing) * bob - rootDrop_, 0));
}

// A dog has fewer poses: Carry walks, Jump gallops, Kneel lies down like Die, and Wave stands like
// Idle.
void FigurePose::poseDog(PoseState s, float blend) {
  const float swing = std::sin(phase_ * kTau);
  float stride = 0, drop = 0;
  Vec3 body(0), head(0), tail(0, swing * 25, 0);
  bool gallop = false;
  switch (s) {
    case PoseState::Walk:
    case PoseState::Carry:
      stride = 25;
      break;
    case PoseState::Run:
    case PoseState::Jump:
      stride = 45, gallop = true, tail = Vec3(-20, swing * 10, 0);
      break;
    case PoseState::Die:
    case PoseState::Kneel:
      drop = 0.25f, body.z = 85, tail = Vec3(0), head.x = 10;
      break;
    case PoseState::Idle:
    case PoseState::Wave:
      head.x = swing * 3;
      break;
  }
  // Walking dogs move diagonal pairs together; galloping ones move the front pair, then the back.
  const float a = -stride * swing;
  // At swing 1 a walking dog has front left and back right at -25 and the other two at +25;
  // galloping, both front legs are at -45 and both back legs at +45.
  ease(root_, body, blend);
  ease(a_, head, blend);
  ease(b_, tail, blend);
  ease(c_, Vec3(a, 0, 0), blend);                   // front left
  ease(d_, Vec3(gallop ? a : -a, 0, 0), blend);     // front right
  ease(e_, Vec3(-a, 0, 0), blend);                  // back left
  ease(f_, Vec3(gallop ? -a : a, 0, 0), blend);     // back right
  rootDrop_ += (drop - rootDrop_) * blend;
  if (root_.t) root_.t->setLocalPosition(root_.restPosition - Vec3(0, rootDrop_, 0));
}

}  // namespace gh
