// How the mission reaches the engine's pieces on the objects of its scenes: the fade's and the
// figures' animation, the vehicle's body, the texts, the sounds, the minimap.
//
// The mission's rules name objects, not engine classes; this is the one place that knows which
// component of an object does the work. Every step tolerates a missing object or component, so
// that an unfinished set piece never stops a mission; an object that is there without the
// component a step needs is logged once ("object PATH: no CLASS for STEP"), so that the step
// doing nothing is seen.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace gh {
class FieldFaults;
class GameObject;
class World;
}  // namespace gh

namespace gh::staging {

// The animation controller of the object.
void fireTrigger(GameObject* animated, std::string_view trigger);
void resetTrigger(GameObject* animated, std::string_view trigger);
// The check, as a scene loads, that the controller of the object in field has every one of the
// triggers a component fires on it; an unset field is left to the scene's other checks.
void checkTriggers(FieldFaults& faults, std::string_view field, const GameObject* animated,
                   std::initializer_list<std::string_view> triggers);
void setAnimationEnabled(GameObject* animated, bool enabled);
// The state its animation is in, or nothing.
std::string animationState(GameObject* animated);
// The straight-line walker of the hand-off scenes (TransformRigidBody).
void setWalkEnabled(GameObject* walker, bool enabled);

// The on-foot controller of the walking driver hands control to the vehicle.
void switchToCar(GameObject* character);

// The navigation agent and the waypoint follower that drive a cutscene car.
void toggleNavigation(GameObject* driven);
void setPatrolEnabled(GameObject* driven, bool enabled);
// A cutscene car's drive ends in a skid: its waypoints are given up and its agent brakes at
// deceleration (m/s²) to rest where that brings it, the destination it then reaches.
void skidToRest(GameObject* driven, float deceleration);
// Once the skid has brought it to rest, the car's destination is where it stands, so that it has
// arrived; true from then on (and for a car without an agent).
bool arriveWhereStopped(GameObject* driven);
// The wheel spinner of a cutscene car's wheel.
void setWheelSpinEnabled(GameObject* wheel, bool enabled);

// The rigid body of the object.
void setDrag(GameObject* body, float drag);
void setBodyRotation(GameObject* body, Vec3 eulerDegrees);
void freezeBody(GameObject* body);

// The text shown by the object.
void setText(GameObject* textObject, const std::string& text);
// How opaque the object's mesh is drawn, 0..1.
void setOpacity(GameObject* drawn, float opacity);
// Stops drawing the object's skinned mesh; the object itself stays active.
void hideSkinnedMesh(GameObject* figure);

// Sounds, through the object's audio source.
void playOnce(GameObject* withSource, const std::string& clip, float volume = 1);
void setAudioEnabled(GameObject* withSource, bool enabled);
void setListenerVolume(World& world, float volume);

// The minimap carried by miniMap follows target; marker shows the object's own minimap marker.
void setMiniMapTarget(GameObject* miniMap, GameObject* target);
void setMarkerShownActive(GameObject* marked, bool shownActive);
void setMarkerEnabled(GameObject* marked, bool enabled);

}  // namespace gh::staging
