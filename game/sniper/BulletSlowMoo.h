#pragma once
// A slow-motion bullet. For now it records what it was given; its flight comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class BulletSlowMoo : public engine::Behaviour {
 public:
  static engine::Ref<BulletSlowMoo> Instance;

  int BulletNum = 0;  // model class 0 to 5
  float shootingForce = 0;
  engine::Ref<engine::Transform> target;
  engine::Vector3 hitPoint{0, 0, 0};
  engine::Vector3 direction{0, 0, 0};
  bool launched = false;

  virtual void Tick();
  void ActiveBullet(int BulletNum);
  void Launch(float shootingForce, engine::Transform* hitTransform, engine::Vector3 hitPoint);
};

}  // namespace game
