/*
 * Converts a loosely typed call argument to the type a parameter wants. Each conversion but the
 * one to an object visits the variant with one lambda per stored alternative, so an empty or
 * unsuitable value gives zero, false or empty text instead of an error. Text reaches bool, int and
 * float through one shared number parser.
 */
#include "engine/scene/Value.h"

#include <charconv>
#include <cstdlib>

namespace engine {
namespace {
// Merges the lambdas into one overload set. Each alternative has a lambda of its exact type, so a
// bool is not taken by the int case.
template <class... F>
struct Visitor : F... {
  using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;

// Reads a leading number and ignores what follows: "12abc" gives 12, and "abc", where strtod
// consumes nothing, gives 0.
double ParseNumber(const std::string& s) {
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  return end == s.c_str() ? 0.0 : d;
}
}  // namespace

// Text that is neither "true" nor "True" counts by its number, so "0.5" is true while "TRUE" and
// "0" are false.
bool Value::AsBool() const {
  return std::visit(Visitor{[](std::monostate) { return false; }, [](bool b) { return b; },
                            [](int i) { return i != 0; }, [](float f) { return f != 0.0f; },
                            [](const std::string& s) { return s == "true" || s == "True" || ParseNumber(s) != 0; },
                            [](const Ref<Object>& o) { return o.valid(); }},
                    v);
}

// Fractions are cut toward zero: 2.9 gives 2 and "-1.5" gives -1.
int Value::AsInt() const {
  return std::visit(Visitor{[](std::monostate) { return 0; }, [](bool b) { return b ? 1 : 0; },
                            [](int i) { return i; }, [](float f) { return static_cast<int>(f); },
                            [](const std::string& s) { return static_cast<int>(ParseNumber(s)); },
                            [](const Ref<Object>&) { return 0; }},
                    v);
}

float Value::AsFloat() const {
  return std::visit(Visitor{[](std::monostate) { return 0.0f; }, [](bool b) { return b ? 1.0f : 0.0f; },
                            [](int i) { return static_cast<float>(i); }, [](float f) { return f; },
                            [](const std::string& s) { return static_cast<float>(ParseNumber(s)); },
                            [](const Ref<Object>&) { return 0.0f; }},
                    v);
}

std::string Value::AsString() const {
  return std::visit(Visitor{[](std::monostate) { return std::string(); },
                            [](bool b) { return std::string(b ? "True" : "False"); },
                            [](int i) { return std::to_string(i); },
                            [](float f) {
                              // to_chars writes the shortest text that reads back as the same
                              // float (0.1f gives "0.1") and no terminator, so the string is built
                              // from the range.
                              char buf[32];
                              auto r = std::to_chars(buf, buf + sizeof buf, f);
                              return std::string(buf, r.ptr);
                            },
                            [](const std::string& s) { return s; },
                            [](const Ref<Object>& o) { return o ? o->GetName() : std::string("null"); }},
                    v);
}

Object* Value::AsObject() const {
  if (auto* r = std::get_if<Ref<Object>>(&v)) return r->get();
  return nullptr;
}

}  // namespace engine
