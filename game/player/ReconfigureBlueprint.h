#pragma once
// Switches the weapon rendering between one camera and two (a separate weapon camera with its own
// near plane). Each setup is applied once, when TwoCameraSetup changes.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Camera;
}

namespace game {

class FPSPlayer;
class CameraControl;
class WeaponBehavior;

class ReconfigureBlueprint : public engine::Behaviour {
 public:
  bool TwoCameraSetup = true;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<CameraControl> CameraControlComponent;
  engine::Ref<engine::GameObject> WeaponCamera;
  engine::Ref<engine::GameObject> MainCamera;
  engine::Ref<engine::GameObject> WeaponObj;
  float twoCamWeaponScale = 20;
  float oneCamWeaponScale = 1;
  float oneCamNearPlane = 0.02f;
  float twoCamNearPlane = 0.22f;
  float weaponCamNearPlane = 0.45f;
  bool shadeWeaponByRaycast = true;
  std::vector<engine::Ref<WeaponBehavior>> WeaponBehaviorComponents;
  int mainTwoCamMask = 0;
  int mainOneCamMask = 0;
  bool TwoCamState = false;
  bool OneCamState = false;
  engine::Ref<engine::Camera> CamObj;

  virtual void Init();
  virtual void Tick();

 private:
  void ApplySetup(bool twoCameras);
};

}  // namespace game
