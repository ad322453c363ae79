// Setting component fields from scene values.
//
// A field may be a bool, int, float, double, std::string, Vec2, Vec3, Vec4 (a colour too), a
// reference to an object (Ref<GameObject>) or to a component of one (Ref<SomeComponent>), or a
// std::vector of any of these. References are resolved after the whole scene is built, so that a
// field may name an object that comes later in the file.
#pragma once

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneText.h"

namespace gh {

// Collects the references of a scene under construction and resolves them at the end.
class FieldBinder {
 public:
  using Assign = std::function<std::string(GameObject* target)>;

  explicit FieldBinder(const ComponentRegistry& registry) : registry_(registry) {}
  const ComponentRegistry& registry() const { return registry_; }

  // Where references of the fields bound next are looked up: nullptr for the scene's roots,
  // otherwise the root of the prefab instance being built.
  void setBase(GameObject* base) { base_ = base; }
  // Makes the "file:line: object X, component Y, field z" that messages about the next field
  // start with: only when one is needed, as most fields never need it.
  using Context = std::function<std::string()>;
  void setContext(Context context) { context_ = std::move(context); }
  std::string context() const { return context_ ? context_() : std::string(); }

  // A reference to resolve later; assign gets the object (never nullptr) and returns "" or a fault.
  void defer(std::string path, Assign assign) { pending_.push_back({std::move(path), base_, context(), std::move(assign)}); }

  struct Pending {
    std::string path;
    GameObject* base;
    std::string context;
    Assign assign;
  };
  std::vector<Pending>& pending() { return pending_; }

 private:
  const ComponentRegistry& registry_;
  GameObject* base_ = nullptr;
  Context context_;
  std::vector<Pending> pending_;
};

namespace binding {

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
  using Element = E;
};
template <class T>
struct IsRef : std::false_type {};
template <class E>
struct IsRef<Ref<E>> : std::true_type {
  using Target = E;
};

template <class M>
std::string typeName() {
  if constexpr (std::is_same_v<M, bool>) return "true or false";
  else if constexpr (std::is_same_v<M, int>) return "a whole number";
  else if constexpr (std::is_floating_point_v<M>) return "a number";
  else if constexpr (std::is_same_v<M, std::string>) return "a text";
  else if constexpr (std::is_same_v<M, Vec2>) return "a vector (x, y)";
  else if constexpr (std::is_same_v<M, Vec3>) return "a vector (x, y, z)";
  else if constexpr (std::is_same_v<M, Vec4>) return "a colour or a vector (x, y, z, w)";
  else if constexpr (IsRef<M>::value) return "a reference @path or none";
  else if constexpr (IsVector<M>::value) return "a list [...] of " + typeName<typename IsVector<M>::Element>();
  else static_assert(sizeof(M) == 0, "this member type cannot be set from a scene");
}

inline std::string wrongValue(const scenetext::Value& v, const std::string& expected) {
  return "expected " + expected + ", found " + v.describe();
}

// Scene numbers are read as doubles. One beyond a float's range would turn into infinity in a
// float field, and an infinite position spoils the physics and the drawing alike.
inline bool fitsFloat(double x) { return std::abs(x) <= double(std::numeric_limits<float>::max()); }
inline std::string tooLargeForFloat(double x) {
  scenetext::Value number;
  number.kind = scenetext::Value::Kind::Number;
  number.number = x;
  return number.describe() + " is too large";
}

inline std::string number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", x);
  return text;
}

inline std::string outOfRange(double x, NumberRange range) {
  if (x >= range.lowest && x <= range.highest) return {};
  return "must be from " + number(range.lowest) + " to " + number(range.highest) + ", not " + number(x);
}

// Sets out from v; returns "" or what was wrong. References are deferred through the binder.
// Every number in v (a vector's components, a list's items) must lie in range.
template <class M>
std::string convert(const scenetext::Value& v, M& out, FieldBinder& binder, NumberRange range = kSceneNumbers) {
  using K = scenetext::Value::Kind;
  if constexpr (std::is_same_v<M, bool>) {
    if (v.kind != K::Bool) return wrongValue(v, typeName<M>());
    out = v.boolean;
  } else if constexpr (std::is_same_v<M, int>) {
    if (v.kind != K::Number || !v.isInteger() || v.number < std::numeric_limits<int>::min() ||
        v.number > std::numeric_limits<int>::max())
      return wrongValue(v, typeName<M>());
    if (std::string fault = outOfRange(v.number, range); !fault.empty()) return fault;
    out = int(v.number);
  } else if constexpr (std::is_floating_point_v<M>) {
    if (v.kind != K::Number) return wrongValue(v, typeName<M>());
    if (std::is_same_v<M, float> && !fitsFloat(v.number)) return tooLargeForFloat(v.number);
    if (std::string fault = outOfRange(v.number, range); !fault.empty()) return fault;
    out = M(v.number);
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (v.kind != K::String && v.kind != K::Word) return wrongValue(v, typeName<M>());
    out = v.text;
  } else if constexpr (std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3> || std::is_same_v<M, Vec4>) {
    constexpr int n = M::length();
    const bool fits = (v.kind == K::Vector && int(v.components.size()) == n) || (n == 4 && v.kind == K::Color);
    if (!fits) return wrongValue(v, typeName<M>());
    for (int i = 0; i < n; ++i)
      if (!fitsFloat(v.components[i])) return tooLargeForFloat(v.components[i]);
    for (int i = 0; i < n; ++i)
      if (std::string fault = outOfRange(v.components[i], range); !fault.empty()) return fault;
    for (int i = 0; i < n; ++i) out[i] = float(v.components[i]);
  } else if constexpr (IsRef<M>::value) {
    using Target = typename IsRef<M>::Target;
    if (v.kind == K::None) {
      out = {};
      return {};
    }
    if (v.kind != K::Ref) return wrongValue(v, typeName<M>());
    M* slot = &out;
    binder.defer(v.text, [slot, &binder](GameObject* target) -> std::string {
      if constexpr (std::is_same_v<Target, GameObject>) {
        *slot = target->ref();
      } else {
        Target* c = target->getComponent<Target>();
        if (!c) {
          const ComponentClass* cls = binder.registry().find(std::type_index(typeid(Target)));
          return "object '" + target->path() + "' has no " + (cls ? cls->name : "such") + " component";
        }
        *slot = refTo(c);
      }
      return {};
    });
  } else if constexpr (IsVector<M>::value) {
    if (v.kind != K::List) return wrongValue(v, typeName<M>());
    // Sized first: deferred references keep pointers to the elements.
    out.assign(v.items.size(), typename IsVector<M>::Element{});
    for (size_t i = 0; i < v.items.size(); ++i) {
      std::string fault = convert(v.items[i], out[i], binder, range);
      if (!fault.empty()) return "item " + std::to_string(i) + ": " + fault;
    }
  }
  return {};
}

}  // namespace binding

template <class T>
template <class M>
ClassBuilder<T>& ClassBuilder<T>::field(std::string name, M T::*member) {
  FieldSpec spec;
  spec.name = std::move(name);
  spec.typeName = binding::typeName<M>();
  spec.bind = [member](Component& c, const scenetext::Value& v, FieldBinder& binder) {
    return binding::convert(v, static_cast<T&>(c).*member, binder);
  };
  c_.addField(std::move(spec));
  return *this;
}

template <class T>
template <class M>
ClassBuilder<T>& ClassBuilder<T>::field(std::string name, M T::*member, NumberRange range) {
  FieldSpec spec;
  spec.name = std::move(name);
  spec.typeName = binding::typeName<M>() + " from " + binding::number(range.lowest) + " to " + binding::number(range.highest);
  spec.bind = [member, range](Component& c, const scenetext::Value& v, FieldBinder& binder) {
    return binding::convert(v, static_cast<T&>(c).*member, binder, range);
  };
  c_.addField(std::move(spec));
  return *this;
}

}  // namespace gh
