#include "game/weapons/WeaponBehavior.h"

#include "engine/anim/Animator.h"
#include "engine/render/Light.h"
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

void WeaponBehavior::CancelWeaponPull(bool /*neutralAnim*/) {
  fireOnReleaseState = false;
  pullAnimState = false;
  releaseAnimState = false;
  fireHoldTimer = 0;
  fireHoldMult = 0;
}

bool WeaponBehavior::CheckForReload() { return false; }

KESTREL_COMPONENT(WeaponBehavior, Behaviour) {
  t.Field("AnimatorComponent", &WeaponBehavior::AnimatorComponent);
  t.Field("canJumpZoom", &WeaponBehavior::canJumpZoom);
  t.Field("haveWeapon", &WeaponBehavior::haveWeapon);
  t.Field("cycleSelect", &WeaponBehavior::cycleSelect);
  t.Field("bulletsPerClip", &WeaponBehavior::bulletsPerClip);
  t.Field("bulletsToReload", &WeaponBehavior::bulletsToReload);
  t.Field("fireRate", &WeaponBehavior::fireRate);
  t.Field("releaseTimer", &WeaponBehavior::releaseTimer);
  t.Field("fireHoldTimer", &WeaponBehavior::fireHoldTimer);
  t.Field("fireHoldMult", &WeaponBehavior::fireHoldMult);
  t.Field("pullAnimState", &WeaponBehavior::pullAnimState);
  t.Field("releaseAnimState", &WeaponBehavior::releaseAnimState);
  t.Field("fireOnReleaseState", &WeaponBehavior::fireOnReleaseState);
  t.Field("doReleaseFire", &WeaponBehavior::doReleaseFire);
  t.Field("unarmed", &WeaponBehavior::unarmed);
  t.Field("shootStartTime", &WeaponBehavior::shootStartTime);
  t.Field("showAimingCrosshair", &WeaponBehavior::showAimingCrosshair);
  t.Field("showZoomedCrosshair", &WeaponBehavior::showZoomedCrosshair);
  t.Field("meleeSwingDelay", &WeaponBehavior::meleeSwingDelay);
  t.Field("meleeActive", &WeaponBehavior::meleeActive);
  t.Field("canZoom", &WeaponBehavior::canZoom);
  t.Field("zoomIsBlock", &WeaponBehavior::zoomIsBlock);
  t.Field("hitCancelsBlock", &WeaponBehavior::hitCancelsBlock);
  t.Field("blockDefenseAmt", &WeaponBehavior::blockDefenseAmt);
  t.Field("blockCoverage", &WeaponBehavior::blockCoverage);
  t.Field("onlyBlockMelee", &WeaponBehavior::onlyBlockMelee);
  t.Field("fpZoomForTp", &WeaponBehavior::fpZoomForTp);
  t.Field("gunAnglesTarget", &WeaponBehavior::gunAnglesTarget);
  t.Field("shooting", &WeaponBehavior::shooting);
  t.Field("readyTimeAmt", &WeaponBehavior::readyTimeAmt);
  t.Field("reloadLastTime", &WeaponBehavior::reloadLastTime);
  t.Field("reloadLastStartTime", &WeaponBehavior::reloadLastStartTime);
  t.Field("lastReload", &WeaponBehavior::lastReload);
  t.Field("origin", &WeaponBehavior::origin);
  t.Field("weaponLookDirection", &WeaponBehavior::weaponLookDirection);
  t.Field("shadeWeapon", &WeaponBehavior::shadeWeapon);
  t.Field("blockSound", &WeaponBehavior::blockSound);
  t.Field("point", &WeaponBehavior::point);
  t.Field("pointRange2Cam", &WeaponBehavior::pointRange2Cam);
  t.Field("pointRange1Cam", &WeaponBehavior::pointRange1Cam);
}

}  // namespace game
