#pragma once
// Recoil of the touch controller's camera: "dorecoil" kicks the view up by amount × recoilscale
// degrees (at most maxrecoil in all), and the kick returns at returnspeed degrees a second.
#include "engine/scene/Component.h"

namespace game {

class camerarotate : public engine::Behaviour {
 public:
  float recoilscale = 0.05f;  // degrees per unit of recoil asked
  float maxrecoil = 10;       // degrees
  float returnspeed = 20;     // degrees per second
  float recoil = 0;           // the kick now, degrees

  void dorecoil(float amount);
  void Update() override;

 private:
  float applied_ = 0;  // the part of the kick already turned into the camera
};

}  // namespace game
