/*
 * Hands the weapon of a pick-up to the player and clears the pick-up away. Start settles the
 * weapon number and looks up the matching armoury slot, and PickUpItem does nothing if no weapon
 * was found. Owned weapons gain ammunition; a new one first gets room if the limit is reached, and
 * is marked as carried before the armoury selects and recounts. The dropWillDupe flag stays on the
 * weapon, so a later swap knows whether to throw it into the world or just unmark it.
 */
#include "game/weapons/WeaponPickup2.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/PlayAudioAtPos.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/sniper/Gun.h"
#include "game/weapons/FreePooledObjects.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

namespace {

// An index out of range, an empty slot and an object without WeaponBehavior all give null, so
// callers can scan slots freely.
WeaponBehavior* SlotWeapon(const PlayerWeapons& armoury, int slot) {
  if (slot < 0 || slot >= static_cast<int>(armoury.weaponOrder.size())) return nullptr;
  engine::GameObject* go = armoury.weaponOrder[static_cast<size_t>(slot)].get();
  return go ? go->GetComponent<WeaponBehavior>() : nullptr;
}

bool CanGiveUp(const PlayerWeapons& armoury, int slot) {
  const WeaponBehavior* w = SlotWeapon(armoury, slot);
  return w && w->haveWeapon && w->droppable;
}

// Taken out of the inventory without a copy thrown into the world.
void RemoveQuietly(WeaponBehavior& w) {
  w.haveWeapon = false;
  w.dropWillDupe = false;
}

}  // namespace

void WeaponPickup2::Start() {
  try {
    myTransform = transform();
    // If both flags are set SubmachineGun wins; with neither, the number set on the object stands.
    if (SubmachineGun) {
      weaponNumber = engine::PlayerPrefs::GetInt("NoGermanSoldier") != 0 ? 21 : 6;
    } else if (Rifle) {
      weaponNumber = engine::PlayerPrefs::GetInt("NoGermanSoldier") != 0 ? 20 : 5;
    }
    // The sniper rig has no armoury to give the weapon to.
    if (!Gun::Instance) FindWeapon();
  } catch (const std::exception&) {
    // A pick-up that cannot find its weapon just lies there.
  }
}

void WeaponPickup2::FindWeapon() {
  engine::Ref<CameraControl> rig = TempGameManager::Instance->CamObj->GetComponent<CameraControl>();
  engine::Ref<PlayerWeapons> armouryRef = rig->weaponObj->GetComponent<PlayerWeapons>();
  PlayerWeapons& armoury = *armouryRef;
  // The first match wins. If none matches, a weaponObj set beforehand is kept and no warning
  // appears.
  for (const auto& slot : armoury.weaponOrder) {
    const WeaponBehavior* w = slot ? slot->GetComponent<WeaponBehavior>() : nullptr;
    if (w && w->weaponNumber == weaponNumber) {
      weaponObj = slot;
      break;
    }
  }
  if (!weaponObj) {
    engine::Debug::LogWarning("WeaponPickup2 on \"" + GetName() + "\": no armoury slot has weapon number " +
                         std::to_string(weaponNumber));
  }
  engine::Collider* collider = GetComponent<engine::Collider>();
  // Keeps the pick-up's collider from blocking or pushing the player's capsule.
  if (armoury.playerObj && armoury.playerObj->activeInHierarchy() && collider && armoury.FPSPlayerComponent &&
      armoury.FPSWalkerComponent && armoury.FPSWalkerComponent->capsule) {
    engine::Physics::IgnoreCollision(collider, armoury.FPSWalkerComponent->capsule.get());
  }
}

void WeaponPickup2::PickUpItem() {
  engine::Camera* cam = engine::Camera::main();
  engine::Ref<CameraControl> rig = cam ? cam->GetComponent<CameraControl>() : nullptr;
  engine::Ref<PlayerWeapons> armouryRef = rig->weaponObj->GetComponent<PlayerWeapons>();
  PlayerWeapons& armoury = *armouryRef;
  // Without its weapon (sniper mode, or a number the table lacks) there is nothing to take.
  WeaponBehavior* found = weaponObj ? weaponObj->GetComponent<WeaponBehavior>() : nullptr;
  if (!found) return;
  WeaponBehavior& taken = *found;

  if (taken.haveWeapon) {
    // Capped at the maximum: 80 rounds plus a clip of 30 with a limit of 100 gives 100. The
    // pick-up is used up even if nothing could be added.
    taken.ammo = std::min(taken.ammo + taken.bulletsPerClip, taken.maxAmmo);
  } else {
    // Room is made before haveWeapon is set, so the new weapon cannot be chosen as the one to give
    // up. Weapons outside the total skip the limit.
    if (armoury.totalWeapons == armoury.maxWeapons && taken.addsToTotalWeaps) MakeRoom(armoury, taken);
    taken.haveWeapon = true;
    // Set after MakeRoom, which reads the weapon's earlier value.
    taken.dropWillDupe = !removeOnUse;
    armoury.StartCoroutine(armoury.SelectWeapon(taken.weaponNumber, false, false));
    armoury.UpdateTotalWeapons();
  }
  RemovePickup();
}

// Prefers the weapon in hand, then the next droppable one. CurrentWeaponBehaviorComponent must be
// set.
void WeaponPickup2::MakeRoom(PlayerWeapons& armoury, const WeaponBehavior& taken) {
  WeaponBehavior& inHand = *armoury.CurrentWeaponBehaviorComponent;
  if (inHand.droppable) {
    // A weapon that came from a kept pick-up would leave a second copy in the world.
    if (!removeOnUse || taken.dropWillDupe || inHand.dropWillDupe) RemoveQuietly(inHand);
    else armoury.DropWeapon(armoury.currentWeapon);
    return;
  }
  const int slots = static_cast<int>(armoury.weaponOrder.size());
  int found = -1;
  // Looks from the current slot to the end, then from the start: with slot 3 of 6 in hand the
  // order is 3, 4, 5, then 0, 1, 2.
  for (int i = std::max(armoury.currentWeapon, 0); i < slots && found < 0; ++i)
    if (CanGiveUp(armoury, i)) found = i;
  for (int i = 0; i < slots && found < 0; ++i)
    if (CanGiveUp(armoury, i)) found = i;
  // Nothing may be given up: the carried weapons stay as they are rather than losing one that
  // is not droppable (the grenades of slot 0 at first).
  if (found < 0) return;
  weaponToDrop = found;
  // SlotWeapon cannot be null here, because CanGiveUp has already found a weapon in this slot.
  if (!removeOnUse || taken.dropWillDupe) RemoveQuietly(*SlotWeapon(armoury, weaponToDrop));
  else armoury.DropWeapon(weaponToDrop);
}

void WeaponPickup2::RemovePickup() {
  // The sound also plays for a pick-up that stays, which can then be taken again.
  if (pickupSound) PlayAudioAtPos::PlayClipAt(pickupSound, transform()->position(), 0.75f, 1, 1, 1, 500);
  if (!removeOnUse) return;
  // Must come before Destroy, or pooled objects attached to the pick-up would be destroyed with
  // it.
  FreePooledObjects();
  // A parent, where there is one, is destroyed with everything under it, so it must hold nothing
  // that should stay.
  engine::Transform* parent = transform()->parent();
  engine::Destroy(parent ? parent->gameObject() : gameObject());
}

// The game:: prefix is needed, since the member's name hides the free function inside the class.
void WeaponPickup2::FreePooledObjects() { game::FreePooledObjects(*gameObject()); }

// Unlike RemovePickup, this destroys only its own object and leaves a parent in place. The wait
// follows game time.
engine::Sequence WeaponPickup2::DestroyWeapon(float waitTime) {
  startTime = engine::Time::time;
  while (startTime + waitTime > engine::Time::time) co_await engine::NextFrame();
  FreePooledObjects();
  engine::Destroy(gameObject());
}

// The names are plain strings and do not follow when a member is renamed.
KESTREL_COMPONENT(WeaponPickup2, Behaviour) {
  t.Field("weaponObj", &WeaponPickup2::weaponObj);
  t.Field("myTransform", &WeaponPickup2::myTransform);
  t.Field("weaponNumber", &WeaponPickup2::weaponNumber);
  t.Field("weaponToDrop", &WeaponPickup2::weaponToDrop);
  t.Field("removeOnUse", &WeaponPickup2::removeOnUse);
  t.Field("removeTime", &WeaponPickup2::removeTime);
  t.Field("startTime", &WeaponPickup2::startTime);
  t.Field("pickupSound", &WeaponPickup2::pickupSound);
  t.Field("fullSound", &WeaponPickup2::fullSound);
  t.Field("weaponPickupReticle", &WeaponPickup2::weaponPickupReticle);
  t.Field("SubmachineGun", &WeaponPickup2::SubmachineGun);
  t.Field("Rifle", &WeaponPickup2::Rifle);
  t.Method("PickUpItem", &WeaponPickup2::PickUpItem);
  t.Method("RemovePickup", &WeaponPickup2::RemovePickup);
  t.Method("FreePooledObjects", &WeaponPickup2::FreePooledObjects);
  t.Method("DestroyWeapon", &WeaponPickup2::DestroyWeapon);
}

}  // namespace game
