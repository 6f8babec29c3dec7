#pragma once
// The sniper kit's small extras: a mouse look, a patrol walker and an empty environment marker.
// The game's own levels do not rely on them.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Animation;
class CharacterController;
class Transform;
}  // namespace engine

namespace game {

class CameraMovement : public engine::Behaviour {
 public:
  float rotationOnX = 0;
  float mouseSensitivity = 90;
  engine::Ref<engine::Transform> player;  // turned about the up axis

  void Update() override;
};

// The kit's patrol walker: wanders to random points, running or idling for random spells.
class Enemy : public engine::Behaviour {
 public:
  float GravityMult = 1;
  float Slip = 10;
  float fallvelocity = 0;
  engine::Vector3 moveDirection{0, 0, 0};
  engine::Ref<engine::Animation> AnimationObject;
  float Speed = 3;
  float PatolDistance = 200;
  float AiDelayMax = 10;
  float AiDelayMin = 1;
  engine::Vector3 targetPosition{0, 0, 0};
  std::string RunPose = "Run";
  std::string IdlePose = "Idle";
  int state = 0;  // 0 run, 1 idle
  float timethink = 0;
  engine::Ref<engine::CharacterController> characterController;
  float DistanceToGround = 0.1f;
  bool isGrounded = false;

  void Start() override;
  void Update() override;

 private:
  bool Grounded() const;
};

class QB_Environment : public engine::Behaviour {};

}  // namespace game
