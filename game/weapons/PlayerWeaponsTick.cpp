// The armoury's per-frame tick: crosshair, action slow motion, the restore after a teleport, the
// return from an off-hand throw, selection input (grenades, drop, cycling, number keys), the
// switch windows and the pause of the armoury's looping sound with the time scale.
#include <exception>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Time.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

using engine::Time;

// The input step runs before the time windows are worked out, so SelectionInput sees the values of
// switching and sprintSwitching from the previous tick.
void PlayerWeapons::Tick() {
  // A failure ends this frame's tick; what ran before it stays done and the next frame tries again.
  static engine::LogRateLimit failures;
  engine::Guarded(failures, this, "Tick", [this] {
    if (ChangeCursorBehaviour) CrosshairStep();
    ActionSlowMotionStep();
    if (cameraToggleState) RestoreAfterTeleport();
    // The flags are cleared in the same step, so one throw starts one return. The last argument
    // gives that return the shorter lockout.
    if (grenadeThrownState) {
      StartCoroutine(SelectWeapon(prevWepToGrenIndex, false, true));
      pullGrenadeState = false;
      grenadeThrownState = false;
      offhandThrowActive = false;
    }
    SelectionInput();

    const float now = Time::time;
    switching = now < switchTime + 0.87f;
    // A grenade is shown for 1 s but the flag lasts 2 s, so the switch back is under way before
    // another grenade can be chosen or pulled.
    if (now > grenDisplayTime + 2.0f) displayingGrenade = false;
    sprintSwitching = now < sprintSwitchTime + 0.44f;

    engine::AudioSource* second = aSources.size() > 1 ? aSources[1].get() : nullptr;
    if (second) {
      // audioPaused records that the pause came from here. A sound that was silent when time
      // stopped is therefore not started when time runs again.
      if (Time::timeScale <= 0 && !audioPaused && second->isPlaying()) {
        second->Pause();
        audioPaused = true;
      } else if (Time::timeScale > 0 && audioPaused) {
        second->Play();
        audioPaused = false;
      }
    }
  });
}

void PlayerWeapons::RestoreAfterTeleport() {
  // Each reference is tested before use: a failure here, with the flag still set, would end every
  // later tick.
  cameraToggleState = false;
  // The request is already used up at this point, so without a weapon the restore is dropped and
  // not retried.
  if (!CurrentWeaponBehaviorComponent) return;
  WeaponBehavior& weapon = *CurrentWeaponBehaviorComponent;
  CurWeaponObjAnimatorComponent = SlotAnimator(currentWeapon);
  if (CurWeaponObjAnimatorComponent) CurWeaponObjAnimatorComponent->SetTrigger("IdleForward");
  weapon.gunAnglesTarget = engine::Vector3(0, 0, 0);
  if (CameraControlComponent) CameraControlComponent->CameraAnglesAnim = engine::Vector3(0, 0, 0);
  if (weapon.bulletsToReload <= 1 && currentWeapon != 0 && weapon.WeaponAnimatorComponent)
    weapon.WeaponAnimatorComponent->SetTrigger("Neutral");
  if (weapon.CameraAnimatorComponent) {
    weapon.CameraAnimatorComponent->speed = 1;
    weapon.CameraAnimatorComponent->SetTrigger("CamIdle");
  }
}

// Passes a row of gates, each of which ends the step for this frame. Their order matters: grenades
// come before the sprintSwitching gate, so that window holds back dropping, cycling and number
// keys but not grenades.
void PlayerWeapons::SelectionInput() {
  if (Time::timeSinceLevelLoad <= 2.0f || Time::timeScale <= 0) return;
  InputControl& input = *InputComponent;
  const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  const FPSPlayer& player = *FPSPlayerComponent;
  // A player who died while firing must still get past the shooting gate, or DropInput could not
  // drop the weapon. The other gates hold for the dead as well and only delay the drop.
  const bool dead = player.hitPoints < 1 && !player.isReviving;
  if (!walker.grounded && walker.sprintActive) return;
  if (switching || input.toggleCameraHold || walker.holdingObject) return;
  if (CurrentWeaponBehaviorComponent->shooting && !dead) return;

  SelectGrenadeInput();

  // The grenade key throws the kind last chosen without giving up the weapon in hand:
  // prevWepToGrenIndex keeps its slot for the return in Tick. Clearing grenadeThrownState keeps an
  // earlier throw from ending this pull at once.
  if (currentWeapon != grenadeWeapon && GrenadeWeaponBehaviorComponent && GrenadeWeaponBehaviorComponent->ammo >= 1 &&
      !displayingGrenade && input.grenadeHold && !pullGrenadeState && !CameraControlComponent->rotating) {
    CurrentWeaponBehaviorComponent->CancelWeaponPull(false);
    offhandThrowActive = true;
    prevWepToGrenIndex = currentWeapon;
    StartCoroutine(SelectWeapon(grenadeWeapon, true, false));
    pullGrenadeState = true;
    grenadeThrownState = false;
  }

  if (sprintSwitching) return;
  DropInput();
  if (Time::timeScale > 0) {
    const bool rotating = CameraControlComponent->rotating;
    // The wheel is ignored while the camera is rotating, but the buttons still work. A pending
    // dropWeapon counts as a press of next.
    if ((input.mouseWheel < 0 && !rotating) || input.selectPrevPress || input.xboxDpadLeftPress) {
      CycleWeapon(true);
    } else if ((input.mouseWheel > 0 && !rotating) || input.selectNextPress || input.xboxDpadRightPress ||
               (dropWeapon && totalWeapons != 0)) {
      CycleWeapon(false);
    }
  }
  NumberKeyInput();
}

// Steps to the next kind of grenade and wraps at the end: with three kinds, 2 goes to 0. One kind
// ahead is tested, so if that one is empty the choice stays where it is; a single kind wraps onto
// itself and is shown again.
void PlayerWeapons::SelectGrenadeInput() {
  if (!InputComponent->selectGrenPress || displayingGrenade || grenadeOrder.empty()) return;
  auto ready = [this](int i) {
    const engine::GameObject* obj = grenadeOrder.at(i).get();
    const WeaponBehavior* grenade = obj ? obj->GetComponent<WeaponBehavior>() : nullptr;
    return grenade && grenade->haveWeapon && grenade->ammo >= 1;
  };
  if (currentGrenade + 1 > static_cast<int>(grenadeOrder.size()) - 1) {
    if (ready(0)) currentGrenade = 0;
  } else if (ready(currentGrenade + 1)) {
    ++currentGrenade;
  }
  // Set even if nothing is shown, because the pull in SelectionInput checks its ammo through this
  // reference.
  GrenadeWeaponBehaviorComponent = grenadeOrder.at(currentGrenade)->GetComponent<WeaponBehavior>();
  if (!ready(currentGrenade)) return;
  displayingGrenade = true;
  // A slot number in weaponOrder, unlike currentGrenade, which is an index into grenadeOrder.
  grenadeWeapon = GrenadeWeaponBehaviorComponent->weaponNumber;
  prevWepToGrenIndex = currentWeapon;
  grenDisplayTime = Time::time;
  StartCoroutine(SelectWeapon(grenadeWeapon, true, false));
  StartCoroutine(DisplayGrenadeSwitch());
}

void PlayerWeapons::DropInput() {
  const InputControl& input = *InputComponent;
  WeaponBehavior& inHand = *CurrentWeaponBehaviorComponent;
  if ((input.dropPress || input.xboxDpadDownPress) && currentWeapon != 0 && !pullGrenadeState &&
      !FPSWalkerComponent->sprintActive && inHand.droppable && !inHand.dropWillDupe) {
    DropWeapon(currentWeapon);
  }
  const FPSPlayer& player = *FPSPlayerComponent;
  if (player.hitPoints < 1 && !player.isReviving && !deadDropped) {
    // Dropped, not put away: the weapon in hand goes whatever it is.
    WeaponBehavior& held = *CurrentWeaponBehaviorComponent;
    held.droppable = true;
    if (held.muzzleFlash)
      if (auto* flash = held.muzzleFlash->gameObject()->GetComponent<engine::Renderer>()) flash->SetEnabled(false);
    // Must be set before the call: DropWeapon reads it for the throw strength and for going to
    // slot 0. It also keeps later ticks from dropping again.
    deadDropped = true;
    DropWeapon(currentWeapon);
  }
}

// The current slot does not qualify, which lets the loops in CycleWeapon start on it without
// choosing it.
bool PlayerWeapons::CycleQualifies(int slot) const {
  const WeaponBehavior* w = SlotWeapon(slot);
  return w && w->haveWeapon && w->cycleSelect && slot != currentWeapon;
}

bool PlayerWeapons::CycleWeapon(bool previous) {
  const int last = static_cast<int>(weaponOrder.size()) - 1;
  if (last < 0) return false;
  auto pick = [this](int slot) {
    StartCoroutine(SelectWeapon(slot, false, false));
    return true;
  };
  if (previous) {
    // Down to slot 0 first, then round from the top. With five slots, slot 1 in hand and slot 3
    // the other one owned, it tests 1, 0, 4 and picks 3.
    for (int i = currentWeapon; i >= 0; --i)
      if (CycleQualifies(i)) return pick(i);
    for (int i = last; i >= 0; --i)
      if (CycleQualifies(i)) return pick(i);
    return false;
  }
  // Going forward after a drop, the backup is left out; DropWeapon falls back to it when no other
  // weapon remains.
  auto qualifies = [this](int slot) { return CycleQualifies(slot) && !(dropWeapon && slot == backupWeapon); };
  if (currentWeapon < last) {
    for (int i = currentWeapon; i <= last; ++i)
      if (qualifies(i)) return pick(i);
  }
  // Stopping short of the last slot misses nothing: the loop above has tested it, or it is the one
  // in hand.
  for (int i = 0; i < last; ++i)
    if (qualifies(i)) return pick(i);
  return false;
}

void PlayerWeapons::NumberKeyInput() {
  const InputControl& input = *InputComponent;
  // Holstering wins over number keys pressed in the same frame, even if slot 0 is already in hand.
  if (input.holsterPress) {
    if (currentWeapon != 0) StartCoroutine(SelectWeapon(0, false, false));
    return;
  }
  const bool keys[] = {input.selectWeap1Press, input.selectWeap2Press, input.selectWeap3Press,
                       input.selectWeap4Press, input.selectWeap5Press, input.selectWeap6Press,
                       input.selectWeap7Press, input.selectWeap8Press, input.selectWeap9Press};
  const int last = static_cast<int>(weaponOrder.size()) - 1;
  // Key k stands for slot k, so slot 0 has no number. With six slots last is 5 and key 7 is
  // skipped. The lowest usable key decides, and the key of the weapon in hand ends the search
  // without a switch.
  for (int k = 1; k <= 9; ++k) {
    if (!keys[k - 1] || last < k) continue;  // a key without a slot passes on to the next
    if (currentWeapon != k) StartCoroutine(SelectWeapon(k, false, false));
    return;
  }
}

}  // namespace game
