#include "art/LeavesWith.h"

#include "engine/core/GameObject.h"

namespace gh {

// The stop is the nearest object of that name beside the prop or beside one of its parents.
void LeavesWith::start() {
  for (GameObject* above = gameObject().parent(); above && !stop_; above = above->parent())
    if (GameObject* s = above->findChild(stop)) stop_ = s->ref();
}

void LeavesWith::update() {
  GameObject* s = stop_.get();
  const bool active = s && s->activeInHierarchy();
  if (active) shown_ = true;
  if (shown_ && !active) gameObject().setActive(false);
}

}  // namespace gh
