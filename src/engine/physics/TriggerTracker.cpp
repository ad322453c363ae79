#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"

namespace gh {

namespace {

// Every active, enabled component of who hears it. The list is copied first: a component may add
// or remove components, or switch objects, while it is being told.
void tell(GameObject& who, GameObject& other, bool enter) {
  const std::vector<std::shared_ptr<Component>> listeners = who.components();
  for (const auto& c : listeners) {
    if (!c->isActiveAndEnabled()) continue;
    if (enter)
      c->onTriggerEnter(other);
    else
      c->onTriggerExit(other);
  }
}

}  // namespace

bool TriggerTracker::before(const Overlap& a, const Overlap& b) {
  return a.trigger.id != b.trigger.id ? a.trigger.id < b.trigger.id : a.other.id < b.other.id;
}

bool TriggerTracker::contains(const Overlap& pair) const {
  return std::binary_search(pairs_.begin(), pairs_.end(), pair, before);
}

void TriggerTracker::tellBoth(const Overlap& pair, bool enter) {
  // Both objects stay alive while they are told, even if one is being torn down.
  std::shared_ptr<GameObject> trigger = pair.trigger.object.weak().lock();
  std::shared_ptr<GameObject> other = pair.other.object.weak().lock();
  if (!trigger || !other) return;
  tell(*trigger, *other, enter);
  tell(*other, *trigger, enter);
}

void TriggerTracker::update(std::vector<Overlap> now) {
  std::sort(now.begin(), now.end(), before);
  std::vector<Overlap> exits, enters;
  std::set_difference(pairs_.begin(), pairs_.end(), now.begin(), now.end(), std::back_inserter(exits), before);
  std::set_difference(now.begin(), now.end(), pairs_.begin(), pairs_.end(), std::back_inserter(enters), before);
  // The new set is in place before anyone hears of it, so that what listeners do (switching
  // things off, which ends overlaps at once) works on the current state.
  pairs_ = std::move(now);
  for (const Overlap& pair : exits) tellBoth(pair, false);
  for (const Overlap& pair : enters)
    if (contains(pair)) tellBoth(pair, true);  // a listener may have ended it already
}

void TriggerTracker::removed(uint64_t id) {
  std::vector<Overlap> ended;
  std::erase_if(pairs_, [&](const Overlap& p) {
    if (p.trigger.id != id && p.other.id != id) return false;
    ended.push_back(p);
    return true;
  });
  for (const Overlap& pair : ended) tellBoth(pair, false);
}

}  // namespace gh
