#pragma once
// A tank's sound sources, on enemy tanks and on the player's. Only the sources and the shot for
// now; the engine and brake switches come with the tanks.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace game {

class AudioHandlingScript : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> IdleEngine;
  engine::Ref<engine::AudioSource> RunningEngine;
  engine::Ref<engine::AudioSource> Shoot;
  engine::Ref<engine::AudioSource> Brakes;  // optional
  engine::Ref<engine::AudioSource> Turret;  // optional

  void ShootSound();
};

}  // namespace game
