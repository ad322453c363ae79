/*
 * Keeps the scope in the navigator's set while enabled; the navigator's constructor gathers those
 * enabled before it existed.
 */
#include "engine/ui/FocusScope.h"

#include "engine/core/World.h"
#include "engine/ui/FocusNavigator.h"

namespace gh {

void FocusScope::onEnable() {
  if (FocusNavigator* n = world().service<FocusNavigator>()) n->scopes.add(this);
}

void FocusScope::onDisable() {
  if (FocusNavigator* n = world().service<FocusNavigator>()) n->scopes.remove(this);
}

}  // namespace gh
