#pragma once
// A compact builder for small object trees with exact names, child order, tags and layers:
//
//   using testing_support::Obj;
//   engine::GameObject* canvas = Obj("Canvas").Layer(5).Children({
//       Obj("HUD").Children({Obj("Fire").Tag("Button"), Obj("Ammo").Inactive()}),
//       Obj("Pause").With<PauseMenu>([](PauseMenu& p) { p.speed = 2; })}).Build();
//
// Objects are made in the current world's active scene, parents first; an object marked
// Inactive() is deactivated before its components are added, so their Awake waits for activation.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace testing_support {

class Obj {
 public:
  explicit Obj(std::string name) : name_(std::move(name)) {}

  Obj& Tag(std::string tag) {
    tag_ = std::move(tag);
    return *this;
  }
  Obj& Layer(int layer) {
    layer_ = layer;
    return *this;
  }
  Obj& Inactive() {
    active_ = false;
    return *this;
  }
  Obj& At(const engine::Vector3& localPosition) {
    position_ = localPosition;
    return *this;
  }
  Obj& Children(std::vector<Obj> children) {
    children_ = std::move(children);
    return *this;
  }
  template <class T>
  Obj& With(std::function<void(T&)> init = {}) {
    adders_.push_back([init](engine::GameObject* go) {
      T* c = go->AddComponent<T>();
      if (init) init(*c);
    });
    return *this;
  }

  engine::GameObject* Build(engine::Transform* parent = nullptr) const {
    engine::GameObject* go = engine::GameObject::Create(name_);
    go->tag = tag_;
    go->layer = layer_;
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(position_);
    if (!active_) go->SetActive(false);
    for (const auto& add : adders_) add(go);
    for (const auto& child : children_) child.Build(go->transform());
    return go;
  }

 private:
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  engine::Vector3 position_{0, 0, 0};
  std::vector<Obj> children_;
  std::vector<std::function<void(engine::GameObject*)>> adders_;
};

}  // namespace testing_support
