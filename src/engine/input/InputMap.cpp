/*
 * Collects the input names a game declares through chained calls, then answers lookups on them.
 * Each declaring call also enters its names in the lists of known axes and buttons, which isAxis,
 * isButton and axisList read. Lookups scan in order of declaration.
 */
#include "engine/input/InputMap.h"

#include <algorithm>

namespace gh {

namespace {

bool listed(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void InputMap::addAxis(const std::string& name) {
  // An empty name means nothing is driven. An axis named by both a stick and an action is listed
  // once.
  if (!name.empty() && !listed(axes_, name)) axes_.push_back(name);
}

void InputMap::addButton(const std::string& name) {
  if (!name.empty() && !listed(buttons_, name)) buttons_.push_back(name);
}

InputMap& InputMap::sticks(Sticks s) {
  sticks_ = std::move(s);
  for (const std::string* axis : {&sticks_.moveX, &sticks_.moveY, &sticks_.lookX, &sticks_.lookY}) addAxis(*axis);
  return *this;
}

InputMap& InputMap::action(InputAction a) {
  addButton(a.button);
  addAxis(a.axis);
  // Must follow the two calls above, since the move may empty the names they read.
  actions_.push_back(std::move(a));
  return *this;
}

InputMap& InputMap::leftClick(std::string buttonName) {
  leftClick_ = std::move(buttonName);
  addButton(leftClick_);
  return *this;
}

InputMap& InputMap::focusLost(std::string buttonName) {
  focusLost_ = std::move(buttonName);
  addButton(focusLost_);
  return *this;
}

InputMap& InputMap::button(std::string name) {
  addButton(name);
  return *this;
}

const InputAction* InputMap::find(std::string_view actionName) const {
  // With duplicate names the first declared wins. The pointer leads into actions_, so declaring
  // another action can invalidate it.
  auto it = std::find_if(actions_.begin(), actions_.end(), [&](const InputAction& a) { return a.name == actionName; });
  return it == actions_.end() ? nullptr : &*it;
}

bool InputMap::isAxis(std::string_view name) const { return listed(axes_, name); }
bool InputMap::isButton(std::string_view name) const { return listed(buttons_, name); }

std::string InputMap::axisList() const {
  std::string list;
  for (const std::string& axis : axes_) list += (list.empty() ? "" : ", ") + axis;
  return list;
}

}  // namespace gh
