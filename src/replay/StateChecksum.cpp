/*
 * Folds the vehicle's and walker's floats into one 32-bit number, which RunKeeper stores and
 * RunReplayer compares. The order of the adds is part of the result: changing it makes existing
 * replays diverge.
 */
#include "replay/StateChecksum.h"

#include <cstring>

#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"

namespace gh {

namespace {

// FNV-1a over the floats' bits: any change in the last bit shows.
struct Fnv {
  uint32_t h = 2166136261u;
  void add(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    // Shifting takes the lowest byte first whatever the machine's byte order.
    for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xffu)) * 16777619u;
  }
  void add(Vec3 v) { add(v.x), add(v.y), add(v.z); }
  void add(Quat q) { add(q.x), add(q.y), add(q.z), add(q.w); }
};

}  // namespace

uint32_t stateChecksum() {
  Fnv sum;
  const GameManager* gm = GameManager::Instance;
  // Without a mission the sum is the bare starting value, equal on both sides.
  if (!gm || !gm->manager) return sum.h;
  if (const GameObject* car = gm->manager->currentCar()) {
    if (const auto* body = car->getComponent<RigidBody>()) {
      sum.add(body->position());
      sum.add(body->rotation());
      sum.add(body->velocity());
      sum.add(body->angularVelocity());
    } else {
      // Without a body, only the position can be summed.
      sum.add(car->transform().position());
    }
  }
  if (const GameObject* walker = gm->manager->character.get()) sum.add(walker->transform().position());
  return sum.h;
}

}  // namespace gh
