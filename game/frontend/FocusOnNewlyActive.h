#pragma once
// On a level list panel: each time the panel is shown, the lists it holds take input again and
// are refreshed from the progress keys.
#include "engine/scene/Component.h"

namespace game {

class FocusOnNewlyActive : public engine::Behaviour {
 public:
  bool SoldierMode = false;
  bool SniperMode = false;
  bool TankMode = false;

  void OnEnable() override;
  void Update() override;

 private:
  void KeepInteractable();
};

}  // namespace game
