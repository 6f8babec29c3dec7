/*
 * Links an ammunition box to the player's armoury and refills the armoury from it. Init finds the
 * armoury through the camera rig and leaves PlayerWeaponsComponent null when that fails, which
 * PickUpItem reads as "not set up yet". PickUpItem walks the weapon slots, plays one sound for the
 * whole box and then removes or recycles it; OnTriggerEnter is the walk-in route to the same call.
 */
#include "game/weapons/AmmoPickup.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TriggerAdmission.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/OrnObjectPool.h"
#include "game/core/PlayAudioAtPos.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/weapons/FreePooledObjects.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

engine::Ref<AmmoPickup> AmmoPickup::Instance;

KESTREL_STATICS(AmmoPickup) { AmmoPickup::Instance = nullptr; }

namespace {

// The box is picked up by the player alone: nothing else walking through it needs a pair.
const bool kAmmoAdmission = engine::DeclareTriggerAdmission<AmmoPickup>(
    [](const engine::Collider& other) { return other.gameObject()->GetComponent<FPSPlayer>() != nullptr; });

// A box with no clip assigned stays silent.
void PlayAt(const engine::Ref<engine::AudioClip>& clip, const engine::Transform& at) {
  if (clip) PlayAudioAtPos::PlayClipAt(clip, at.position(), 0.75f, 1, 1, 1, 500);
}

}  // namespace

void AmmoPickup::Init() {
  // Without a player there is no rig to search. Leaving early keeps PlayerWeaponsComponent unset,
  // so a later PickUpItem tries again.
  if (!FPSPlayer::Instance) return;
  if (gameObject()->GetName() == "Ammo_Pickup(ForWatchAddButton)") Instance = this;
  myTransform = transform();
  CameraControl& rig = *engine::Ref<CameraControl>(TempGameManager::Instance->CamObj->GetComponent<CameraControl>());
  weaponObj = rig.weaponObj;
  PlayerWeaponsComponent = weaponObj->GetComponentInChildren<PlayerWeapons>(true);
  if (!PlayerWeaponsComponent) return;
  engine::Collider* collider = GetComponent<engine::Collider>();
  const FPSRigidBodyWalker* walker = PlayerWeaponsComponent->FPSWalkerComponent.get();
  // Skipped when the box has no collider or the walker no capsule; the armoury link set above
  // still stands.
  if (collider && walker && walker->capsule) engine::Physics::IgnoreCollision(collider, walker->capsule.get());
}

void AmmoPickup::PickUpItem() {
  // Used before the level's delayed set-up reached it (or a box the level does not list): the
  // set-up runs now, so the first second of a level does not fail on a missing armoury.
  if (!PlayerWeaponsComponent) Init();
  // Init can return without finding an armoury, so the link is tested again before it is
  // dereferenced.
  if (!PlayerWeaponsComponent) return;
  PlayerWeapons& armoury = *PlayerWeaponsComponent;
  bool refilled = false;
  bool full = false;
  for (size_t i = 0; i < armoury.weaponOrder.size(); ++i) {
    engine::GameObject& slot = *armoury.weaponOrder[i];
    WeaponBehaviorComponent = slot.GetComponent<WeaponBehavior>();
    WeaponBehavior& w = *WeaponBehaviorComponent;
    // A full slot does not count as refilled. If every slot ends here, the box plays fullSound and
    // stays, even with removeOnUse on.
    if (w.ammo >= w.maxAmmo) {
      full = true;
      continue;
    }
    // Caps the refill at maxAmmo: with 80 rounds, a maximum of 100 and ammoToAdd 30, the sum of
    // 110 is over, so the slot gets 100.
    if (w.ammo + ammoToAdd > w.maxAmmo) {
      w.ammo = w.maxAmmo;
    } else if (slot.GetName() != "Frag Grenade") {
      w.ammo = w.AmmoToRefil;
    }
    refilled = true;
  }
  // One sound per box, not one per slot: a box with anything to give sounds as taken.
  const engine::Transform& at = *transform();
  if (refilled) {
    PlayAt(pickupSound, at);
  } else if (full) {
    PlayAt(fullSound, at);
  }
  if (!refilled || !removeOnUse) return;
  // Has to run while the box still exists, before it is recycled or destroyed below.
  FreePooledObjects();
  if (objectPoolIndex != 0) OrnObjectPool::instance->RecyclePooledObj(objectPoolIndex, gameObject());
  else engine::Destroy(gameObject());
}

// The game:: prefix is required: inside the class the bare name finds this member, which takes no
// argument.
void AmmoPickup::FreePooledObjects() { game::FreePooledObjects(*gameObject()); }

void AmmoPickup::OnTriggerEnter(engine::Collider* other) {
  // Repeats the test in kAmmoAdmission, so a null collider or one without an FPSPlayer does
  // nothing.
  if (other && other->gameObject()->GetComponent<FPSPlayer>()) PickUpItem();
}

KESTREL_COMPONENT(AmmoPickup, Behaviour) {
  t.Field("weaponObj", &AmmoPickup::weaponObj);
  t.Field("WeaponBehaviorComponent", &AmmoPickup::WeaponBehaviorComponent);
  t.Field("PlayerWeaponsComponent", &AmmoPickup::PlayerWeaponsComponent);
  t.Field("myTransform", &AmmoPickup::myTransform);
  t.Field("objectPoolIndex", &AmmoPickup::objectPoolIndex);
  t.Field("removeOnUse", &AmmoPickup::removeOnUse);
  t.Field("pickupSound", &AmmoPickup::pickupSound);
  t.Field("fullSound", &AmmoPickup::fullSound);
  t.Field("ammoToAdd", &AmmoPickup::ammoToAdd);
  t.Field("ammoPickupReticle", &AmmoPickup::ammoPickupReticle);
  t.Method("Init", &AmmoPickup::Init);
  t.Method("PickUpItem", &AmmoPickup::PickUpItem);
  t.Method("FreePooledObjects", &AmmoPickup::FreePooledObjects);
}

}  // namespace game
