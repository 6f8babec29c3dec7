#pragma once
// Scares the birds of a set of landing spots: on the first frame (at once or later), or when
// the player or the player's tank enters the volume, which then hides itself.
// Virtual so tests can watch the call.
#include "engine/packages/flock/Flock.h"
#include "engine/scene/Component.h"

namespace game {

class ScareBirds : public engine::Behaviour {
 public:
  engine::Ref<engine::flock::LandingSpotController> landingSpotController;
  bool OnStartScare = false;
  float TimeToScare = 0;  // seconds; 0 or less scares at once
  bool ScareSound = true;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  // The sparrow sound when asked for, then every sitting bird takes off.
  virtual void ScareAllAfterTime();

 private:
  void ScareAll();
  void EnableBirdSounds();
};

}  // namespace game
