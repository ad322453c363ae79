// Scene lists that the mission indexes by level, vehicle or route step. A list that is too short
// would leave a level without its panel or a route without its last gate, so the scene is refused
// when it loads, naming the field, rather than the mission stalling halfway.
#pragma once

#include <string>
#include <vector>

#include "mission/RouteLengths.h"
#include "engine/scene/FieldBinding.h"

namespace gh::mission {

template <class T>
FieldSpec listOfAtLeast(std::string name, std::vector<Ref<GameObject>> T::*member, size_t least, const char* what) {
  FieldSpec spec;
  spec.name = std::move(name);
  spec.typeName = "a list of at least " + std::to_string(least) + " references";
  spec.bind = [member, least, what](Component& c, const scenetext::Value& v, FieldBinder& binder) -> std::string {
    auto& list = static_cast<T&>(c).*member;
    std::string fault = binding::convert(v, list, binder);
    if (!fault.empty()) return fault;
    if (list.size() < least)
      return "needs at least " + std::to_string(least) + " entries (" + what + "), has " + std::to_string(list.size());
    return {};
  };
  return spec;
}

// A route's markers, as many as the route table says it has: the gates of a level's route
// object (`@Levels/Level2/Route`), which the level's file lays out and the level checks against
// the table as it loads (mission/LevelRoutes.h), or a list of markers.
template <class T>
FieldSpec routeField(std::string name, std::vector<Ref<GameObject>> T::*member) {
  const size_t markers = size_t(routeLength(name));
  FieldSpec spec = listOfAtLeast(name, member, markers, "the route's start and its gates");
  spec.typeName = "a route object of " + std::to_string(markers) + " gates, or " + spec.typeName;
  spec.bind = [member, markers, name, asList = spec.bind](Component& c, const scenetext::Value& v, FieldBinder& binder) {
    if (v.kind != scenetext::Value::Kind::Ref) return asList(c, v, binder);
    auto& list = static_cast<T&>(c).*member;
    binder.defer(v.text, [&list, markers, routeName = routeOfField(name)](GameObject* route) -> std::string {
      if (route->name() != routeName)
        return "@" + route->path() + " is no route " + std::string(routeName) + " of a level (see the route table)";
      list.assign(route->children().begin(), route->children().end());
      if (list.size() == markers) return {};
      return "the route @" + route->path() + " has " + std::to_string(list.size()) + " gates, the route table gives it " +
             std::to_string(markers);
    });
    return std::string();
  };
  return spec;
}

}  // namespace gh::mission
