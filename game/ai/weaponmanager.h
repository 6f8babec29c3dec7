#pragma once
// The soldier's weapon models: shows the chosen one and hands its hand targets to the IK handler,
// and its muzzle flashes and shot sound to the attack behaviour.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class AudioClip;
class ParticleSystem;
}  // namespace engine

namespace game {
class AttackBehavior;
}

namespace game::AI {

class IKHandler;

struct WeaponStats {
  int curBullets = 30;
  int maxBullets = 30;
  float fireRate = 0.4f;
  engine::Ref<engine::AudioClip> shootSound;
};

struct WeaponReferences {
  std::string weaponId;
  engine::Ref<engine::GameObject> weaponModel;
  engine::Ref<engine::Animator> modelAnimator;
  engine::Ref<engine::GameObject> ikHolder;
  engine::Ref<engine::Transform> rightHandTarget;
  engine::Ref<engine::Transform> rightHandRotation;
  engine::Ref<engine::Transform> leftHandTarget;
  engine::Ref<engine::Transform> lookTarget;
  std::vector<engine::Ref<engine::ParticleSystem>> muzzle;
  WeaponStats weaponStats;
  engine::Ref<engine::Transform> rightElbowTarget;
  engine::Ref<engine::Transform> leftElbowTarget;
  bool dis_LHIK_notAiming = false;
  int carryingAmmo = 60;
  int maxAmmo = 60;
};

class weaponmanager : public engine::Behaviour {
 public:
  int maxWeapons = 2;
  std::vector<WeaponReferences> availableWeapons;
  int weaponIndex = 0;
  std::vector<WeaponReferences> Weapons;
  std::optional<WeaponReferences> currentWeapon;  // none until the first switch
  engine::Ref<IKHandler> ikHandler;
  engine::Ref<AttackBehavior> attBehaviour;
  engine::Ref<engine::Transform> weaponHolder;
  bool HoldWeapon = true;

  void Init();
  void CloseAllWeapons();
  void SwitchWeapon(int desiredIndex);
  void SwitchWeaponWithTargetWeapon(const WeaponReferences& targetWeapon);
  // The last of Weapons with that id; null when there is none.
  const WeaponReferences* ReturnWeaponWithID(const std::string& weaponID) const;
  const WeaponReferences* ReturnCurrentWeapon() const { return currentWeapon ? &*currentWeapon : nullptr; }

 private:
  void HideCurrent();
  void HandOver(const WeaponReferences& weapon);
};

}  // namespace game::AI
