#include "game/ai/weaponmanager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflection.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/IKHandler.h"

namespace game::AI {

void weaponmanager::Init() {}

KESTREL_DESCRIBE_NAMED(WeaponStats, "AI.WeaponStats", "") {
  t.Field("curBullets", &WeaponStats::curBullets);
  t.Field("maxBullets", &WeaponStats::maxBullets);
  t.Field("fireRate", &WeaponStats::fireRate);
  t.Field("shootSound", &WeaponStats::shootSound);
}

KESTREL_DESCRIBE_NAMED(WeaponReferences, "AI.WeaponReferences", "") {
  using W = WeaponReferences;
  t.Field("weaponId", &W::weaponId);
  t.Field("weaponModel", &W::weaponModel);
  t.Field("modelAnimator", &W::modelAnimator);
  t.Field("ikHolder", &W::ikHolder);
  t.Field("rightHandTarget", &W::rightHandTarget);
  t.Field("rightHandRotation", &W::rightHandRotation);
  t.Field("leftHandTarget", &W::leftHandTarget);
  t.Field("lookTarget", &W::lookTarget);
  t.Field("muzzle", &W::muzzle);
  t.Field("weaponStats", &W::weaponStats);
  t.Field("rightElbowTarget", &W::rightElbowTarget);
  t.Field("leftElbowTarget", &W::leftElbowTarget);
  t.Field("dis_LHIK_notAiming", &W::dis_LHIK_notAiming);
  t.Field("carryingAmmo", &W::carryingAmmo);
  t.Field("maxAmmo", &W::maxAmmo);
}

KESTREL_COMPONENT_AS(weaponmanager, "AI.weaponmanager", Behaviour) {
  t.Field("maxWeapons", &weaponmanager::maxWeapons);
  t.Field("availableWeapons", &weaponmanager::availableWeapons);
  t.Field("weaponIndex", &weaponmanager::weaponIndex);
  t.Field("Weapons", &weaponmanager::Weapons);
  t.Field("ikHandler", &weaponmanager::ikHandler);
  t.Field("attBehaviour", &weaponmanager::attBehaviour);
  t.Field("weaponHolder", &weaponmanager::weaponHolder);
  t.Field("HoldWeapon", &weaponmanager::HoldWeapon);
  t.Method("Init", &weaponmanager::Init);
}

}  // namespace game::AI
