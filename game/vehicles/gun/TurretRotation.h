#pragma once
// The mounted gun's two-axis mount: a base that yaws and barrels that pitch, turning toward an aim
// point within their limits or back to their rest pose. Manning the gun takes the first-person
// player out of play.
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {
class Animator;
}

namespace game::Turrets {

class TurretRotation : public engine::Behaviour {
 public:
  // Written by the debug ray only.
  static engine::Vector3 AimPoint;
  static engine::Vector3 hit2;

  bool runRotationsInFixed = false;  // turn in the physics step instead of the frame
  engine::Ref<engine::Transform> turretBase;
  engine::Ref<engine::Transform> Player;  // the gunner, turned with the base a little slower
  engine::Ref<engine::Transform> turretBarrels;
  float turnRate = 30;  // degrees per second
  bool limitTraverse = false;
  float leftTraverse = 60;
  float rightTraverse = 60;
  float elevation = 60;
  float depression = 5;
  bool showArcs = false;
  bool showDebugRay = true;
  engine::LayerMask layerMask{-1};
  engine::Ref<engine::Animator> anim;
  engine::Vector3 aimPoint{0, 0, 0};
  bool aiming = false;
  bool atRest = false;

  bool Idle() const { return !aiming; }
  bool AtRest() const { return atRest; }

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void SetAimpoint(engine::Vector3 position);
  void SetIdle(bool idle);

 private:
  void RotateTurret();
  void RotateBase();
  void RotateBarrels();
  bool RotateToIdle();
};

}  // namespace game::Turrets
