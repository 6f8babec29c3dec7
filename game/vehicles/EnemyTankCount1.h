#pragma once
// The enemy tanks left in a tank level. For now only the count that the slow-motion hit camera
// lowers and the call that shows it; the display and the level's end come with tank mode.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyTankCount1 : public engine::Behaviour {
 public:
  static engine::Ref<EnemyTankCount1> Instance;
  static int TankCount;

  engine::Ref<engine::GameObject> PlayerSpeakQueue;  // a kill line waiting to be voiced

  void Awake() override;
  // Shows the count. Nothing to show yet; virtual so tests see it asked for.
  virtual void UpdateTankCount();
  // Voices the queued kill line later. Nothing voices it yet; virtual so tests see it asked for.
  virtual void EnableAfterDelay(float delay);
};

}  // namespace game
