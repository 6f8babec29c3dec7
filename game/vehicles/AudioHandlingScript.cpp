#include "game/vehicles/AudioHandlingScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

namespace {
constexpr float kTankEngineOnVolume = 0.4f;
}

engine::Ref<AudioHandlingScript> AudioHandlingScript::Instance;

KESTREL_STATICS(AudioHandlingScript) { AudioHandlingScript::Instance = nullptr; }

void AudioHandlingScript::Start() {
  Instance = this;
  RunningEngine->volume = 0;
  Shoot->volume = 0;
  if (Brakes) Brakes->volume = 0;
  IdleEngine->volume = 1;
  if (Turret) Turret->volume = 0;
  StopSound();
}

void AudioHandlingScript::StopSound() {
  IdleEngine->volume = 0;
  RunningEngine->volume = 0;
}

void AudioHandlingScript::ShootSound() {
  Shoot->volume = 1;
  Shoot->Play();
}

void AudioHandlingScript::RunningEngineSound() { RunningEngine->volume = kTankEngineOnVolume; }
void AudioHandlingScript::StopRunningEngineSound() { RunningEngine->volume = 0; }
void AudioHandlingScript::IdleEngineSound() { IdleEngine->volume = kTankEngineOnVolume; }
void AudioHandlingScript::StopIdleEngineSound() { IdleEngine->volume = 0; }

void AudioHandlingScript::BrakeSound() {
  if (Brakes) Brakes->volume = 1;
}

void AudioHandlingScript::StopBrakeSound() {
  if (Brakes) Brakes->volume = 0;
}

KESTREL_COMPONENT(AudioHandlingScript, Behaviour) {
  t.Field("IdleEngine", &AudioHandlingScript::IdleEngine);
  t.Field("RunningEngine", &AudioHandlingScript::RunningEngine);
  t.Field("Shoot", &AudioHandlingScript::Shoot);
  t.Field("Brakes", &AudioHandlingScript::Brakes);
  t.Field("Turret", &AudioHandlingScript::Turret);
  t.Method("StopSound", &AudioHandlingScript::StopSound);
  t.Method("ShootSound", &AudioHandlingScript::ShootSound);
  t.Method("RunningEngineSound", &AudioHandlingScript::RunningEngineSound);
  t.Method("StopRunningEngineSound", &AudioHandlingScript::StopRunningEngineSound);
  t.Method("IdleEngineSound", &AudioHandlingScript::IdleEngineSound);
  t.Method("StopIdleEngineSound", &AudioHandlingScript::StopIdleEngineSound);
  t.Method("BrakeSound", &AudioHandlingScript::BrakeSound);
  t.Method("StopBrakeSound", &AudioHandlingScript::StopBrakeSound);
}

}  // namespace game
