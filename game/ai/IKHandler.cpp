#include "game/ai/IKHandler.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Reflection.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"

namespace game::AI {

void IKHandler::Init() {
  anim = GetComponent<engine::Animator>();
  states = GetComponent<CharacterStats>();
  enAI = GetComponent<EnemyAI>();
  agent = GetComponent<engine::NavMeshAgent>();
}

void IKHandler::Tick() {}
void IKHandler::OverwriteUpdateIK() {}

KESTREL_COMPONENT_AS(IKHandler, "AI.IKHandler", Behaviour) {
  t.Field("anim", &IKHandler::anim);
  t.Field("states", &IKHandler::states);
  t.Field("overrideLookTarget", &IKHandler::overrideLookTarget);
  t.Field("disableIK", &IKHandler::disableIK);
  t.Field("enAI", &IKHandler::enAI);
  t.Field("agent", &IKHandler::agent);
  t.Method("Init", &IKHandler::Init);
  t.Method("Tick", &IKHandler::Tick);
  t.Method("OverwriteUpdateIK", &IKHandler::OverwriteUpdateIK);
}

}  // namespace game::AI
