#pragma once
// The tank gun's cool-down gauge: a HUD image that fills up while the gun cools down, ends the
// cool-down when full, then resets to empty with a pulse. The fire button works only while empty.
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace game {

class CooldownImage : public engine::Behaviour {
 public:
  static engine::Ref<CooldownImage> Instance;

  engine::Ref<engine::Image> cooldownimage;  // the image on this object
  float speed = 0;  // fill per second
  bool OnlyOnce = false;

  void Start() override;
  void Update() override;
  void FillImage();
  void ZeroImageFill();
};

}  // namespace game
