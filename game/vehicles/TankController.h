#pragma once
// The player's tank hull: drives two tracks of wheel colliders from the virtual joystick, turns
// the hull toward the stick taken relative to the tank camera, places and spins the wheel meshes
// and track bones, scrolls the tracks, runs dust and exhaust, switches the engine sounds and ties
// the turret's recoil hinge to standing still. Also knocks trees over and frees loose props.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
class WheelCollider;
class Rigidbody;
class ParticleSystem;
}  // namespace engine

namespace game {

class TankController : public engine::Behaviour {
 public:
  struct WheelData {
    engine::Ref<engine::Transform> wheelTransform;
    engine::Ref<engine::WheelCollider> col;
    engine::Ref<engine::Transform> bones;
    engine::Vector3 wheelStartPos{0, 0, 0};
    float rotation = 0;  // spin angle, degrees
  };

  static engine::Ref<TankController> instance;  // the live player tank
  static int TankKillsCounter;                  // enemy tanks destroyed in this level

  std::vector<engine::Ref<engine::WheelCollider>> LeftChainCollider;
  std::vector<engine::Ref<engine::WheelCollider>> rightChainCollider;
  std::vector<engine::Ref<engine::Transform>> LeftChainWheel;
  std::vector<engine::Ref<engine::Transform>> leftTrackBones;
  std::vector<engine::Ref<engine::Transform>> RightChainWheel;
  std::vector<engine::Ref<engine::Transform>> rightTrackBones;
  std::vector<engine::Ref<engine::Transform>> DummyWheels;
  float wheelOffset = 0.1f;
  float wheelRadius = 0.13f;
  float maxAccel = 25;
  engine::Ref<engine::Transform> COM;
  float Speed = 0;  // km/h
  float MaxSpeed = 0;
  float AccelerationSpeed = 0;
  float torque = 0;
  float accel = 0;
  float steer = 0;
  bool Reverse = false;
  bool Forword = false;
  bool Brake = false;
  float rpm = 0;
  std::vector<engine::Ref<engine::GameObject>> WheelDustParticles;
  std::vector<engine::Ref<engine::GameObject>> exhaustSmoke;
  engine::Ref<engine::GameObject> rightTrack;
  engine::Ref<engine::GameObject> leftTrack;
  float leftTrackTextureOffset = 0;
  float rightTrackTextureOffset = 0;
  float trackTextureSpeed = 0;
  std::vector<WheelData> wheels;
  engine::Ref<engine::Rigidbody> rigid;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  WheelData SetupWheels(engine::Transform* wheel, engine::WheelCollider* col, engine::Transform* bone);
  void CarMove(float accel, float steer);
  void HandleRotation(const engine::Vector3& h, const engine::Vector3& v);
  void UpdateWheels();
  void Smoke();
  void ApplyBrake();
  void ApplyBrake_WhenForwordAndBackSwitch();
  void ZeroTorque();
  void IdleEngineSound();
  void OffBrakeSound();
  void BrakeSound();
  void StopIdleEngineSound();
  virtual void Aim();
  void CalculateWheelPosition();

 private:
  // The per-model constants of the hull, by its name or tag.
  struct Model {
    int rightBase = -1;  // -1: no listed model
    float groundBone = 0, groundWheel = 0, airBone = 0, airWheel = 0;
  };
  Model ModelOf() const;
  bool ScrollsAlongFirstAxis() const;
  void Sound(const char* a, const char* b, const char* c);
  void SpawnFallingTree(engine::GameObject* parent, engine::Transform* at, bool reparent);
};

// A marker on the tank's input object; it carries nothing.
class TankInput : public engine::Behaviour {};

}  // namespace game
