/*
 * Runs the shared death steps as soon as Died is called, with no flag to poll, and loses the level
 * 0.8 seconds later. Once Start has run, Instance gives access to the component without a
 * reference.
 */
#include "game/vehicles/gun/PlayerDead1.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/vehicles/gun/GunnerDeath.h"

namespace game {

engine::Ref<PlayerDead1> PlayerDead1::Instance;

KESTREL_STATICS(PlayerDead1) { PlayerDead1::Instance = nullptr; }

void PlayerDead1::Start() { Instance = this; }

void PlayerDead1::Died() {
  gunner::DeathSteps(*this, ControlPanel.get(), AnimationControl.get(), IfCarMachineGunner.get());
  // GameOver is found by name, so this string has to match the one registered below.
  Invoke("GameOver", 0.8f);
}

void PlayerDead1::GameOver() { gunner::LevelLost(); }

KESTREL_COMPONENT(PlayerDead1, Behaviour) {
  t.Field("IfCarMachineGunner", &PlayerDead1::IfCarMachineGunner);
  t.Field("AnimationControl", &PlayerDead1::AnimationControl);
  t.Field("ControlPanel", &PlayerDead1::ControlPanel);
  t.Field("PlayerDieed", &PlayerDead1::PlayerDieed);
  t.Method("Died", &PlayerDead1::Died);
  t.Method("GameOver", &PlayerDead1::GameOver);
  t.Method("DeactiveBloodEffect", &PlayerDead1::DeactiveBloodEffect);
}

}  // namespace game
