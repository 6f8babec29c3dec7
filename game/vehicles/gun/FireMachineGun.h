#pragma once
// The mounted gun's HUD fire button: the gun fires while it is held.
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

class FireMachineGun : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
 public:
  static bool Fire;  // the button is held

  void OnPointerDown() override;
  void OnPointerUp() override;
};

}  // namespace game
