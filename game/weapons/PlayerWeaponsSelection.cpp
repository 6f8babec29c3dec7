// The armoury's timed weapon switch, the drop of a weapon into the world and the return from a
// cycled-in grenade.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

using engine::Time;

namespace {

// A missing walker counts as neither running nor prone, so the switch then uses the standing
// animations.
bool SprintOrProne(const FPSRigidBodyWalker* walker) { return walker && (walker->canRun || walker->proneMove); }

// The cone is hidden through its renderer and its object stays active. Cone, spot and point are
// optional, so each is tested by itself.
void LightsOff(WeaponBehavior& weapon) {
  if (!weapon.useLight) return;
  if (weapon.lightConeMesh)
    if (auto* cone = weapon.lightConeMesh->GetComponent<engine::Renderer>()) cone->SetEnabled(false);
  if (weapon.spot) weapon.spot->SetEnabled(false);
  if (weapon.point) weapon.point->SetEnabled(false);
}

}  // namespace

// Slot 0 is exempt from the haveWeapon test because SelectWeapon clears that flag on every move to
// another slot; without the exemption the grenade button could not reach it again. An off-hand
// throw may also pick a weapon that cycling leaves out (cycleSelect false). A hidden weapon or a
// running pull refuses every target.
bool PlayerWeapons::SwitchRefused(int index, bool isOffhandThrow) const {
  const WeaponBehavior* target = SlotWeapon(index);
  if (!target) return true;  // no weapon in that slot: nothing to switch to
  return (!target->haveWeapon && index != 0) || (!target->cycleSelect && !isOffhandThrow) ||
         (FPSWalkerComponent && FPSWalkerComponent->hideWeapon) || pullGrenadeState;
}

// Works in two halves around a 0.2 s wait: the first stops what the old weapon was doing and
// lowers it, the second activates the target and puts the other slots away. currentWeapon changes
// in the second half, so code running during the wait still sees the slot being left.
engine::Sequence PlayerWeapons::SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
  if (InputControl::Instance) InputControl::Instance->Unzoom();
  PreviousWeaponIndex = currentWeapon;
  CameraAnimatorComponent = mainCamTransform ? mainCamTransform->gameObject()->GetComponent<engine::Animator>() : nullptr;
  WeaponObjAnimatorComponent = SlotAnimator(currentWeapon);
  dropWeapon = false;
  if (SwitchRefused(index, isOffhandThrow)) co_return;

  WeaponBehavior* old = CurrentWeaponBehaviorComponent.get();
  // With haveWeapon cleared, CycleQualifies passes over slot 0, so cycling does not land on the
  // grenade and set off a throw.
  if (index != 0)
    if (WeaponBehavior* grenade = SlotWeapon(0)) grenade->haveWeapon = false;
  if (FPSPlayerComponent) {
    FPSPlayerComponent->zoomed = false;
    FPSPlayerComponent->isZoomedBeforeReload = false;
  }
  if (old) LightsOff(*old);
  // Has to run before reloading is cleared below, since that flag tells whether a reload was cut
  // short. A weapon that loads a full clip at once skips this reset.
  if (old && IronsightsComponent && old->bulletsToReload != old->bulletsPerClip && IronsightsComponent->reloading) {
    if (old->WeaponAnimatorComponent) old->WeaponAnimatorComponent->SetTrigger("Neutral");
    old->bulletsReloaded = 0;
  }
  if (IronsightsComponent) IronsightsComponent->reloading = false;
  if (old) old->StopCoroutine("Reload");
  // Opens the 0.87 s window in which selection input is held back: a switch at 10.0 blocks it
  // until 10.87.
  switchTime = Time::time;

  if (Time::timeSinceLevelLoad > 1.0f) {
    if (aSource && changesnd && !offhandThrowActive && !displayingGrenade && CanPlayChangeSnd)
      aSource->PlayOneShot(changesnd, 1.0f);
    // Not null here: SwitchRefused has already turned away an empty slot.
    WeaponBehavior* target = SlotWeapon(index);
    // Without ammo slot 0 is still selected but no throw is timed, which is what lets the holster
    // key and DropWeapon use it as an empty hand.
    if (target->gameObject()->GetName() == "Frag Grenade" && target->ammo >= 1) {
      GernadeIsThrowing = true;
      if (const WeaponBehavior* before = SlotWeapon(PreviousWeaponIndex)) semiAuto = before->semiAuto;
      // Cancelling first means a repeated selection restarts the second instead of queuing two
      // throws.
      CancelInvoke("ThrowGernade");
      Invoke("ThrowGernade", 1.0f);
    }
    if (CameraAnimatorComponent) {
      CameraAnimatorComponent->speed = 1;
      CameraAnimatorComponent->SetTrigger("CamSwitch");
    }
  }

  if (WeaponObjAnimatorComponent && WeaponObjAnimatorComponent->gameObject()->activeSelf()) {
    if (SprintOrProne(FPSWalkerComponent.get())) {
      WeaponObjAnimatorComponent->SetTrigger("SprintBack");
      if (old) old->sprintAnimState = true;
    } else {
      WeaponObjAnimatorComponent->SetTrigger("Switch");
    }
  }

  // In the first two seconds of a level the swap happens at once, with no dip and no wait. Later
  // the weapon sinks for 0.2 s before it is replaced, and a vertical one sinks deeper.
  if (Time::timeSinceLevelLoad > 2.0f) {
    if (IronsightsComponent)
      IronsightsComponent->switchMove = old && old->verticalWeapon && !isOffhandThrow ? -1.2f : -0.4f;
    co_await engine::Wait(0.2f);
  }

  for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i) {
    WeaponBehavior* w = SlotWeapon(i);
    if (!w) continue;
    CurWeaponObjAnimatorComponent = SlotAnimator(i);
    if (i == index) {
      if (IronsightsComponent) {
        // Sights, player, camera and armoury each keep their own reference to the weapon in hand;
        // they are moved together so that none of them stays on the old one.
        IronsightsComponent->gun = w->transform();
        IronsightsComponent->gunObj = w->gameObject();
        IronsightsComponent->WeaponBehaviorComponent = w;
      }
      if (FPSPlayerComponent) FPSPlayerComponent->WeaponBehaviorComponent = w;
      if (CameraControlComponent) CameraControlComponent->gun = w->gameObject();
      CurrentWeaponBehaviorComponent = w;
      w->gameObject()->SetActive(true);
      // A return from a throw locks input for less time: started at 10.0 and arriving here at
      // 10.2, it sets switchTime to 9.7, so the window ends at 10.57 instead of 10.87.
      if (endOffhandThrow) {
        w->isOffhandThrow = true;
        switchTime = Time::time - 0.5f;
      }
      w->InitializeWeapon();
      currentWeapon = index;
      // The sights lift the weapon back from below into its pose.
      const engine::Vector3 local = w->transform()->localPosition();
      // The offset contains local.y as well, so the new height is 2 * y - 0.3: y = 0 gives -0.3, y
      // = 0.1 gives -0.1.
      w->transform()->SetLocalPosition(local + engine::Vector3(0, local.y - 0.3f, 0));
      if (Time::timeSinceLevelLoad > 2.0f) {
        if (IronsightsComponent) IronsightsComponent->switchMove = 0;
        if (CurWeaponObjAnimatorComponent) {
          if (SprintOrProne(FPSWalkerComponent.get())) {
            CurWeaponObjAnimatorComponent->SetTrigger("SprintBack");
            w->sprintAnimState = true;
          } else {
            CurWeaponObjAnimatorComponent->SetTrigger("SwitchReverse");
          }
        }
      } else if (CurWeaponObjAnimatorComponent) {
        CurWeaponObjAnimatorComponent->SetTrigger("IdleForward");
      }
    } else {
      w->transform()->SetPosition(transform()->position());
      if (w->gameObject()->activeSelf()) {
        if (CurWeaponObjAnimatorComponent) CurWeaponObjAnimatorComponent->SetTrigger("SprintBack");
        if (CurrentWeaponBehaviorComponent) CurrentWeaponBehaviorComponent->sprintAnimState = true;
      }
      w->sprintState = true;
      w->gameObject()->SetActive(false);
    }
  }

  // Set by the return from a throw. The fire mode saved when the grenade came out is put back now
  // and once more after 0.5 s; clearing the flag keeps ordinary switches from doing the same.
  if (ChangeWeaponAfterGrenade) {
    ChangeWeaponAfterGrenade = false;
    if (CurrentWeaponBehaviorComponent) CurrentWeaponBehaviorComponent->semiAuto = semiAuto;
    Invoke("SemiAutoAdjust", 0.5f);
  }
}

void PlayerWeapons::SelectWeaponAccordingToPoint(int index) { StartCoroutine(SelectWeapon(index, false, false)); }

// Ends the showing of a newly chosen grenade after a second. The slot is read after the wait, so
// prevWepToGrenIndex must stay unchanged until then.
engine::Sequence PlayerWeapons::DisplayGrenadeSwitch() {
  co_await engine::Wait(1.0f);
  StartCoroutine(SelectWeapon(prevWepToGrenIndex, false, true));
}

void PlayerWeapons::DropWeapon(int weapon) {
  WeaponBehavior* dropped = SlotWeapon(weapon);
  if (!dropped || !dropped->haveWeapon) return;
  // Cleared before a replacement is looked for, so that neither cycling nor the backup test below
  // can choose the weapon just dropped.
  dropped->haveWeapon = false;
  if (aSources.size() > 1 && aSources[1]) aSources[1]->Stop();

  const float inputY = FPSWalkerComponent ? FPSWalkerComponent->inputY : 0.0f;
  float strength;
  // The throw follows the walking direction: 8 forward, 4 standing, 2 backward. A dead player's
  // weapon gets 4 or 2.
  if (deadDropped) strength = inputY > 0 ? 4.0f : 2.0f;
  else strength = inputY > 0 ? 8.0f : (inputY < 0 ? 2.0f : 4.0f);

  // Tells SelectionInput to cycle forward to a remaining weapon; SelectWeapon clears it again.
  if (currentWeapon != 0 && (deadDropped || currentWeapon != backupWeapon)) dropWeapon = true;
  UpdateTotalWeapons();

  if (dropped->weaponDropObj && playerObj && mainCamTransform) {
    const bool thirdPerson = CameraControlComponent && CameraControlComponent->thirdPersonActive;
    const engine::Vector3 start = thirdPerson ? playerObj->transform()->position() : mainCamTransform->position();
    const engine::Vector3 forward = playerObj->transform()->forward();
    engine::GameObject* copy = engine::Instantiate(dropped->weaponDropObj.get(),
                                                   start + forward * 0.25f - engine::Vector3(0, 0.25f, 0),
                                                   mainCamTransform->rotation());
    if (auto* body = copy->GetComponent<engine::Rigidbody>()) {
      body->AddForce(forward * strength, engine::ForceMode::Impulse);
      const engine::Quaternion own = copy->transform()->rotation();
      const float spinUp = engine::Random::value() > 0.5f ? 7.0f : -7.0f;
      // The axis is turned from the copy's own space into world space, so the weapon spins about
      // its own up and side axes however it was held.
      body->AddTorque(own * engine::Vector3(0, spinUp, 0), engine::ForceMode::Impulse);
      const float spinSide = engine::Random::value() > 0.5f ? 7.0f : -7.0f;
      body->AddTorque(own * engine::Vector3(spinSide, 0, 0), engine::ForceMode::Impulse);
    }
  }

  // With weapons left, a living player gets no switch here, because dropWeapon brings the next
  // one. With none left the backup is taken if owned, otherwise slot 0.
  if (deadDropped) {
    StartCoroutine(SelectWeapon(0, false, false));
  } else if (totalWeapons == 0 && currentWeapon != 0 && currentWeapon != backupWeapon) {
    const WeaponBehavior* backup = SlotWeapon(backupWeapon);
    const bool alive = FPSPlayerComponent && FPSPlayerComponent->hitPoints > 1;
    StartCoroutine(SelectWeapon(backup && backup->haveWeapon && alive ? backupWeapon : 0, false, false));
  }
}

}  // namespace game
