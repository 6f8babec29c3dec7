#pragma once
// The sniper's health in sniper levels. Only what the revive offer reaches for now; the damage
// entries, the pain flash and the dead body come with sniper mode.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class DamageManager : public engine::Behaviour {
 public:
  static engine::Ref<DamageManager> Instance;

  int hp = 100;
  engine::Ref<engine::GameObject> HealthBar;  // HUD object whose slider mirrors hp
  engine::Ref<engine::GameObject> ReviveObj;
  bool isReviving = true;  // out of health opens the revive offer instead of ending the level

  void Start() override;
  // True when the sniper is dead.
  bool ApplyDamage(int damage);
  // Out of health: the revive offer while one is open, else the level ends once.
  void Dead(int suffix);

 private:
  bool died_ = false;
};

}  // namespace game
