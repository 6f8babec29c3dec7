/*
 * Waits for Dead, which GunnerHealth raises at 0 health, then runs the shared death steps, removes
 * the character stats and loses the level half a second later.
 */
#include "game/vehicles/gun/PlayerDead.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/vehicles/gun/GunnerDeath.h"

namespace game {

void PlayerDead::Update() {
  if (!Dead || died_) return;
  // Dead stays true, so without this latch each frame would start the death again and queue
  // another GameOver.
  died_ = true;
  Died();
}

void PlayerDead::Died() {
  gunner::DeathSteps(*this, ControlPanel.get(), AnimationControl.get(), IfCarMachineGunner.get());
  if (auto* stats = GetComponent<CharacterStats>()) engine::Destroy(stats);
  Invoke("GameOver", 0.5f);
}

void PlayerDead::GameOver() { gunner::LevelLost(); }

KESTREL_COMPONENT(PlayerDead, Behaviour) {
  t.Field("IfCarMachineGunner", &PlayerDead::IfCarMachineGunner);
  t.Field("AnimationControl", &PlayerDead::AnimationControl);
  t.Field("ControlPanel", &PlayerDead::ControlPanel);
  t.Field("Dead", &PlayerDead::Dead);
  t.Method("Died", &PlayerDead::Died);
  t.Method("GameOver", &PlayerDead::GameOver);
  t.Method("DeactiveBloodEffect", &PlayerDead::DeactiveBloodEffect);
}

}  // namespace game
