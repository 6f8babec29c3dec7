#include "game/ai/HandleOffMeshLinks.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Reflection.h"

namespace game {

void HandleOffMeshLinks::Start() {
  agent = GetComponent<engine::NavMeshAgent>();
  anim = GetComponent<engine::Animator>();
}

// Set only: the landing clears "onAir" from the animator's side.
void HandleOffMeshLinks::Update() {
  if (agent && anim && agent->isOnOffMeshLink()) anim->SetBool("onAir", true);
}

KESTREL_COMPONENT(HandleOffMeshLinks, Behaviour) {
  t.Field("agent", &HandleOffMeshLinks::agent);
  t.Field("anim", &HandleOffMeshLinks::anim);
}

}  // namespace game
