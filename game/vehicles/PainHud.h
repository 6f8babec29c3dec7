#pragma once
// An optional pointer that turns toward a set target and flashes once, for one second, the first
// time it has one.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class PainHud : public engine::Behaviour {
 public:
  static engine::Ref<PainHud> Instance;

  engine::Ref<engine::Transform> targetTransform;
  float speed = 15;  // radians per second
  std::vector<engine::Ref<engine::GameObject>> Child;  // their renderer colours show the pointer
  bool OnlyOnce = true;

  void Start() override;
  void Update() override;
  void Visible();
  void InVisible();

 private:
  void Tint(const engine::Color& color);
};

}  // namespace game
