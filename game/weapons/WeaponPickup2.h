#pragma once
// A weapon lying in the level. Taking it either adds a magazine to the same weapon already carried
// or makes the weapon carried (making room at the carry limit) and switches to it; then the
// pick-up is removed unless `removeOnUse` is off. Weapons dropped by soldiers run DestroyWeapon.
// PickUpItem is virtual so tests can watch the call.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"
#include "engine/ui/Sprite.h"

namespace game {

class PlayerWeapons;
class WeaponBehavior;

class WeaponPickup2 : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> weaponObj;  // the armoury slot of the weapon it gives
  engine::Ref<engine::Transform> myTransform;
  int weaponNumber = 0;  // the armoury slot of the weapon
  int weaponToDrop = 0;  // the slot given up last at the carry limit
  bool removeOnUse = true;
  float removeTime = 0;
  float startTime = 0;
  engine::Ref<engine::AudioClip> pickupSound;
  engine::Ref<engine::AudioClip> fullSound;
  engine::Ref<engine::Sprite> weaponPickupReticle;  // the crosshair while aimed at
  bool SubmachineGun = false;  // the slot follows the chosen side (see Start)
  bool Rifle = false;

  void Start() override;
  virtual void PickUpItem();
  void RemovePickup();
  void FreePooledObjects();
  // Waits `waitTime` seconds, then lets go of what sticks to the pick-up and removes it.
  engine::Sequence DestroyWeapon(float waitTime);

 private:
  // The carry limit is reached: give up one weapon for the pick-up's.
  void MakeRoom(PlayerWeapons& armoury, const WeaponBehavior& taken);
  void FindWeapon();
};

}  // namespace game
