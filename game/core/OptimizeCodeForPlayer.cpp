/*
 * Drives the player, weapon and dog scripts from one object, so that their order is written down
 * here. Start runs the Init calls once, and the frame methods then forward to Tick, LateTick and
 * FixedTick. Because the calls in a method run in sequence, a missing reference also keeps the
 * ones after it from running.
 */
#include "game/core/OptimizeCodeForPlayer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/ai/EnemyAI.h"
#include "game/core/OrnObjectPool.h"
#include "game/frontend/ButtonScript.h"
#include "game/player/CameraControl.h"
#include "game/player/DragRigidbody.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/Footsteps.h"
#include "game/player/InputControl.h"
#include "game/player/LeanColliderDamage.h"
#include "game/player/MovePlayerAndCamera.h"
#include "game/player/PainDirectionIndicator.h"
#include "game/player/PainFade.h"
#include "game/player/ReconfigureBlueprint.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/GunSway.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponEffects.h"
#include "game/weapons/WeaponPivot.h"

namespace game {

engine::Ref<OptimizeCodeForPlayer> OptimizeCodeForPlayer::instance;

KESTREL_STATICS(OptimizeCodeForPlayer) { OptimizeCodeForPlayer::instance = nullptr; }

// The references below are required scene data: a missing one is reported by the frame call's
// guard and ends that call. Only the weapons and the ally are tested.
void OptimizeCodeForPlayer::Start() {
  // A second instance, or a repeated Start, skips all the Init calls.
  if (instance) return;
  // Assigned before the Init calls, so it remains set if a missing reference ends Start early, and
  // a later Start does not try again.
  instance = this;
  reconfigureBlueprint->Init();
  smoothMouseLook->Init();
  // As an example of the order, a missing footsteps leaves reconfigureBlueprint and
  // smoothMouseLook initialised, but movePlayerAndCamera and everything below it not.
  footsteps->Init();
  movePlayerAndCamera->Init();
  cameraControl->Init();
  leanColliderDamage->Init();
  painFade->Init();
  inputControl->Init();
  fpsPlayer->Init();
  ironSights->Init();
  fpsRigidBodyWalker->Init();
  dragRigidbody->Init();
  // This one has no Init call here; its static Instance is set from the scene reference instead.
  // The reference is not dereferenced, so an empty one does not end Start at this line.
  PainDirectionIndicator::Instance = painDirectionIndicator;
  dogScript->Init();
  playerWeapons->Init();
  gunSway->Init();
  weaponEffects->Init();
  weaponPivot->Init();
  objectPolling->Init();
}

// The order is fixed and repeated each frame. A missing reference ends the call at its line, so
// the weapons and the ally, which come last, depend on all the references above them.
void OptimizeCodeForPlayer::Update() {
  smoothMouseLook->Tick();
  reconfigureBlueprint->Tick();
  movePlayerAndCamera->Tick();
  weaponPivot->Tick();
  dogScript->Tick();
  dogSigth->Tick();
  buttonScript->Tick();
  cameraControl->Tick();
  // The size is read again on each pass and elements are reached by index, so a Tick that changes
  // the list leaves no stale iterator behind.
  for (size_t i = 0; i < weaponBehaviour.size(); ++i) {
    WeaponBehavior* weapon = weaponBehaviour[i].get();
    // Tick is a direct call and would run on an inactive object too, so the activity test is made
    // here; empty slots are skipped.
    if (weapon && weapon->gameObject()->activeInHierarchy()) weapon->Tick();
  }
  // The ally is optional: a scene without one, or with it switched off, just skips this call.
  if (FriendlyPlayer && FriendlyPlayer->gameObject()->activeInHierarchy()) FriendlyPlayer->LessUpdate();
}

void OptimizeCodeForPlayer::LateUpdate() {
  fpsPlayer->LateTick();
  playerWeapons->LateTick();
  for (size_t i = 0; i < weaponBehaviour.size(); ++i) {
    WeaponBehavior* weapon = weaponBehaviour[i].get();
    // Tested afresh rather than remembered from Update, since a weapon may have been switched on
    // or off in between.
    if (weapon && weapon->gameObject()->activeInHierarchy()) weapon->LateTick();
  }
}

// The walker is the one script here that runs at the fixed step; it has no Tick call in Update.
void OptimizeCodeForPlayer::FixedUpdate() { fpsRigidBodyWalker->FixedTick(); }

KESTREL_COMPONENT(OptimizeCodeForPlayer, Behaviour) {
  // The strings repeat the member names exactly, including spellings such as dogSigth and
  // objectPolling, so a member and its string should be changed together.
  t.Field("inputControl", &OptimizeCodeForPlayer::inputControl);
  t.Field("fpsPlayer", &OptimizeCodeForPlayer::fpsPlayer);
  t.Field("ironSights", &OptimizeCodeForPlayer::ironSights);
  t.Field("fpsRigidBodyWalker", &OptimizeCodeForPlayer::fpsRigidBodyWalker);
  t.Field("dragRigidbody", &OptimizeCodeForPlayer::dragRigidbody);
  t.Field("painDirectionIndicator", &OptimizeCodeForPlayer::painDirectionIndicator);
  t.Field("playerWeapons", &OptimizeCodeForPlayer::playerWeapons);
  t.Field("gunSway", &OptimizeCodeForPlayer::gunSway);
  t.Field("reconfigureBlueprint", &OptimizeCodeForPlayer::reconfigureBlueprint);
  t.Field("movePlayerAndCamera", &OptimizeCodeForPlayer::movePlayerAndCamera);
  t.Field("smoothMouseLook", &OptimizeCodeForPlayer::smoothMouseLook);
  t.Field("weaponBehaviour", &OptimizeCodeForPlayer::weaponBehaviour);
  t.Field("dogScript", &OptimizeCodeForPlayer::dogScript);
  t.Field("dogSigth", &OptimizeCodeForPlayer::dogSigth);
  t.Field("buttonScript", &OptimizeCodeForPlayer::buttonScript);
  t.Field("weaponPivot", &OptimizeCodeForPlayer::weaponPivot);
  t.Field("cameraControl", &OptimizeCodeForPlayer::cameraControl);
  t.Field("footsteps", &OptimizeCodeForPlayer::footsteps);
  t.Field("leanColliderDamage", &OptimizeCodeForPlayer::leanColliderDamage);
  t.Field("painFade", &OptimizeCodeForPlayer::painFade);
  t.Field("weaponEffects", &OptimizeCodeForPlayer::weaponEffects);
  t.Field("objectPolling", &OptimizeCodeForPlayer::objectPolling);
  t.Field("FriendlyPlayer", &OptimizeCodeForPlayer::FriendlyPlayer);
  t.Field("Zoom", &OptimizeCodeForPlayer::Zoom);
}

}  // namespace game
