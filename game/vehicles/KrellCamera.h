#pragma once
// The tank levels' third-person orbit camera: touch look turns the orbit around the tank, the
// pitch is limited, and a blocked view eases the camera toward the turret. A destroyed (or
// winning) tank is circled by itself.
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class KrellCamera : public engine::Behaviour {
 public:
  static engine::Ref<KrellCamera> Instance;

  engine::Ref<engine::Transform> tank;  // the orbit centre
  float distance = 15;
  float xSpeed = 50;
  float ySpeed = 50;
  float yMinLimit = -20;
  float yMaxLimit = 40;
  float x = 0;  // yaw
  float y = 0;  // pitch
  float heightOffset = 3.5f;
  bool Destroyed = false;  // input ignored, the orbit turns by itself
  float detectionRadius = 0.15f;
  float TempValue = 0;  // sideways offset of the orbit point
  engine::LayerMask CamOcclusion;
  // Start angles of the tank levels.
  float xv = 2.27f, yv = 75.45f;
  float xv2 = 2.27f, yv2 = 75.45f;
  float xv3 = 2.27f, yv3 = 75.45f;
  float xv4 = 2.27f, yv4 = 75.45f;
  float xv5 = 2.27f, yv5 = 75.45f;
  float xv6 = 2.27f, yv6 = 75.45f;
  float xv7 = 2.27f, yv7 = 75.45f;
  float xv8 = 3.7f, yv8 = 166.646f;
  bool RunUpdate = true;   // false freezes the orbit angles
  bool OnlyOnceXV = true;  // the start angles are still to be applied
  engine::Ref<engine::GameObject> Obj;
  engine::Vector3 camera_offset{0, 0, 0};
  engine::Ref<engine::GameObject> CameraObj;
  bool CheckCamCollision = false;
  bool Inside_CheckCamCollision = false;  // the view has been blocked since the last reset

  void Awake() override;
  void LateUpdate() override;

  void CameraRotationAccordingToTankPosition(float xvalue, float yvalue);
  static float ClampAngle(float angle, float min, float max);
  bool CheckObstacle();
};

}  // namespace game
