// The name of an operation that component class C registers, for code that schedules it by name.
// Declared once, as a constant of the class beside its registration, which registers the
// operation under it (ClassBuilder::op); every delayed call to it names the constant. A misspelt
// name then does not build, and a call can only go to a component of the class that has it.
#pragma once

#include <string_view>
#include <type_traits>

namespace gh {

template <class C>
struct OperationName {
  std::string_view name;
};

// Schedules target's operation after delaySeconds of scaled time (see Component::invoke).
template <class C>
void schedule(std::type_identity_t<C>& target, OperationName<C> operation, double delaySeconds) {
  target.invoke(operation.name, delaySeconds);
}

}  // namespace gh
