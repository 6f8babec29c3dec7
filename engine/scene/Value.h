#pragma once
// One argument of a call by name: a delayed call, a message, a button binding,
// an animation event, a timeline signal or a runner "call" step.
#include <string>
#include <variant>

#include "engine/scene/Object.h"

namespace engine {

struct Value {
  using Storage = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;
  Storage v;

  Value() = default;
  Value(bool b) : v(b) {}
  Value(int i) : v(i) {}
  Value(float f) : v(f) {}
  Value(double d) : v(static_cast<float>(d)) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}
  Value(Object* o) : v(Ref<Object>(o)) {}

  bool empty() const { return std::holds_alternative<std::monostate>(v); }
  // Conversions used when binding to a parameter; numbers convert between each other.
  bool AsBool() const;
  int AsInt() const;
  float AsFloat() const;
  std::string AsString() const;
  Object* AsObject() const;  // null when not an object or when it is gone
};

}  // namespace engine
