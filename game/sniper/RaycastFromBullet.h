#pragma once
// Rides with a slow-motion bullet and places the blood effect ahead of it: the first soldier its
// short forward ray meets gets a hidden copy, shown when the bullet kills.
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class RaycastFromBullet : public engine::Behaviour {
 public:
  static engine::Ref<engine::GameObject> BloodParticle;  // the copy waiting to be shown

  float Range = 5;
  bool OnlyOnce = true;
  engine::RaycastHit hit;

  void Start() override;
  void Update() override;
};

}  // namespace game
