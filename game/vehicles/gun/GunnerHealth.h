#pragma once
// The health of the player's gunner on a manned gun: enemy fire wears it down, its bar shows what
// is left, and at nothing the gunner's death is set going.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
}

namespace game {

class PlayerDead;

class GunnerHealth : public engine::Behaviour {
 public:
  float health = 100;
  engine::Ref<engine::Image> HealthBar;  // optional; its fill is the share of the start health left
  engine::Ref<PlayerDead> Gunner;        // the death to set going at 0

  void Start() override;
  void ApplyDamage(float damage);

 private:
  float StartHealth();
  void ShowBar();

  float startHealth_ = -1;  // the health the level gave, taken before the first hit
  bool dead_ = false;
};

}  // namespace game
