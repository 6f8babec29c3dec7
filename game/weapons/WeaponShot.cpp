// The normal shot: melee swing or recoil kick, spread, casts, hits and projectiles.
#include "game/weapons/WeaponBehavior.h"

namespace game {

engine::Sequence WeaponBehavior::FireOneShot() { co_return; }
void WeaponBehavior::HitObject(engine::RaycastHit /*hit*/, engine::Vector3 /*directionArg*/, bool /*isSecondCast*/) {}
engine::Vector3 WeaponBehavior::SprayDirection() { return {0, 0, 1}; }
void WeaponBehavior::WeaponKick() {}

}  // namespace game
