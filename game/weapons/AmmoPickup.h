#pragma once
// An ammunition box: used (looked at, walked into, or through Instance by the HUD's rewarded
// refill) it refills every slot of the armoury, then goes away or back to its pool entry unless
// `removeOnUse` is off (the default). Stuck arrows carry one too, so they can be collected.
// Init and PickUpItem are virtual so tests can watch the calls.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"

namespace game {

class PlayerWeapons;
class WeaponBehavior;

class AmmoPickup : public engine::Behaviour {
 public:
  // The box named "Ammo_Pickup(ForWatchAddButton)", refilled by the HUD's rewarded advert.
  static engine::Ref<AmmoPickup> Instance;

  engine::Ref<engine::GameObject> weaponObj;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // the slot being refilled
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<engine::Transform> myTransform;
  int objectPoolIndex = 0;  // pool entry the box returns to; 0: not pooled, destroyed instead
  bool removeOnUse = false;  // off: the box stays and can be used again
  engine::Ref<engine::AudioClip> pickupSound;
  engine::Ref<engine::AudioClip> fullSound;
  int ammoToAdd = 30;
  engine::Ref<engine::Sprite> ammoPickupReticle;

  virtual void Init();
  virtual void PickUpItem();
  void FreePooledObjects();
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
