#include "game/sniper/BulletSlowMoo.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<BulletSlowMoo> BulletSlowMoo::Instance;

KESTREL_STATICS(BulletSlowMoo) {
  BulletSlowMoo::Instance = nullptr;
}

void BulletSlowMoo::Tick() {}

void BulletSlowMoo::ActiveBullet(int bulletNum) {
  Instance = this;
  BulletNum = bulletNum;
}

void BulletSlowMoo::Launch(float force, engine::Transform* hitTransform, engine::Vector3 point) {
  const engine::Vector3 offset = point - transform()->position();
  const float length = glm::length(offset);
  direction = length > 0.00001f ? offset / length : engine::Vector3{0, 0, 0};
  shootingForce = force;
  target = hitTransform;
  hitPoint = point;
  launched = true;
}

KESTREL_COMPONENT(BulletSlowMoo, Behaviour) {
  t.Field("BulletNum", &BulletSlowMoo::BulletNum);
}

}  // namespace game
