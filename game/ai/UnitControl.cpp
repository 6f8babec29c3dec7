#include "game/ai/UnitControl.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"

namespace game {

void UnitControl::Init() {}
void UnitControl::Tick() {}

KESTREL_COMPONENT(UnitControl, Behaviour) {
}

}  // namespace game
