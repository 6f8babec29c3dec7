#pragma once
// A tank's sound sources. The engine and brake sources loop from the scene's set-up; only their
// volumes are switched here. Used by the enemy tanks and by the player's tank.
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

class AudioHandlingScript : public engine::Behaviour {
 public:
  static engine::Ref<AudioHandlingScript> Instance;  // the last one started; nothing reads it

  engine::Ref<engine::AudioSource> IdleEngine;
  engine::Ref<engine::AudioSource> RunningEngine;
  engine::Ref<engine::AudioSource> Shoot;
  engine::Ref<engine::AudioSource> Brakes;  // optional
  engine::Ref<engine::AudioSource> Turret;  // optional

  void Start() override;

  void StopSound();
  void ShootSound();
  void RunningEngineSound();
  void StopRunningEngineSound();
  void IdleEngineSound();
  void StopIdleEngineSound();
  void BrakeSound();
  void StopBrakeSound();
};

}  // namespace game
