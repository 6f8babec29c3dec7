#pragma once
// The trigger volume that hands listed soldiers to the spawner; for now only its static flag.
#include "engine/scene/Component.h"

namespace game {

class CollissionEnemyInstantiation : public engine::Behaviour {
 public:
  // A spawned soldier got the gun-interior slow-motion shot; later spawns inherit it until the
  // weapon that plays that shot clears it.
  static bool GunInteriorSlowMooIsOnPriority;
};

}  // namespace game
