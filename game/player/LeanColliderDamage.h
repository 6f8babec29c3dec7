#pragma once
// The damage receiver on the player's lean collider: forwards its damage to the player.
#include "engine/scene/Component.h"

namespace game {

class FPSPlayer;

class LeanColliderDamage : public engine::Behaviour {
 public:
  engine::Ref<FPSPlayer> FPSPlayerComponent;

  // Virtual so tests can watch the dispatcher's order.
  virtual void Init();
  void ApplyDamage(float damage);
};

}  // namespace game
