#pragma once
// The iron sights; the view-model motion comes later. Only the settings and state the camera
// rig, the look, the teleport and the player read or reset for now.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
}

namespace game {

class CamAndWeapAnims;
class WeaponBehavior;

class Ironsights : public engine::Behaviour {
 public:
  enum class zoomType { hold = 0, toggle = 1, both = 2 };

  engine::Ref<engine::Animator> CamAndWeapAnimator;  // the camera-and-weapon bob animator
  float zPosRecNext = 0;
  float zPosRec = 0;
  float defaultFov = 75;
  float nextFov = 75;
  float newFov = 75;
  zoomType zoomMode = zoomType::both;
  bool reloading = false;
  engine::Vector2 camPositionBobAmt{0, 0};
  engine::Vector3 camAngleBobAmt{0, 0, 0};
  float sprintStrafeRoll = 2;
  float walkStrafeRoll = 1;
  float lookRoll = 1;
  float btLookRoll = 1;
  float swimLookRoll = 1;
  float rollReturnSpeed = 4;
  float rollReturnSpeedSwim = 2;
  float switchMove = 0;
  float jumpAmt = 0;
  float side = 0;
  float climbMove = 0;  // the weapon's climbing offset, set by the weapon
  engine::Vector3 weapAngleBobAmt{0, 0, 0};
  engine::Ref<CamAndWeapAnims> CamAndWeapAnimsComponent;
  float raise = 0;
  // The weapon in hand, set by the armoury's switch.
  engine::Ref<engine::Transform> gun;
  engine::Ref<engine::GameObject> gunObj;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;

  virtual void Init();
  virtual void Tick();
};

}  // namespace game
