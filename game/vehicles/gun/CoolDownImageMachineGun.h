#pragma once
// The mounted gun's heat gauge: a HUD image whose fill drains by a frame's worth with every shot
// and refills by a frame's worth on every frame without one. It never stops the gun by itself.
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace game {

class CoolDownImageMachineGun : public engine::Behaviour {
 public:
  static engine::Ref<CoolDownImageMachineGun> Instance;

  engine::Ref<engine::Image> cooldownimage;  // the image on this object
  float speed = 0;                           // fill per second
  bool OnlyOnce = false;

  void Start() override;
  void UnFillImage();
  void FillImage();
};

}  // namespace game
