#pragma once
// A keyboard test tank on wheel colliders: drives straight on the "Vertical" axis, places its
// wheel meshes and track bones on the colliders and spins the wheels.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
class WheelCollider;
}

namespace game {

class TankTrackController : public engine::Behaviour {
 public:
  struct WheelData {
    engine::Ref<engine::Transform> wheelTransform;
    engine::Ref<engine::WheelCollider> col;
    engine::Vector3 wheelStartPos{0, 0, 0};
    float rotation = 0;  // spin angle, degrees
  };

  engine::Ref<engine::GameObject> wheelCollider;  // not read
  float wheelRadius = 0.5f;                       // not read
  float suspensionOffset = 0.5f;                  // not read
  float trackTextureSpeed = 2;                    // not read
  engine::Ref<engine::GameObject> leftTrack;      // not read
  std::vector<engine::Ref<engine::Transform>> leftTrackUpperWheels;  // not read
  std::vector<engine::Ref<engine::Transform>> leftTrackWheels;
  std::vector<engine::Ref<engine::Transform>> LeftTrackColliders;  // each carries a wheel collider
  std::vector<engine::Ref<engine::Transform>> leftTrackBones;
  engine::Ref<engine::GameObject> rightTrack;                         // not read
  std::vector<engine::Ref<engine::Transform>> rightTrackUpperWheels;  // not read
  std::vector<engine::Ref<engine::Transform>> rightTrackColliders;
  std::vector<engine::Ref<engine::Transform>> rightTrackWheels;
  std::vector<engine::Ref<engine::Transform>> rightTrackBones;
  float leftTrackTextureOffset = 0;   // not read
  float rightTrackTextureOffset = 0;  // not read
  float delta = 1;                    // not read
  float rpm = 0;                      // the last wheel's, written only
  engine::Ref<engine::Transform> COM;  // not read
  float Speed = 0;  // km/h
  float MaxSpeed = 0;
  float AccelerationSpeed = 0;  // not read
  float t = 0;                  // not read
  float torque = 0;
  float accel = 0;
  float steer = 0;  // read from the input, never applied
  std::vector<WheelData> wheels;

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
