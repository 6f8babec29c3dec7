/*
 * Gives each object its id and shared lifetime flag, and shortens compiler type names for
 * messages.
 */
#include "engine/scene/Object.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {
std::int64_t g_nextId = 1;
}

Object::Object() : lifetime_(std::make_shared<Lifetime>()), id_(g_nextId++) {}

// Refs share the flag, so they read null afterwards. This base destructor runs after the derived
// ones.
Object::~Object() { lifetime_->alive = false; }

std::string ReadableTypeName(const char* mangled) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string full = (status == 0 && demangled) ? demangled : mangled;
  std::free(demangled);
  // Drop every namespace or class qualifier ("game::FPSPlayer" -> "FPSPlayer").
  const std::string anon = "(anonymous namespace)::";
  // Removed first, since its parentheses and space would count as word breaks below and survive.
  for (std::size_t at; (at = full.find(anon)) != std::string::npos;) full.erase(at, anon.size());
  std::string out;
  out.reserve(full.size());
  std::size_t wordStart = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    char ch = full[i];
    if (ch == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      // Cuts back to the current word's start, so "a::Foo<b::Bar>" becomes "Foo<Bar>".
      out.resize(wordStart);
      ++i;
      continue;
    }
    out.push_back(ch);
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') wordStart = out.size();
  }
  return out;
}

}  // namespace engine
