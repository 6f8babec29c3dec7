#pragma once
// An enemy tank's shell. It bursts once: on the player's tank in tank levels, on anything but
// layers 2 and 20 in soldier levels.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine

namespace game {

class EnemyShellScript : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ExplosionParticle;  // template
  engine::Ref<engine::AudioClip> ShellExplosion;       // a burst away from the player
  engine::Ref<engine::AudioClip> TankExplosion;        // a burst on the player or the player's tank
  engine::Ref<engine::GameObject> TankRef;             // the tank that fired it

  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  // contact: the shell's collider is solid (changes the pain arrow and the player's damage).
  void Burst(engine::Collider& other, bool contact);
};

}  // namespace game
