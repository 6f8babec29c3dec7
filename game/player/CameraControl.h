#pragma once
// The camera rig. Only the fields the player's state reads for now; placing the camera comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CameraControl : public engine::Behaviour {
 public:
  static engine::Ref<CameraControl> Instance;
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::GameObject> weaponObj;
  float zoomDistance = 0;
  float currentDistance = 0;
  bool thirdPersonActive = false;

  virtual void Init();
  virtual void Tick();
};

}  // namespace game
