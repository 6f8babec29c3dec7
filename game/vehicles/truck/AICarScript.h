#pragma once
// The enemy troop truck's driver: steers the front wheels toward the next node of its path, drives
// the rear wheels up to its top speed and shows the brake lights. A braking zone takes the rear
// wheels over while the truck is inside it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {
class Material;
class Renderer;
class WheelCollider;
}  // namespace engine

namespace game {

class AICarScript : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> COM;
  engine::Vector3 centerOfMass{0, 0, 0};
  std::vector<engine::Ref<engine::Transform>> path;
  engine::Ref<engine::Transform> pathGroup;
  float maxSteer = 15;
  engine::Ref<engine::WheelCollider> wheelFL;
  engine::Ref<engine::WheelCollider> wheelFR;
  engine::Ref<engine::WheelCollider> wheelRL;
  engine::Ref<engine::WheelCollider> wheelRR;
  int currentPathObj = 0;
  float distFromPath = 20;
  float maxTorque = 50;
  float currentSpeed = 0;
  float topSpeed = 150;
  float decellarationSpeed = 10;
  engine::Ref<engine::Renderer> breakingMesh;
  engine::Ref<engine::Material> idleBreakLight;
  engine::Ref<engine::Material> activeBreakLight;
  bool isBreaking = false;
  bool inSector = false;  // set by a braking zone, which then owns the rear torques
  int flag = 0;
  bool reversing = false;
  float currentMaxSteer = 0;
  float ReversingMaxSteer = 35;
  // Obstacle sensing, kept for the scenes that set it; the driver does not sense.
  float sensorLength = 5;
  float frontSensorStartPoint = 5;
  float frontSensorSideDist = 5;
  float frontSensorsAngle = 30;
  float sidewaySensorLength = 5;
  float avoidSpeed = 10;
  float reverCounter = 0;
  float waitToReverse = 2;
  float reverFor = 1.5f;
  float respawnWait = 5;
  float respawnCounter = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  void GetPath();
  void GetSteer();
  void Move();
  void BreakingEffect();
  void Sensors() {}
  void AvoidSteer(float senstivity) { (void)senstivity; }
  void Respawn() {}
};

}  // namespace game
