// Reloading and ammunition.
#include "game/weapons/WeaponBehavior.h"

namespace game {

engine::Sequence WeaponBehavior::Reload() { co_return; }

bool WeaponBehavior::CheckForReload() { return false; }

void WeaponBehavior::CancelWeaponPull(bool /*neutralAnim*/) {
  fireOnReleaseState = false;
  pullAnimState = false;
  releaseAnimState = false;
  fireHoldTimer = 0;
  fireHoldMult = 0;
}

void WeaponBehavior::ReloadSound() {}
void WeaponBehavior::ReloadOnce() {}
void WeaponBehavior::ReloadLast() {}
void WeaponBehavior::DeativeUnderstanding() {}
void WeaponBehavior::DeactiveWatchAddButtonObj() {}
void WeaponBehavior::SuperviseReload() {}
void WeaponBehavior::EmptyClick(bool /*lowered*/) {}
void WeaponBehavior::ReloadKey() {}
void WeaponBehavior::TransferWholeClip() {}

}  // namespace game
