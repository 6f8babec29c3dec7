#pragma once
// Objects of a loaded level by a path of names from an active root; the objects under the root
// may be inactive (a hidden panel, a button not yet shown).
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

namespace testing_support {

// The object at `path`, or null.
inline engine::GameObject* LookUpPath(const std::string& path) {
  const size_t cut = path.find('/');
  engine::GameObject* found = engine::GameObject::Find(path.substr(0, cut));
  if (found && cut != std::string::npos) {
    engine::Transform* child = found->transform()->Find(path.substr(cut + 1));
    found = child ? child->gameObject() : nullptr;
  }
  return found;
}

// A failed expectation names the path when nothing is there.
inline engine::GameObject* FindPath(const std::string& path) {
  engine::GameObject* found = LookUpPath(path);
  EXPECT_NE(found, nullptr) << path;
  return found;
}

// For a fixture's accessors: a missing object ends the test, naming the path.
inline engine::GameObject& NeedPath(const std::string& path) {
  engine::GameObject* found = LookUpPath(path);
  if (!found) throw std::runtime_error("no " + path);
  return *found;
}

// A tap on the button at `path`; false when it is missing or does not take it.
inline bool ClickPath(const std::string& path) {
  engine::GameObject* obj = FindPath(path);
  return obj && obj->GetComponent<engine::Button>()->Click();
}

}  // namespace testing_support
