#pragma once
// The sniper rig's input reader: look and move to the look controller, the fire, zoom and reload
// buttons, the zoom wheel and the keyboard shortcuts to the gun holder.
#include "engine/scene/Component.h"

namespace game {

class FPSController;
class GunHanddle;
class PainDirectionIndicator;

class FPSInputController : public engine::Behaviour {
 public:
  engine::Ref<GunHanddle> gunHanddle;
  engine::Ref<FPSController> FPSmotor;
  engine::Ref<PainDirectionIndicator> painDirectionIndicator;

  void Awake() override;
  void Start() override;
  void Update() override;
  void Rotate();
};

}  // namespace game
