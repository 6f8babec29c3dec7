#include "game/weapons/WeaponBehavior.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<WeaponBehavior> WeaponBehavior::Instance;

KESTREL_STATICS(WeaponBehavior) {
  WeaponBehavior::Instance = nullptr;
}

void WeaponBehavior::Init() {}
void WeaponBehavior::Tick() {}
void WeaponBehavior::LateTick() {}

KESTREL_COMPONENT(WeaponBehavior, Behaviour) {
  t.Field("zoomIsBlock", &WeaponBehavior::zoomIsBlock);
  t.Field("hitCancelsBlock", &WeaponBehavior::hitCancelsBlock);
  t.Field("blockDefenseAmt", &WeaponBehavior::blockDefenseAmt);
  t.Field("blockCoverage", &WeaponBehavior::blockCoverage);
  t.Field("onlyBlockMelee", &WeaponBehavior::onlyBlockMelee);
  t.Field("fireRate", &WeaponBehavior::fireRate);
  t.Field("shootStartTime", &WeaponBehavior::shootStartTime);
  t.Field("shooting", &WeaponBehavior::shooting);
  t.Field("blockSound", &WeaponBehavior::blockSound);
}

}  // namespace game
