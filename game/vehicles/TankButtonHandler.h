#pragma once
// The tank HUD's fire and aim buttons. For now only the forced leave of the aim view that the
// HUD freeze and restore call; the buttons and the aim view come with the tanks.
// The call is virtual so tests can watch it come.
#include "engine/scene/Component.h"

namespace game {

class TankButtonHandler : public engine::Behaviour {
 public:
  static engine::Ref<TankButtonHandler> Instance;

  void Start() override;
  virtual void AimDeactiveNormalValues();
};

}  // namespace game
