#pragma once
// The player tank's gun: one shell at a time, then a cool-down. A shot takes the armed fire flag
// (the HUD button) or the left Control key and casts a ray through the centre of the view: a far
// enemy tank that allows it gets the slow-motion shell while the bullet-time budget lasts, any
// other aim a normal shell with an impulse. It also owns the turret's recoil hinge, which exists
// only while the tank stands, and the freeze and release of the whole tank around cinematics.
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class BulletTimeController;

struct HingeJointProperties {
  engine::Ref<engine::Rigidbody> rigid;  // the body the turret's hinge connects to
  engine::Vector3 Anchor{0, 0, 0};
  engine::Vector3 Axis{0, 0, 0};
  engine::Vector3 ConnectedAnchor{0, 0, 0};  // not read
  float Spring = 0;                          // not read
  float SpringDamper = 0;
};

class FireScript : public engine::Behaviour {
 public:
  static engine::Ref<FireScript> Instance;

  engine::Ref<BulletTimeController> bulletTimeController;
  engine::Ref<engine::GameObject> ShellSlowMooBlueprint;  // carries the slow-motion shell
  engine::Ref<engine::GameObject> projectile;             // the normal shell
  engine::Ref<engine::GameObject> bulletSpawnPosition;    // the muzzle
  engine::Ref<engine::GameObject> Turret;                 // gets the recoil body and hinge
  float force = 0;
  float RecoilForce = 0;
  float TempRecoilForce = 0;  // RecoilForce as set in the scene
  bool coolingdown = false;   // a shot was fired and the gauge is not yet full
  engine::Ref<engine::GameObject> Body;  // tilted by the recoil-tilt steps
  bool recoil = false;
  bool originalPos = false;
  engine::Ref<engine::GameObject> groundSmoke;  // spawned at the hull per shot
  engine::Ref<engine::ParticleSystem> fireSmoke;
  bool Fire = false;  // armed by the HUD button; cleared when a shot is taken
  engine::Ref<engine::Rigidbody> rigid;  // the turret's body, while it has one
  HingeJointProperties hingeJointProperties;
  bool SlowMotion = false;  // the last shot launched the slow-motion shell

  void Awake() override;
  void Update() override;

  void EnableHingeJoint();
  void DisableHingeJoint();
  // The hull stops: body kinematic, drive and turret off, engine sounds off; and the reverse.
  void DisableTankForSlowMoo();
  void EnableTankAfterSlowMoo();
  // For scene events such as cutscenes.
  void CutsceneFire();
  void TurretBackRecoil();
  void TurretForwardRecoil();

 private:
  bool SlowMooTarget(const engine::Transform& hit) const;
  void LaunchSlowMooShell(engine::Transform* hitTransform, engine::Vector3 hitPoint);
  void FireNormalShell();
  void SetTankRunning(bool running);
};

}  // namespace game
