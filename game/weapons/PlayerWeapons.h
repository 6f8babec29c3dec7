#pragma once
// The armoury; slots, selection and its ticks come later. Only the instance and the slot and
// switching state the player, the camera rig and the teleport read or reset for now.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class BulletSlowMoo;
class BulletTimeController;
class WeaponBehavior;

class PlayerWeapons : public engine::Behaviour {
 public:
  static engine::Ref<PlayerWeapons> Instance;

  engine::Ref<WeaponBehavior> CurrentWeaponBehaviorComponent;  // the weapon in hand
  int grenadeWeapon = 0;  // slot of the grenade now ready
  int currentWeapon = 0;  // slot in hand
  std::vector<engine::Ref<engine::GameObject>> weaponOrder;  // the slot table
  float switchTime = 0;
  bool switching = false;
  bool cameraToggleState = false;
  float cameraToggleTime = 0;
  bool pullGrenadeState = false;
  bool grenadeThrownState = false;
  bool offhandThrowActive = false;
  bool displayingGrenade = false;
  float sprintSwitchTime = 0;  // game time of the last switch start and last sprint switch

  // Slow-motion bullet links the weapons' fire gate uses.
  bool FireProjectile = false;   // the last shot chose a slow-motion bullet
  bool ActionSlowMotion = false; // no muzzle flash or shells while set
  engine::LayerMask ForActionCamCheckingRaycast;
  engine::Ref<BulletTimeController> bulletTimeController;
  engine::Ref<BulletSlowMoo> bulletBlueprint;
  engine::Ref<engine::Transform> bulletSpawnTransform;
  float shootingForce = 0;

  // Weapon shading in shadow.
  engine::Ref<engine::Transform> sunLightObj;
  engine::Color shadeColor{0, 0, 0, 0};

  virtual void Init();
  virtual void Tick();
  virtual void LateTick();
};

}  // namespace game
