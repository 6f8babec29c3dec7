#pragma once
// The first-person camera shake and its switch. Only the instance and the switch for now; the
// shake itself comes later.
#include "engine/scene/Component.h"

namespace game {

class CameraShake : public engine::Behaviour {
 public:
  static engine::Ref<CameraShake> Instance;

  bool DisableCameraShake = false;

  void Awake() override;
};

}  // namespace game
