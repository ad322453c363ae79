/*
 * Moves the object by a per-level step each frame, scaled by the frame's time; the level is read
 * from GameManager on every update, so a change of level takes effect at once.
 */
#include "mission/TransformRigidBody.h"

#include "engine/scene/SceneRefs.h"
#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

void TransformRigidBody::start() { rb = getComponent<RigidBody>(); }

void TransformRigidBody::update() {
  const GameManager* gm = GameManager::Instance;
  if (!gm) return;
  const float dt = float(world().time().deltaTime);
  Vec3 p = transform().position();
  switch (gm->lvl) {
    case 3:
    case 7:
    case 8:
    case 9:
      p.x += 3 * dt;
      break;
    case 4:
      p.z -= 2 * dt;
      break;
    case 5: {
      const Manager* set = gm->getComponent<Manager>();
      if (activeInHierarchy(set ? set->currentCar() : nullptr))
        p.x -= 2 * dt;
      else
        p.x += 3 * dt;
      break;
    }
    case 6:
      // The two steps add up: with doctor6 active and dt 0.1, p gains 0.3 in x and 0.1 in z.
      if (activeInHierarchy(gm->doctor6.get())) {
        p.x += 3 * dt;
        transform().setPosition(p);
      }
      p.z += dt;
      break;
    case 10:
      p.x += 2 * dt;
      break;
    default:
      // Leaves before the final setPosition, so other levels never write the transform.
      return;
  }
  transform().setPosition(p);
}

void TransformRigidBody::describe(ComponentRegistry& registry) { registry.add<TransformRigidBody>("TransformRigidBody"); }

}  // namespace gh
