#include "game/weapons/PlayerWeapons.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/sniper/BulletTimeController.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

engine::Ref<PlayerWeapons> PlayerWeapons::Instance;

KESTREL_STATICS(PlayerWeapons) {
  PlayerWeapons::Instance = nullptr;
}

void PlayerWeapons::Init() { Instance = this; }
void PlayerWeapons::Tick() {}
void PlayerWeapons::LateTick() {}

KESTREL_COMPONENT(PlayerWeapons, Behaviour) {
  t.Field("CurrentWeaponBehaviorComponent", &PlayerWeapons::CurrentWeaponBehaviorComponent);
  t.Field("grenadeWeapon", &PlayerWeapons::grenadeWeapon);
  t.Field("currentWeapon", &PlayerWeapons::currentWeapon);
  t.Field("weaponOrder", &PlayerWeapons::weaponOrder);
  t.Field("switchTime", &PlayerWeapons::switchTime);
  t.Field("switching", &PlayerWeapons::switching);
  t.Field("cameraToggleState", &PlayerWeapons::cameraToggleState);
  t.Field("cameraToggleTime", &PlayerWeapons::cameraToggleTime);
  t.Field("pullGrenadeState", &PlayerWeapons::pullGrenadeState);
  t.Field("grenadeThrownState", &PlayerWeapons::grenadeThrownState);
  t.Field("offhandThrowActive", &PlayerWeapons::offhandThrowActive);
  t.Field("displayingGrenade", &PlayerWeapons::displayingGrenade);
  t.Field("sprintSwitchTime", &PlayerWeapons::sprintSwitchTime);
  t.Field("FireProjectile", &PlayerWeapons::FireProjectile);
  t.Field("ActionSlowMotion", &PlayerWeapons::ActionSlowMotion);
  t.Field("ForActionCamCheckingRaycast", &PlayerWeapons::ForActionCamCheckingRaycast);
  t.Field("bulletTimeController", &PlayerWeapons::bulletTimeController);
  t.Field("bulletBlueprint", &PlayerWeapons::bulletBlueprint);
  t.Field("bulletSpawnTransform", &PlayerWeapons::bulletSpawnTransform);
  t.Field("shootingForce", &PlayerWeapons::shootingForce);
  t.Field("sunLightObj", &PlayerWeapons::sunLightObj);
  t.Field("shadeColor", &PlayerWeapons::shadeColor);
}

}  // namespace game
