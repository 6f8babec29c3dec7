#include "game/ai/EnemyAI.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

float EnemyAI::sightDistance = 20;
float EnemyAI::ActiveRange = 0;
bool EnemyAI::AttackingSound = true;
float EnemyAI::distance = 0;
engine::Ref<engine::GameObject> EnemyAI::PlayerSoldr;

KESTREL_STATICS(EnemyAI) {
  EnemyAI::sightDistance = 20;
  EnemyAI::ActiveRange = 0;
  EnemyAI::AttackingSound = true;
  EnemyAI::distance = 0;
  EnemyAI::PlayerSoldr = nullptr;
}

void MeleeWeaponPos::Apply(const Pos&) const {}
void EnemyAI::Start() {}
void EnemyAI::Tick() {}
void EnemyAI::LessUpdate() {}
void EnemyAI::AI_State_Normal() {}
void EnemyAI::AI_Running_To_Pos() {}
void EnemyAI::AI_State_Chase() {}
void EnemyAI::AI_State_Search() {}
void EnemyAI::AI_State_HasTarget() {}
void EnemyAI::AI_State_DecideByStats() {}
void EnemyAI::AI_State_Attack() {}
void EnemyAI::AI_State_Cover() {}
void EnemyAI::AI_State_OnAlert_RunListOfBehaviours() {}
void EnemyAI::GoOnAlert(engine::Vector3) {}
void EnemyAI::ChangeAIBehaviour(const std::string&, float) {}
void EnemyAI::AlertEnemy() {}
void EnemyAI::AlertMe() {}
void EnemyAI::TargetAvailable() {}
bool EnemyAI::sightRaycasts() { return false; }
void EnemyAI::LookAtTarget(engine::Vector3) {}
void EnemyAI::LookAtTargetIK(engine::Vector3) {}
void EnemyAI::LookAtTargetFromCoverIK(engine::Vector3) {}
void EnemyAI::JumpingFromTruckAnimationComplete() {}
void EnemyAI::DeativeWeaponMesh() {}
void EnemyAI::TrueAgainMelee() {}

KESTREL_COMPONENT(EnemyAI, Behaviour) {
  t.Field("SlowMoo", &EnemyAI::SlowMoo);
  t.Field("SlowMooSequence2", &EnemyAI::SlowMooSequence2);
  t.Field("GunInteriorShow", &EnemyAI::GunInteriorShow);
}

}  // namespace game
