#pragma once
// The soldier's weapon models; switching and hand targets come later.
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
  int currentWeapon = -1;  // index into Weapons; -1 for none
  engine::Ref<IKHandler> ikHandler;
  engine::Ref<AttackBehavior> attBehaviour;
  engine::Ref<engine::Transform> weaponHolder;
  bool HoldWeapon = true;

  void Init();
};

}  // namespace game::AI
