#include "game/weapons/WeaponEffects.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<WeaponEffects> WeaponEffects::Instance;

KESTREL_STATICS(WeaponEffects) {
  WeaponEffects::Instance = nullptr;
}

void WeaponEffects::Init() {
  Instance = this;
  weaponObj = gameObject();
}

void WeaponEffects::OnEnable() {
  Instance = this;
  weaponObj = gameObject();
}

bool WeaponEffects::ImpactEffects(engine::Collider* /*hitcol*/, engine::Vector3 /*hitPoint*/, bool /*NpcAttack*/,
                                  bool /*meleeAttack*/, engine::Vector3 /*rayNormal*/) {
  return true;
}

void WeaponEffects::BulletMarks(const engine::RaycastHit& /*hit*/, bool /*meleeAttack*/) {}

KESTREL_COMPONENT(WeaponEffects, Behaviour) {
  t.Field("weaponObj", &WeaponEffects::weaponObj);
}

}  // namespace game
