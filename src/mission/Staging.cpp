/*
 * Carries out the mission's steps on scene objects by finding the component that does the work and
 * calling it. Most steps go through componentOf, which passes over a null object in silence but
 * reports an object that lacks the component; either way the caller gets null and does nothing.
 * The steps for a car's navigation and patrol look their component up by class name instead. A
 * skid takes two steps in order: skidToRest starts the braking, then arriveWhereStopped is asked
 * until it returns true.
 */
#include "mission/Staging.h"

#include "character/PlayerInputControllerC.h"
#include "mission/TransformRigidBody.h"
#include "character/WheelRotator.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Minimap.h"
#include "engine/ui/Text.h"

namespace gh::staging {

namespace {

void reportMissing(GameObject& o, std::string_view className, std::string_view step) {
  // Path, class and step are all part of the message, so two different steps that fail on one
  // object give two different lines.
  o.world().console().logOnce("object " + o.path() + ": no " + std::string(className) + " for " + std::string(step));
}

// Components named by their registered class: the navigation of the cutscene cars, whose classes
// come with the cutscenes.
Component* componentNamed(GameObject* o, std::string_view className, std::string_view step) {
  if (!o) return nullptr;
  // The name must match exactly and the first match wins, so a second component of that class on
  // the object is left alone.
  for (const auto& c : o->components())
    if (c->className() == className) return c.get();
  reportMissing(*o, className, step);
  return nullptr;
}

// The component of the object that a step works through; an object without one is reported.
template <class T>
T* componentOf(GameObject* o, std::string_view step) {
  if (!o) return nullptr;
  if (T* c = o->getComponent<T>()) return c;
  // The registry is asked only for the name to report; a type it does not know is reported as "its
  // component".
  const ComponentClass* cls = o->world().registry().find(std::type_index(typeid(T)));
  reportMissing(*o, cls ? cls->name : std::string("its component"), step);
  return nullptr;
}

}  // namespace

// Triggers go to the trace too: the fade and the figures' moves are what a run's reader follows.
void fireTrigger(GameObject* animated, std::string_view trigger) {
  // The trace event is written only when an Animator was found, so a trigger that reached nothing
  // does not show up in the trace.
  if (auto* a = componentOf<Animator>(animated, "the trigger " + std::string(trigger))) {
    a->setTrigger(trigger);
    animated->world().traceEvent("trigger", animated->path(), trigger);
  }
}
void resetTrigger(GameObject* animated, std::string_view trigger) {
  if (auto* a = componentOf<Animator>(animated, "the trigger " + std::string(trigger))) {
    a->resetTrigger(trigger);
    animated->world().traceEvent("trigger", animated->path(), "reset " + std::string(trigger));
  }
}
void checkTriggers(FieldFaults& faults, std::string_view field, const GameObject* animated,
                   std::initializer_list<std::string_view> triggers) {
  if (!animated) return;
  const Animator* a = animated->getComponent<Animator>();
  // Without an Animator there is no controller to search, so this one fault stands for all the
  // triggers.
  if (!a) return faults.fault(field, "@" + animated->path() + " has no Animator for its triggers");
  // A negative index means the controller does not know the name. The loop goes on after a fault,
  // so one load lists every trigger that is absent.
  for (std::string_view t : triggers)
    if (a->graph->triggerIndex(std::string(t)) < 0)
      faults.fault(field, "the controller of @" + animated->path() + " has no trigger '" + std::string(t) + "'");
}
void setAnimationEnabled(GameObject* animated, bool enabled) {
  if (auto* a = componentOf<Animator>(animated, "switching its animation")) a->setEnabled(enabled);
}
std::string animationState(GameObject* animated) {
  auto* a = componentOf<Animator>(animated, "reading its animation");
  return a ? a->currentState() : std::string();
}
void setWalkEnabled(GameObject* walker, bool enabled) {
  if (auto* walk = componentOf<TransformRigidBody>(walker, "switching its walk")) walk->setEnabled(enabled);
}

void switchToCar(GameObject* character) {
  if (auto* controller = componentOf<PlayerInputControllerC>(character, "getting into the vehicle"))
    controller->switchToCar();
}

void toggleNavigation(GameObject* driven) {
  // Flips the present state instead of setting a given one: a second call undoes the first, so
  // callers must keep count.
  if (Component* agent = componentNamed(driven, "NavMeshAgent", "switching its navigation"))
    agent->setEnabled(!agent->enabled());
}
void setPatrolEnabled(GameObject* driven, bool enabled) {
  if (Component* patrol = componentNamed(driven, "Patrol", "switching its patrol")) patrol->setEnabled(enabled);
}
void skidToRest(GameObject* driven, float deceleration) {
  setPatrolEnabled(driven, false);
  auto* agent = componentOf<NavMeshAgent>(driven, "skidding to rest");
  // A rate of zero would divide by zero below and a negative one would put the destination behind
  // the car; the patrol has been switched off by then all the same.
  if (!agent || deceleration <= 0) return;
  // Read before the agent's speed is set to 0, because the stopping distance is worked out from
  // the speed at the start of the skid.
  const Vec3 v = agent->velocity();
  const float speed = glm::length(Vec2(v.x, v.z));
  agent->speed = 0;
  agent->acceleration = deceleration;
  // Braking from speed s at rate a covers s * s / (2 * a); v already holds one factor s, so it is
  // scaled by s / (2 * a). On level ground 10 m/s at 5 m/s² gives a factor of 1 and a point 10 m
  // ahead. A car that hardly moves keeps its old destination.
  if (speed > 0.01f)
    agent->setDestination(driven->transform().position() + v * (speed / (2 * deceleration)));
}
bool arriveWhereStopped(GameObject* driven) {
  auto* agent = driven ? driven->getComponent<NavMeshAgent>() : nullptr;
  // A missing or inactive agent counts as arrived, so that a caller waiting for true is not held
  // up; nothing is logged for it here.
  if (!agent || !agent->isActiveAndEnabled()) return true;
  // Only a velocity of exactly zero counts as rest, so the last slow crawl of a skid still returns
  // false.
  if (glm::length(agent->velocity()) > 0) return false;
  agent->setDestination(driven->transform().position());
  return true;
}
void setWheelSpinEnabled(GameObject* wheel, bool enabled) {
  if (auto* spin = componentOf<WheelRotator>(wheel, "switching its spin")) spin->setEnabled(enabled);
}

void setDrag(GameObject* body, float drag) {
  if (auto* rb = componentOf<RigidBody>(body, "setting its drag")) rb->drag = drag;
}
// Takes Euler angles in degrees and turns them into a quaternion for the body; an object without a
// body is an expected case, so it is not reported.
void setBodyRotation(GameObject* body, Vec3 eulerDegrees) {
  // Without a body the object itself is turned.
  if (auto* rb = body ? body->getComponent<RigidBody>() : nullptr)
    rb->setRotation(eulerToQuat(eulerDegrees));
  else if (body)
    body->transform().setEulerAngles(eulerDegrees);
}
void freezeBody(GameObject* body) {
  if (auto* rb = componentOf<RigidBody>(body, "freezing it")) rb->setConstraints(RigidBody::FreezeAll);
}

void setText(GameObject* textObject, const std::string& text) {
  if (auto* t = componentOf<Text>(textObject, "showing a text")) t->text = text;
}
void setOpacity(GameObject* drawn, float opacity) {
  // Only the alpha changes, and it is stored as given without clamping, so the caller must keep it
  // within 0 to 1.
  if (auto* mesh = componentOf<MeshRenderer>(drawn, "fading it")) mesh->color.w = opacity;
}
// A figure is drawn by the meshes of its jointed parts.
void hideSkinnedMesh(GameObject* figure) {
  if (!figure) return;
  // Each mesh is switched off by itself; a figure without meshes is passed over without a report.
  for (MeshRenderer* mesh : figure->getComponentsInChildren<MeshRenderer>(true)) mesh->setEnabled(false);
}

void playOnce(GameObject* withSource, const std::string& clip, float volume) {
  if (auto* source = componentOf<AudioSource>(withSource, "the sound " + clip)) source->playOneShot(clip, volume);
}
void setAudioEnabled(GameObject* withSource, bool enabled) {
  if (auto* source = componentOf<AudioSource>(withSource, "switching its sound")) source->setEnabled(enabled);
}
void setListenerVolume(World& world, float volume) { AudioListener::setVolume(world, volume); }

void setMiniMapTarget(GameObject* miniMap, GameObject* target) {
  if (auto* map = componentOf<MiniMap>(miniMap, "following a target")) map->setTarget(target);
}
// Hands the flag to the marker and leaves the component enabled, whereas setMarkerEnabled switches
// the component itself.
void setMarkerShownActive(GameObject* marked, bool shownActive) {
  if (auto* marker = componentOf<MinimapMarker>(marked, "showing its marker")) marker->setShownActive(shownActive);
}
void setMarkerEnabled(GameObject* marked, bool enabled) {
  if (auto* marker = componentOf<MinimapMarker>(marked, "switching its marker")) marker->setEnabled(enabled);
}

}  // namespace gh::staging
