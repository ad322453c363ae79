#include "mission/Staging.h"

#include "character/PlayerInputControllerC.h"
#include "character/TransformRigidBody.h"
#include "character/WheelRotator.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Minimap.h"
#include "platform/ui/Text.h"

namespace gh::staging {

namespace {

// Components named by their registered class: the navigation of the cutscene cars, whose classes
// come with the cutscenes.
void setEnabledByClass(GameObject* o, std::string_view className, bool enabled) {
  if (!o) return;
  for (const auto& c : o->components())
    if (c->className() == className) c->setEnabled(enabled);
}

template <class T>
T* componentOf(GameObject* o) {
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

// Triggers go to the trace too: the fade and the figures' moves are what a run's reader follows.
void fireTrigger(GameObject* animated, std::string_view trigger) {
  if (auto* a = componentOf<Animator>(animated)) {
    a->setTrigger(trigger);
    animated->world().traceEvent("trigger", animated->path(), trigger);
  }
}
void resetTrigger(GameObject* animated, std::string_view trigger) {
  if (auto* a = componentOf<Animator>(animated)) {
    a->resetTrigger(trigger);
    animated->world().traceEvent("trigger", animated->path(), "reset " + std::string(trigger));
  }
}
void setAnimationEnabled(GameObject* animated, bool enabled) {
  if (auto* a = componentOf<Animator>(animated)) a->setEnabled(enabled);
}
void setWalkEnabled(GameObject* walker, bool enabled) {
  if (auto* walk = componentOf<TransformRigidBody>(walker)) walk->setEnabled(enabled);
}

void switchToCar(GameObject* character) {
  if (auto* controller = componentOf<PlayerInputControllerC>(character)) controller->switchToCar();
}

void toggleNavigation(GameObject* driven) {
  if (!driven) return;
  for (const auto& c : driven->components())
    if (c->className() == "NavMeshAgent") c->setEnabled(!c->enabled());
}
void setPatrolEnabled(GameObject* driven, bool enabled) { setEnabledByClass(driven, "Patrol", enabled); }
void setWheelSpinEnabled(GameObject* wheel, bool enabled) {
  if (auto* spin = componentOf<WheelRotator>(wheel)) spin->setEnabled(enabled);
}

void setDrag(GameObject* body, float drag) {
  if (auto* rb = componentOf<RigidBody>(body)) rb->drag = drag;
}
void setBodyRotation(GameObject* body, Vec3 eulerDegrees) {
  if (auto* rb = componentOf<RigidBody>(body))
    rb->setRotation(eulerToQuat(eulerDegrees));
  else if (body)
    body->transform().setEulerAngles(eulerDegrees);
}
void freezeBody(GameObject* body) {
  if (auto* rb = componentOf<RigidBody>(body)) rb->setConstraints(RigidBody::FreezeAll);
}

void setText(GameObject* textObject, const std::string& text) {
  if (auto* t = componentOf<Text>(textObject)) t->text = text;
}
// A figure is drawn by the meshes of its jointed parts.
void hideSkinnedMesh(GameObject* figure) {
  if (!figure) return;
  for (MeshRenderer* mesh : figure->getComponentsInChildren<MeshRenderer>(true)) mesh->setEnabled(false);
}

void playOnce(GameObject* withSource, const std::string& clip, float volume) {
  if (auto* source = componentOf<AudioSource>(withSource)) source->playOneShot(clip, volume);
}
void setAudioEnabled(GameObject* withSource, bool enabled) {
  if (auto* source = componentOf<AudioSource>(withSource)) source->setEnabled(enabled);
}
void setListenerVolume(World& world, float volume) { AudioListener::setVolume(world, volume); }

void setMiniMapTarget(GameObject* miniMap, GameObject* target) {
  if (auto* map = componentOf<MiniMap>(miniMap)) map->setTarget(target);
}
void setMarkerShownActive(GameObject* marked, bool shownActive) {
  if (auto* marker = componentOf<MinimapMarker>(marked)) marker->setShownActive(shownActive);
}
void setMarkerEnabled(GameObject* marked, bool enabled) {
  if (auto* marker = componentOf<MinimapMarker>(marked)) marker->setEnabled(enabled);
}

}  // namespace gh::staging
