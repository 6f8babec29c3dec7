// The visible and audible side of a shot (muzzle flash, shells, tracers, the automatic-fire
// loop) and the model-specific parts the fire gate shows and hides.
#include "game/weapons/WeaponBehavior.h"

namespace game {

engine::Sequence WeaponBehavior::MuzzFlash() { co_return; }
engine::Sequence WeaponBehavior::SpawnShell() { co_return; }
engine::Sequence WeaponBehavior::EmitTracers(engine::Vector3 /*dir*/) { co_return; }
void WeaponBehavior::PlayerAltAutoFireSources(double /*playTime*/) {}
engine::Sequence WeaponBehavior::StartLoopAfterDelay(float /*delay*/) { co_return; }
void WeaponBehavior::StopAutomaticSound() {}
void WeaponBehavior::CodeWhichRunBefore_GUNINTERIOR() {}
void WeaponBehavior::MuzzleFlashFade() {}
void WeaponBehavior::AutomaticFireReleased() {}
void WeaponBehavior::RemoveFromDogSigth(engine::GameObject* /*obj*/) {}
void WeaponBehavior::ActiveRocket() {}
void WeaponBehavior::DeactiveRocket() {}
void WeaponBehavior::DeactiveHMG2() {}

}  // namespace game
