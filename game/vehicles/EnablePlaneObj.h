#pragma once
// Switches a plane on some time after the level starts; the scene also binds a switch that
// hides a set of objects and shows another.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnablePlaneObj : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> planeObj;
  float time = 0;  // seconds
  std::vector<engine::Ref<engine::GameObject>> DeactiveObj;
  engine::Ref<engine::GameObject> ActiveObj;

  void Start() override;
  void EnablePlaneObjFunc();
  void DeactiveObjsFunc();
};

}  // namespace game
