/*
 * Registers the Animator and Animation components under the names scenes use, binding their fields
 * by name and attaching the check each class makes of its own fields. The controller field takes
 * text lines but stores the graph parsed from them.
 */
#include "engine/anim/AnimComponents.h"

#include <variant>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

namespace {

// The controller's lines are read and checked when the scene loads: a fault names the line.
FieldSpec controllerField() {
  FieldSpec field;
  field.name = "controller";
  field.typeName = "a list of controller lines";
  field.bind = [](Component& c, const scenetext::Value& v, FieldBinder& binder) -> std::string {
    std::vector<std::string> lines;
    std::string fault = binding::convert(v, lines, binder);
    if (!fault.empty()) return fault;
    auto parsed = AnimatorGraph::parse(lines);
    if (auto* error = std::get_if<std::string>(&parsed)) return *error;
    // The graph is replaced only after the whole parse has succeeded, so a faulty line leaves the
    // old one in place. The cast holds because this field is registered for Animator alone.
    static_cast<Animator&>(c).graph = std::make_shared<const AnimatorGraph>(std::move(std::get<AnimatorGraph>(parsed)));
    return {};
  };
  return field;
}

}  // namespace

void describeAnimComponents(ComponentRegistry& registry) {
  registry.add<Animator>("Animator")
      .field(controllerField())
      .field("speed", &Animator::speed)
      .field("unscaledTime", &Animator::unscaledTime)
      .check(&Animator::checkFields);
  registry.add<Animation>("Animation")
      .field("clips", &Animation::clips)
      .field("clip", &Animation::clip)
      .field("playAutomatically", &Animation::playAutomatically)
      .check(&Animation::checkFields);
}

}  // namespace gh
