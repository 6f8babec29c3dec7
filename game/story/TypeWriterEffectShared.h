#pragma once
// What the typers share: character counting in UTF-8 code points, so Chinese and Arabic letters
// are never cut in half; and the scene objects of the tank briefing on their object, reached by
// its described fields, so the typers need none of its headers.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldKind.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace game::typed_text {

// The first `count` characters of a text.
inline std::string Prefix(const std::string& text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < text.size(); ++i) {
    const bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (lead && seen++ == count) break;
  }
  return text.substr(0, i);
}

inline std::size_t Characters(const std::string& text) {
  std::size_t n = 0;
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The scene object a component's described field of that name refers to; null without one.
inline engine::GameObject* ObjectField(const engine::Component& component, const char* field) {
  const engine::TypeInfo* type = component.typeInfo();
  const engine::FieldInfo* info = type ? type->FindField(field) : nullptr;
  if (!info || !info->kind->target) return nullptr;
  return dynamic_cast<engine::GameObject*>(info->kind->target(info->At(&component)));
}

}  // namespace game::typed_text
