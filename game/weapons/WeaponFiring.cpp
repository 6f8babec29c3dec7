// The fire input, the fire modes, the fire gate and the slow-motion decision.
#include "game/weapons/WeaponBehavior.h"

namespace game {

void WeaponBehavior::Fire() {}
void WeaponBehavior::FireModeToggle() {}
void WeaponBehavior::FireInput() {}
void WeaponBehavior::PullAndRelease() {}
void WeaponBehavior::QuickMelee() {}
void WeaponBehavior::RaiseAndLowerGate(bool& lowered) { lowered = false; }
void WeaponBehavior::DecideSlowMotion() {}
bool WeaponBehavior::StartSlowMotion() { return false; }

}  // namespace game
