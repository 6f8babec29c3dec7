#pragma once
// The wreck handler on every tank. Only its presence is read for now (the crosshair turns red over
// any tank that carries it); the wreck swap comes with the tanks.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class DestroyTank1 : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> DestroyBody;  // the wreck shown in the tank's place
  bool SlowMooDestroy = false;                  // the kill came from a slow-motion shell
  bool Destroyed = false;

  // The tank is down. Only the flag for now; the wreck swap comes with the tanks. Virtual so
  // tests can count the calls.
  virtual void DestroyedTank();
};

}  // namespace game
