#pragma once
// Aiming by inverse kinematics: blends the soldier's look toward its look position, turns the
// weapon holder toward it and pins the hands (and elbow hints) to the held weapon's targets in the
// body animator's IK pass.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {
class CharacterStats;
class EnemyAI;
}  // namespace game

namespace game::AI {

class IKHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<CharacterStats> states;
  float lookWeight = 1;
  float bodyWeight = 0.8f;
  float headWeight = 1;
  float clampWeight = 1;
  float targetWeight = 0;  // the IK pass does nothing while it is 0
  engine::Ref<engine::Transform> weaponHolder;
  engine::Ref<engine::Transform> rightShoulder;
  engine::Ref<engine::Transform> overrideLookTarget;  // kept for others; the pass does not use it
  engine::Ref<engine::Transform> rightHandIkTarget;
  engine::Ref<engine::Transform> rightHandIKRotation;
  engine::Ref<engine::Transform> rightElbowTarget;
  float rightHandIkWeight = 0;
  bool disableRH = false;
  float targetRHweight = 0;
  engine::Ref<engine::Transform> leftElbowTarget;
  engine::Ref<engine::Transform> leftHandIkTarget;
  float leftHandIKweight = 0;
  bool disableLH = false;
  float targetLHweight = 0;
  bool disableIK = false;
  engine::Ref<engine::Transform> aimHelperRS;
  engine::Ref<engine::Transform> lh_helper;
  bool LHIK_dis_notAiming = false;
  engine::Ref<EnemyAI> enAI;
  engine::Ref<engine::NavMeshAgent> agent;

  void Init();
  void Tick();
  void OverwriteUpdateIK();
  void OnAnimatorIK(int layerIndex) override;
  void OnDestroy() override;

 private:
  void UpdateWeights();
  void HandleShoulders();
  void AimWeight();
  void HandleRightHandIKWeight();
  void HandleLeftHandIKWeight();
  void HandleShoulderRotation();

  bool ownsMarkers_ = false;  // Init made the two markers (a copy does not own the original's)
};

}  // namespace game::AI
