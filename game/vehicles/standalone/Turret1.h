#pragma once
// A test turret: the object yaws toward the target and its gun pitches toward it.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class Turret1 : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Target;
  engine::Ref<engine::GameObject> Gun;
  engine::Vector3 Temp{0, 0, 0};  // scratch angles

  void Update() override;
};

}  // namespace game
