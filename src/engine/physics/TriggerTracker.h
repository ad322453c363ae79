// Trigger enter and exit notifications.
//
// Enter and exit are found by comparing the overlaps of consecutive physics steps: a pair that
// overlaps now and did not at the last step is an enter, one that did and no longer does is an
// exit. A pair is a trigger volume and a rigid body or character capsule (static colliders and
// other volumes do not count, and a volume never overlaps the body or capsule it belongs to).
//
// An exit is reported whenever two volumes stop overlapping, whatever the reason:
//   moved apart         at the next physics step, like any other change;
//   deactivated,
//   disabled, destroyed  at once, when the thing leaves the simulation: the overlaps it had end
//                        there, and the side that is still active hears the exit while the
//                        other object still exists (for a destroyed one, during its teardown at
//                        the end of the frame). The side that left is inactive by then and hears
//                        nothing, like any inactive component.
// Each side's object hears it: every active, enabled component of the volume's object gets
// onTriggerEnter/onTriggerExit with the other's object, and the same the other way round. For a
// rigid body the object is the one that carries the RigidBody, whichever of its colliders touched.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace gh {

class GameObject;

class TriggerTracker {
 public:
  struct Side {
    uint64_t id = 0;
    Ref<GameObject> object;
  };
  struct Overlap {
    Side trigger;
    Side other;
  };

  // The overlaps of this step, in any order and without duplicates; sends the exits of pairs
  // that are gone, then the enters of new pairs.
  void update(std::vector<Overlap> now);
  // A volume, body or capsule left the simulation: its overlaps end now.
  void removed(uint64_t id);
  size_t count() const { return pairs_.size(); }

 private:
  static bool before(const Overlap& a, const Overlap& b);
  static void tellBoth(const Overlap& pair, bool enter);
  bool contains(const Overlap& pair) const;

  std::vector<Overlap> pairs_;  // sorted by (trigger id, other id)
};

}  // namespace gh
