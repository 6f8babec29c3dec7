#pragma once
// The falling copy of a tree the tank ran over: pushed over sideways from the tank camera's view,
// with its falling sound once.
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody;
}

namespace game {

class TreeHandlingScript : public engine::Behaviour {
 public:
  bool AddForce = false;
  float Force = 0;  // strength of the push
  engine::Ref<engine::Rigidbody> rigid;
  bool OnlyOnce = true;  // the falling sound is still to play

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void SoundAndPush();
};

}  // namespace game
