#include "game/ai/CharacterStats.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

int CharacterStats::randomAnim = 0;
int CharacterStats::blastdeath = 0;

KESTREL_STATICS(CharacterStats) {
  CharacterStats::randomAnim = 0;
  CharacterStats::blastdeath = 0;
}

void CharacterStats::Init() {}
void CharacterStats::Tick() {}
void CharacterStats::KillCharacter() {}
void CharacterStats::MoveToPosition(engine::Vector3) {}
void CharacterStats::StopMoving() {}
void CharacterStats::ChangeToAlert(engine::Vector3) {}
void CharacterStats::CallFunctionWithString(const std::string&, float) {}
void CharacterStats::Searching() {}
void CharacterStats::ChangeToNormal() {}
void CharacterStats::ChangeStance() {}
void CharacterStats::AlertPhase() {}
void CharacterStats::ChangeRunState() {}
void CharacterStats::EnableBodyColliderAfterSomeSec() {}
void CharacterStats::EnableBodyCollidersIfAny() {}
void CharacterStats::DisableBodyCollidersIfAny() {}
void CharacterStats::CloseEye() {}
void CharacterStats::SkeletonSlowMooEnable() {}

KESTREL_COMPONENT(CharacterStats, Behaviour) {
  t.Field("health", &CharacterStats::health);
  t.Field("team", &CharacterStats::team);
  t.Field("MainObjective", &CharacterStats::MainObjective);
}

}  // namespace game
