#pragma once
// An enemy tank's hull: drives on wheel colliders at the throttle it is given, places and spins the
// visible wheels, bends the track bones over them, scrolls the track textures and switches the
// engine and brake sounds. Steering is always 0: the path follower turns the body itself.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace game {

class EnemyTankController : public engine::Behaviour {
 public:
  // One registered wheel. A slot whose wheelTransform is null is empty.
  struct WheelData {
    engine::Ref<engine::Transform> wheelTransform;  // the visible wheel
    engine::Ref<engine::WheelCollider> col;
    engine::Ref<engine::Transform> bones;  // the track bone above it
    engine::Vector3 wheelStartPos{0, 0, 0};
    float rotation = 0;  // spin, degrees in [0, 360)
  };

  bool SlowMoo = false;
  std::vector<engine::Ref<engine::WheelCollider>> LeftChainCollider;
  std::vector<engine::Ref<engine::WheelCollider>> rightChainCollider;
  std::vector<engine::Ref<engine::Transform>> LeftChainWheel;
  std::vector<engine::Ref<engine::Transform>> leftTrackBones;
  std::vector<engine::Ref<engine::Transform>> RightChainWheel;
  std::vector<engine::Ref<engine::Transform>> rightTrackBones;
  std::vector<engine::Ref<engine::Transform>> DummyWheels;
  float wheelOffset = 0.1f;
  float wheelRadius = 0.13f;
  float maxSteer = 30;
  float maxAccel = 25;
  float maxBrake = 50;
  engine::Ref<engine::Transform> COM;
  float Speed = 0;  // km/h
  float MaxSpeed = 0;
  float AccelerationSpeed = 0;
  float torque = 0;
  float t = 0;
  float accel = 0;
  float steer = 0;
  bool Reverse = false;
  bool Forword = false;
  bool Brake = false;
  bool Once = true;
  float rpm = 0;
  int val = 0;
  std::vector<engine::Ref<engine::GameObject>> WheelDustParticles;
  std::vector<engine::Ref<engine::GameObject>> exhaustSmoke;
  engine::Ref<engine::GameObject> rightTrack;
  engine::Ref<engine::GameObject> leftTrack;
  float leftTrackTextureOffset = 0;
  float rightTrackTextureOffset = 0;
  float trackTextureSpeed = 0;
  float rotateOnStandTorque = 3500;
  std::vector<WheelData> wheels;
  engine::Ref<engine::Rigidbody> rigid;
  engine::Ref<engine::GameObject> PlayerSpeak;

  // Turns the hull toward the turret's target. Nothing calls it.
  virtual void Aim();

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  void BrakeSound();
  void OffBrakeSound();
  void IdleEngineSound();
  void StopIdleEngineSound();

 private:
  void CarMove(float accel, float steer);
  void UpdateWheels();
  void ApplyBrake();
  void ApplyBrake_WhenForwordAndBackSwitch();
  void ZeroTorque();
  void BrakeAll();

  friend struct EnemyTankControllerDescription;
};

}  // namespace game
