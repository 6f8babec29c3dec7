#include "game/ai/HandleOffMeshLinks.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Reflection.h"

namespace game {

void HandleOffMeshLinks::Start() {}
void HandleOffMeshLinks::Update() {}

KESTREL_COMPONENT(HandleOffMeshLinks, Behaviour) {
}

}  // namespace game
