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

// A route's markers, as many as the route table says it has.
template <class T>
FieldSpec routeField(std::string name, std::vector<Ref<GameObject>> T::*member) {
  const size_t least = size_t(routeLength(name));
  return listOfAtLeast(std::move(name), member, least, "the route's start and its gates");
}

}  // namespace gh::mission
