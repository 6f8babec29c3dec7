#pragma once
// A bomb site: the player keeps the use ray on it while the progress bar fills, then the planted
// bomb shows and the next objective opens. Child 0 is the site before planting, child 1 the
// planted bomb, child 2 the beam marker. PlantBombProcess is virtual so tests can watch the call.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class bombPlanting : public engine::Behaviour {
 public:
  bool bombIsPlanted = false;
  float speed = 0;  // bar fill per second
  engine::Ref<engine::GameObject> DeactiveOtherSideBomb;
  engine::Ref<engine::GameObject> ActiveNextObjective;
  engine::Ref<engine::GameObject> PlayerSpeak;
  engine::Ref<engine::GameObject> PlayerSpeakComplete;

  // Called every frame while the player looks at the site within reach.
  virtual void PlantBombProcess();
};

}  // namespace game
