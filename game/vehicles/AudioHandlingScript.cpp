/*
 * Plays a tank's shot through its Shoot source and registers the sources by name.
 */
#include "game/vehicles/AudioHandlingScript.h"

#include "engine/scene/Reflection.h"

namespace game {

void AudioHandlingScript::ShootSound() {
  // Set on every shot, so a volume changed in between does not carry over.
  Shoot->volume = 1;
  Shoot->Play();
}

KESTREL_COMPONENT(AudioHandlingScript, Behaviour) {
  t.Field("IdleEngine", &AudioHandlingScript::IdleEngine);
  t.Field("RunningEngine", &AudioHandlingScript::RunningEngine);
  t.Field("Shoot", &AudioHandlingScript::Shoot);
  t.Field("Brakes", &AudioHandlingScript::Brakes);
  t.Field("Turret", &AudioHandlingScript::Turret);
  t.Method("ShootSound", &AudioHandlingScript::ShootSound);
}

}  // namespace game
