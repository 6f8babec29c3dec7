#pragma once
// The tank levels' orbit camera. For now only what the HUD freeze touches: the tank it follows
// and the blocked-view flag that the freeze and restore reset; the orbit comes with the tanks.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class KrellCamera : public engine::Behaviour {
 public:
  static engine::Ref<KrellCamera> Instance;

  engine::Ref<engine::Transform> tank;  // the orbit centre
  bool Inside_CheckCamCollision = false;  // the view has been blocked since the last reset
  bool Destroyed = false;  // the followed tank is a wreck

  void Awake() override;
};

}  // namespace game
