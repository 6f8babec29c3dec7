#pragma once
// An enemy tank's gun: fires a shell whenever the turret asks and the cooldown allows.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class HingeJoint;
class Rigidbody;
}  // namespace engine

namespace game {

// The hinge's angle limits as the scene sets them; not read.
struct EnemyFireJointLimits {
  float min = 0;
  float max = 0;
};

class EnemyFireScript : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> projectile;  // shell template
  engine::Ref<engine::GameObject> bulletSpawnPosition;
  engine::Ref<engine::GameObject> Turret;  // its forward gives the recoil direction
  float force = 0;
  float RecoilForce = 0;
  float cooldownCounter = 1;
  float originalCounter = 0;
  bool coolingdown = false;
  engine::Ref<engine::GameObject> Body;
  bool recoil = false;
  bool originalPos = false;
  engine::Ref<engine::HingeJoint> joint;
  EnemyFireJointLimits jointRotationLimit;
  float inputSteer = 0;
  int maximumRotationLimit = 160;
  bool useLimitsForRotation = true;
  float thrust = 100000;
  engine::Ref<engine::GameObject> groundSmoke;  // template
  engine::Ref<engine::GameObject> fireSmoke;
  bool Fire = false;  // a shot is requested
  engine::Ref<engine::Rigidbody> rigid;
  float TempRecoilForce = 0;

  void Awake() override;
  void Update() override;

  void EnableHingeJoint() {}
  void DisableHingeJoint() {}
};

}  // namespace game
