#pragma once
// Level scripting: on its first frame hides some objects and re-places up to two others. A zero
// position or rotation leaves that property as the scene has it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class ChangePositionAndRotationOfObj : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> DisableObj;
  engine::Ref<engine::GameObject> Obj;
  engine::Vector3 PositionOfObj{0, 0, 0};  // local position
  engine::Vector3 RotationOfObj{0, 0, 0};  // local Euler angles in degrees
  engine::Ref<engine::GameObject> Obj2;
  engine::Vector3 PositionOfObj2{0, 0, 0};
  engine::Vector3 RotationOfObj2{0, 0, 0};

  void Start() override;
};

}  // namespace game
