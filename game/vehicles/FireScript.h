#pragma once
// The player tank's gun. For now only the tank's freeze around cinematics and slow-motion shells
// and its release; the shots come with the tanks.
#include "engine/scene/Component.h"

namespace game {

class FireScript : public engine::Behaviour {
 public:
  static engine::Ref<FireScript> Instance;

  void Awake() override;
  // The hull (this object) stops: its body kinematic and its turret disabled; and the reverse.
  void DisableTankForSlowMoo();
  void EnableTankAfterSlowMoo();
};

}  // namespace game
