/*
 * Drives one pooled cartridge case through a single use. InitializeShell resets the state left
 * from the last use, spins the body and starts ReleaseShell, which looks once a frame for a reason
 * to leave the weapon. Tick works apart from that sequence and gives the shell back to the pool by
 * time alone, released or not. The weapon and both rigid bodies must be linked before
 * InitializeShell, since nothing here looks them up.
 */
#include "game/weapons/ShellEjection.h"

#include <algorithm>
#include <exception>

#include "engine/core/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/core/OrnObjectPool.h"
#include "game/core/PlayAudioAtPos.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

using engine::Time;
using engine::Vector3;

void ShellEjection::InitializeShell() {
  // The player's links are fetched again on each use, by way of the camera object, so
  // TempGameManager and its camera must exist before a shell starts.
  CameraControl& rig = *engine::Ref<CameraControl>(TempGameManager::Instance->CamObj->GetComponent<CameraControl>());
  FPSPlayerComponent = rig.playerObj->GetComponent<FPSPlayer>();
  PlayerWeaponsComponent = FPSPlayerComponent->PlayerWeaponsComponent;
  FPSWalkerComponent = FPSPlayerComponent->FPSWalkerComponent;
  parentState = true;
  soundState = true;

  const WeaponBehavior& weapon = *WeaponBehaviorComponent;
  shellRotateUp = weapon.shellRotateUp;
  shellRotateSide = weapon.shellRotateSide;
  shellDuration = weapon.shellDuration;
  startTime = Time::time;
  // Started at 12.5 with a duration of 3, the shell is due after 15.5; Tick still keeps it at
  // exactly 15.5.
  shellRemovalTime = Time::time + static_cast<float>(shellDuration);

  engine::Rigidbody& body = *RigidbodyComponent;
  // A reused body may still be spinning from its last flight, so it is stopped first. The cap is
  // raised before the impulses so that it does not clip them.
  body.angularVelocity = Vector3{0, 0, 0};
  body.maxAngularVelocity = 1000;
  // About half the shells tumble the other way: a weapon value of 4 becomes -4, and the second
  // impulse then lies between -3.6 and -1.
  if (engine::Random::value() < 0.5f) shellRotateUp = -shellRotateUp;
  body.AddRelativeTorque(Vector3{0, 1, 0} * engine::Random::Range(0.1f, 0.12f) * shellRotateSide,
                         engine::ForceMode::Impulse);
  body.AddRelativeTorque(Vector3{1, 0, 0} * engine::Random::Range(0.25f, 0.9f) * shellRotateUp,
                         engine::ForceMode::Impulse);
  StartCoroutine(ReleaseShell());
}

void ShellEjection::Detach() { transform()->SetParent(nullptr); }

engine::Sequence ShellEjection::ReleaseShell() {
  const PlayerWeapons& armoury = *PlayerWeaponsComponent;
  while (true) {
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    // Read anew every frame, so slow motion that starts during the ride changes the limit at once.
    // With limits of 0.2 normally and 0.5 in bullet time, a shell 0.3 seconds old leaves in the
    // first case and stays in the second.
    const bool bulletTime = FPSPlayerComponent->bulletTimeActive;
    const float elapsed = Time::time - startTime;
    const bool parentTimeUp = (!bulletTime && elapsed > armoury.shellParentTime) ||
                              (bulletTime && elapsed > armoury.shellBtParentTime);
    // While the player is parented only the ride time releases the shell; aiming, switching,
    // sprinting and crawling count in the other branch alone.
    if (walker.playerParented) {
      // On a moving platform the shell keeps the platform's motion the player has.
      if (parentTimeUp) {
        Detach();
        RigidbodyComponent->AddForce(PlayerRigidbodyComponent->velocity, engine::ForceMode::VelocityChange);
        parentState = false;
        co_return;
      }
    } else {
      if (!parentState) co_return;
      if (parentTimeUp || (dzAiming && elapsed > armoury.shellDzParentTime) || armoury.switching ||
          (walker.sprintActive && !walker.cancelSprint) || (walker.prone && walker.moving)) {
        Detach();
        // The player's speed is passed on only when moving without a sprint while canRun is off.
        // The vertical part is dropped, so a jump or fall does not throw the case: (2, -5, 1)
        // becomes (2, 0, 1).
        if (!walker.sprintActive && !walker.canRun && walker.moving) {
          Vector3 carried = PlayerRigidbodyComponent->velocity;
          carried.y = 0;
          RigidbodyComponent->AddForce(carried, engine::ForceMode::VelocityChange);
        }
        parentState = false;
        co_return;
      }
    }
    co_await engine::NextFrame();
  }
}

// The shell removes itself from shellEjectionObjs in here, so a caller walking that list must cope
// with it shrinking during the call.
void ShellEjection::Tick() {
  if (Time::time <= shellRemovalTime) return;
  auto leaveList = [this] {
    if (!CodeOptimizationManager::Instance) return;
    auto& list = CodeOptimizationManager::Instance->shellEjectionObjs;
    list.erase(std::remove(list.begin(), list.end(), engine::Ref<ShellEjection>(this)), list.end());
  };
  try {
    // The pool slot comes from the weapon's shellRBPoolIndex, not from the shell's own index
    // fields.
    OrnObjectPool::instance->RecyclePooledObj(WeaponBehaviorComponent->shellRBPoolIndex, gameObject());
  } catch (const std::exception&) {
    // A shell that cannot go back is still taken off the list, so it fails once, not every frame.
    leaveList();
    throw;
  }
  leaveList();
}

bool ShellEjection::HudShown() const {
  auto* hud = TempGameManager::Instance->MainCanvas->GetComponent<engine::CanvasGroup>();
  if (!hud) throw engine::MissingReference("ShellEjection: the HUD canvas has no canvas group");
  return hud->alpha() > 0;
}

void ShellEjection::OnCollisionEnter(const engine::Collision&) {
  // A contact while the HUD is hidden leaves soundState set, so a later bounce can still click.
  if (!soundState || !HudShown()) return;
  if (!shellSounds.empty()) {
    // Relies on the integer Range leaving out its upper bound: three clips give 0, 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(shellSounds.size()));
    PlayAudioAtPos::PlayClipAt(shellSounds[static_cast<size_t>(pick)], transform()->position(), 0.75f, 1, 1, 1, 500);
  }
  // Spent even without clips, which spares later contacts the HUD lookup.
  soundState = false;
}

// The strings are separate from the C++ names: renaming a member does not change the name it is
// registered under.
KESTREL_COMPONENT(ShellEjection, Behaviour) {
  t.Field("FPSPlayerComponent", &ShellEjection::FPSPlayerComponent);
  t.Field("FPSWalkerComponent", &ShellEjection::FPSWalkerComponent);
  t.Field("PlayerWeaponsComponent", &ShellEjection::PlayerWeaponsComponent);
  t.Field("WeaponBehaviorComponent", &ShellEjection::WeaponBehaviorComponent);
  t.Field("RigidbodyComponent", &ShellEjection::RigidbodyComponent);
  t.Field("PlayerRigidbodyComponent", &ShellEjection::PlayerRigidbodyComponent);
  t.Field("playerObj", &ShellEjection::playerObj);
  t.Field("gunObj", &ShellEjection::gunObj);
  t.Field("gunObjTransform", &ShellEjection::gunObjTransform);
  t.Field("lerpShell", &ShellEjection::lerpShell);
  t.Field("myTransform", &ShellEjection::myTransform);
  t.Field("FPSMainTransform", &ShellEjection::FPSMainTransform);
  t.Field("tempPos", &ShellEjection::tempPos);
  t.Field("tempRot", &ShellEjection::tempRot);
  t.Field("rotated", &ShellEjection::rotated);
  t.Field("shellSounds", &ShellEjection::shellSounds);
  t.Field("parentState", &ShellEjection::parentState);
  t.Field("soundState", &ShellEjection::soundState);
  t.Field("shellRotateUp", &ShellEjection::shellRotateUp);
  t.Field("shellRotateSide", &ShellEjection::shellRotateSide);
  t.Field("shellRemovalTime", &ShellEjection::shellRemovalTime);
  t.Field("shellDuration", &ShellEjection::shellDuration);
  t.Field("startTime", &ShellEjection::startTime);
  t.Field("shellPoolIndex", &ShellEjection::shellPoolIndex);
  t.Field("RBPoolIndex", &ShellEjection::RBPoolIndex);
  t.Field("dzAiming", &ShellEjection::dzAiming);
  t.Method("InitializeShell", &ShellEjection::InitializeShell);
  t.Method("Tick", &ShellEjection::Tick);
}

}  // namespace game
