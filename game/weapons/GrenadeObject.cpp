/*
 * Runs the fuse of a thrown grenade: enabling it stamps the game time, and once the fuse has
 * burnt, Update damages the explosive that Start looked up.
 */
#include "game/weapons/GrenadeObject.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/weapons/ExplosiveObject.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

void GrenadeObject::OnEnable() { startTime = engine::Time::time; }

void GrenadeObject::Start() { ExplosiveObjectComponent = GetComponent<ExplosiveObject>(); }

// Lethal damage every frame once the fuse has burnt; the explosive detonates only once.
void GrenadeObject::Update() {
  // Armed at 10 with a fuse of 3, it still waits at exactly 13.
  if (startTime + fuseTimeAmt >= engine::Time::time) return;
  ExplosiveObject& explosive = *ExplosiveObjectComponent;
  // One point above what is left, whatever that is.
  explosive.ApplyDamage(explosive.hitPoints + 1);
}

KESTREL_COMPONENT(GrenadeObject, Behaviour) {
  t.Field("fuseTimeAmt", &GrenadeObject::fuseTimeAmt);
  t.Field("startTime", &GrenadeObject::startTime);
  t.Field("ExplosiveObjectComponent", &GrenadeObject::ExplosiveObjectComponent);
  t.Field("WeaponBehaviorComponent", &GrenadeObject::WeaponBehaviorComponent);
}

}  // namespace game
