/*
 * Brings two ways of starting, a Start with or without a delay and a trigger volume, to one call
 * on the landing spot controller. The volume works once, because the first hit switches its own
 * object off. The delayed path goes through Invoke by method name, so it needs the Method entry at
 * the bottom.
 */
#include "game/story/ScareBirds.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/player/FPSPlayer.h"
#include "game/story/BirdTriggers.h"

namespace game {

void ScareBirds::Start() {
  if (!OnStartScare) return;
  if (TimeToScare <= 0) ScareAll();
  else Invoke("ScareAllAfterTime", TimeToScare);
}

void ScareBirds::ScareAll() { landingSpotController->ScareAll(); }

void ScareBirds::EnableBirdSounds() {
  // The controller may hold no flock; then only the sound step drops out and the callers still go
  // on to ScareAll.
  if (engine::flock::FlockController* flock = landingSpotController->_flock.get()) flock->EnableSoundOfChilds();
}

void ScareBirds::ScareAllAfterTime() {
  if (ScareSound) SoundEffectsHelper::Instance->ScareSparrowSoundEffect();
  ScareAll();
}

void ScareBirds::OnTriggerEnter(engine::Collider* other) {
  if (IsPlayer(other)) {
    if (ScareSound) SoundEffectsHelper::Instance->ScareSparrowSoundEffect();
    EnableBirdSounds();
    ScareAll();
    gameObject()->SetActive(false);
  }
  // The tank scares them without the sparrow cry.
  if (IsPlayerTank(other)) {
    EnableBirdSounds();
    ScareAll();
    gameObject()->SetActive(false);
  }
}

KESTREL_COMPONENT(ScareBirds, Behaviour) {
  t.Field("landingSpotController", &ScareBirds::landingSpotController);
  t.Field("OnStartScare", &ScareBirds::OnStartScare);
  t.Field("TimeToScare", &ScareBirds::TimeToScare);
  t.Field("ScareSound", &ScareBirds::ScareSound);
  t.Method("ScareAllAfterTime", &ScareBirds::ScareAllAfterTime);
}

}  // namespace game
