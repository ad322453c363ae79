/*
 * Keeps a scope in the focus navigator's list while it is enabled; without a navigator service it
 * does nothing.
 */
#include "platform/ui/FocusScope.h"

#include "platform/core/World.h"
#include "platform/ui/FocusNavigator.h"

namespace gh {

void FocusScope::onEnable() {
  if (FocusNavigator* n = world().service<FocusNavigator>()) n->scopes.add(this);
}

void FocusScope::onDisable() {
  if (FocusNavigator* n = world().service<FocusNavigator>()) n->scopes.remove(this);
}

}  // namespace gh
