// The table of component classes: how to make one by name, the fields a scene file may set, and
// the named operations that delayed calls, buttons and animation events call.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/OperationName.h"
#include "engine/core/Ref.h"

namespace gh {

class Component;
class GameObject;
namespace scenetext {
struct Value;
}
class FieldBinder;

// The one argument a bound operation may take: nothing, an integer or an object.
struct OpArg {
  enum class Kind { None, Int, Object };
  Kind kind = Kind::None;
  int integer = 0;
  Ref<GameObject> object;

  static OpArg none() { return {}; }
  static OpArg of(int i) { return {Kind::Int, i, {}}; }
  static OpArg of(Ref<GameObject> o) { return {Kind::Object, 0, std::move(o)}; }
};

struct Operation {
  OpArg::Kind takes = OpArg::Kind::None;
  std::function<void(Component&, const OpArg&)> call;
};

// One settable field: its name, a short type name for messages, and how to set it from a scene
// value. bind returns an empty string on success, otherwise what was wrong with the value.
struct FieldSpec {
  std::string name;
  std::string typeName;
  std::function<std::string(Component&, const scenetext::Value&, FieldBinder&)> bind;
};

// Where a component's own check reports what is wrong with its data: the field and the fault.
class FieldFaults {
 public:
  virtual ~FieldFaults() = default;
  virtual void fault(std::string_view field, std::string what) = 0;
};

struct ComponentClass {
  std::string name;
  // Lower numbers start (and update) before higher ones; the default is 0.
  int startOrder = 0;
  std::function<std::shared_ptr<Component>()> create;
  std::map<std::string, Operation, std::less<>> operations;
  std::vector<FieldSpec> fields;
  // Checks a component's data once a scene is built and its references resolved: what a field's
  // type cannot tell (a mesh or sprite that does not exist, an operation its target lacks).
  // Scene loading refuses a scene with any fault found. May be empty.
  std::function<void(const Component&, FieldFaults&)> check;

  const Operation* operation(std::string_view n) const {
    auto it = operations.find(n);
    return it == operations.end() ? nullptr : &it->second;
  }
  const FieldSpec* field(std::string_view n) const {
    auto it = fieldIndex.find(n);
    return it == fieldIndex.end() ? nullptr : &fields[it->second];
  }
  // Adds a field (a later one of the same name replaces the earlier).
  void addField(FieldSpec spec) {
    if (auto it = fieldIndex.find(spec.name); it != fieldIndex.end()) {
      fields[it->second] = std::move(spec);
      return;
    }
    fieldIndex.emplace(spec.name, fields.size());
    fields.push_back(std::move(spec));
  }
  // Field names to their place in fields: a scene sets every field by name.
  std::map<std::string, size_t, std::less<>> fieldIndex;
};

template <class T>
class ClassBuilder;

class ComponentRegistry {
 public:
  // Registers T under name; the builder adds its fields and operations.
  template <class T>
  ClassBuilder<T> add(std::string name);

  const ComponentClass* find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
  }
  const ComponentClass* find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
  }
  std::vector<const ComponentClass*> all() const {
    std::vector<const ComponentClass*> out;
    for (const auto& [name, c] : byName_) out.push_back(c.get());
    return out;
  }

 private:
  std::map<std::string, std::unique_ptr<ComponentClass>> byName_;
  std::unordered_map<std::type_index, ComponentClass*> byType_;
  template <class T>
  friend class ClassBuilder;
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ComponentClass& c) : c_(c) {}

  ClassBuilder& startOrder(int order) {
    c_.startOrder = order;
    return *this;
  }
  // An operation under the name the class declares for the code that schedules it.
  template <class F>
  ClassBuilder& op(OperationName<T> name, F f) {
    return op(std::string(name.name), f);
  }
  // An operation without argument: void T::f().
  ClassBuilder& op(std::string name, void (T::*f)()) {
    c_.operations[std::move(name)] = {OpArg::Kind::None, [f](Component& c, const OpArg&) { (static_cast<T&>(c).*f)(); }};
    return *this;
  }
  ClassBuilder& op(std::string name, void (T::*f)(int)) {
    c_.operations[std::move(name)] = {OpArg::Kind::Int,
                                      [f](Component& c, const OpArg& a) { (static_cast<T&>(c).*f)(a.integer); }};
    return *this;
  }
  ClassBuilder& op(std::string name, void (T::*f)(GameObject*)) {
    c_.operations[std::move(name)] = {OpArg::Kind::Object,
                                      [f](Component& c, const OpArg& a) { (static_cast<T&>(c).*f)(a.object.get()); }};
    return *this;
  }
  // Adds a field that scene files may set. Defined in engine/scene/FieldBinding.h, which
  // the registration code includes; it lists the member types a scene can set.
  template <class M>
  ClassBuilder& field(std::string name, M T::*member);
  ClassBuilder& field(FieldSpec spec) {
    c_.addField(std::move(spec));
    return *this;
  }
  // The class's check of its data after loading: void T::f(FieldFaults&) const, or a function
  // of (const T&, FieldFaults&).
  template <class F>
  ClassBuilder& check(F f) {
    c_.check = [f](const Component& c, FieldFaults& faults) { std::invoke(f, static_cast<const T&>(c), faults); };
    return *this;
  }
  ComponentClass& spec() { return c_; }

 private:
  ComponentClass& c_;
};

template <class T>
ClassBuilder<T> ComponentRegistry::add(std::string name) {
  auto c = std::make_unique<ComponentClass>();
  c->name = name;
  c->create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
  ComponentClass* raw = c.get();
  byName_[name] = std::move(c);
  byType_[std::type_index(typeid(T))] = raw;
  return ClassBuilder<T>(*raw);
}

}  // namespace gh
