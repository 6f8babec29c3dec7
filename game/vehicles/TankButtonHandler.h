#pragma once
// The tank HUD's two buttons: fire, which arms a shot only while the gun's cool-down gauge is
// empty, and aim, which toggles the zoomed aim view (narrower view, another culling mask, the
// scope overlay, the crosshair and some HUD objects hidden).
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

struct AimButtonInfo {
  bool Aim = false;  // the aim view is on
  engine::Ref<engine::GameObject> AimImage;   // the scope overlay
  engine::Ref<engine::GameObject> CameraObj;  // carries the camera whose view is zoomed
  engine::Ref<engine::GameObject> Cursor;     // the normal crosshair
  float AimFOV = 0;
  float DefaultFOV = 0;  // the camera's view on the first frame
};

class TankButtonHandler : public engine::Behaviour {
 public:
  static engine::Ref<TankButtonHandler> Instance;

  AimButtonInfo aimButtoninfo;
  engine::LayerMask DefaultLayer{-1};  // the camera's culling mask outside the aim view
  engine::LayerMask AimLayer{-1};      // and inside it
  std::vector<engine::Ref<engine::GameObject>> AimActiveAndDeactiveObjs;  // hidden in the aim view

  void Start() override;
  void FireButton();
  void AimButton();
  // Leaves the aim view whatever it was; virtual so tests can watch it come.
  virtual void AimDeactiveNormalValues();
  void AimActive();
  void AimDeactive();

 private:
  void EnterAim();
};

}  // namespace game
