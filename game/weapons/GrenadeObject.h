#pragma once
// The fuse of a thrown grenade: armed when enabled (each throw is a new copy of the grenade
// template), it detonates the ExplosiveObject on the same object once fuseTimeAmt has passed.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class ExplosiveObject;
class WeaponBehavior;

class GrenadeObject : public engine::Behaviour {
 public:
  float fuseTimeAmt = 0;  // seconds of fuse; set by the throwing weapon
  float startTime = 0;    // game time of enabling
  engine::Ref<ExplosiveObject> ExplosiveObjectComponent;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // not used

  void OnEnable() override;
  void Start() override;
  void Update() override;
};

}  // namespace game
