#include "game/weapons/Ironsights.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Reflection.h"
#include "game/player/CamAndWeapAnims.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

void Ironsights::Init() {}
// The view-model motion (poses, bob, sway) is not built yet: until it is, the weapon in hand
// rests at its holder's origin, so the switch's lowering does not pile up from switch to switch.
void Ironsights::Tick() {
  if (gun) gun->SetLocalPosition({0, 0, 0});
}

KESTREL_COMPONENT(Ironsights, Behaviour) {
  t.Field("CamAndWeapAnimator", &Ironsights::CamAndWeapAnimator);
  t.Field("climbMove", &Ironsights::climbMove);
  t.Field("weapAngleBobAmt", &Ironsights::weapAngleBobAmt);
  t.Field("CamAndWeapAnimsComponent", &Ironsights::CamAndWeapAnimsComponent);
  t.Field("gun", &Ironsights::gun);
  t.Field("gunObj", &Ironsights::gunObj);
  t.Field("WeaponBehaviorComponent", &Ironsights::WeaponBehaviorComponent);
  t.Field("zPosRecNext", &Ironsights::zPosRecNext);
  t.Field("zPosRec", &Ironsights::zPosRec);
  t.Field("defaultFov", &Ironsights::defaultFov);
  t.Field("nextFov", &Ironsights::nextFov);
  t.Field("newFov", &Ironsights::newFov);
  t.Field("zoomMode", &Ironsights::zoomMode);
  t.Field("reloading", &Ironsights::reloading);
  t.Field("camPositionBobAmt", &Ironsights::camPositionBobAmt);
  t.Field("camAngleBobAmt", &Ironsights::camAngleBobAmt);
  t.Field("sprintStrafeRoll", &Ironsights::sprintStrafeRoll);
  t.Field("walkStrafeRoll", &Ironsights::walkStrafeRoll);
  t.Field("lookRoll", &Ironsights::lookRoll);
  t.Field("btLookRoll", &Ironsights::btLookRoll);
  t.Field("swimLookRoll", &Ironsights::swimLookRoll);
  t.Field("rollReturnSpeed", &Ironsights::rollReturnSpeed);
  t.Field("rollReturnSpeedSwim", &Ironsights::rollReturnSpeedSwim);
  t.Field("switchMove", &Ironsights::switchMove);
  t.Field("jumpAmt", &Ironsights::jumpAmt);
  t.Field("side", &Ironsights::side);
  t.Field("raise", &Ironsights::raise);
}

}  // namespace game
