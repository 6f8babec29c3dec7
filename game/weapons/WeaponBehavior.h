#pragma once
// One weapon. Only the fields the player's damage entry reads for now; firing, reloading and its ticks come later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"
#include "engine/audio/AudioClip.h"

namespace game {

class WeaponBehavior : public engine::Behaviour {
 public:
  static engine::Ref<WeaponBehavior> Instance;
  bool zoomIsBlock = false;
  bool hitCancelsBlock = true;
  float blockDefenseAmt = 0.5f;
  float blockCoverage = 0.45f;
  bool onlyBlockMelee = false;
  float fireRate = 0.097f;
  float shootStartTime = -16.0f;
  bool shooting = false;
  engine::Ref<engine::AudioClip> blockSound;

  virtual void Init();
  virtual void Tick();
  virtual void LateTick();
};

}  // namespace game
