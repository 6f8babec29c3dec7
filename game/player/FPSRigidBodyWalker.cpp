#include "game/player/FPSRigidBodyWalker.h"

#include "engine/scene/Reflection.h"

namespace game {

void FPSRigidBodyWalker::Init() {}
void FPSRigidBodyWalker::Tick() {}
void FPSRigidBodyWalker::FixedTick() {}

KESTREL_COMPONENT(FPSRigidBodyWalker, Behaviour) {
  t.Field("inputX", &FPSRigidBodyWalker::inputX);
  t.Field("inputY", &FPSRigidBodyWalker::inputY);
  t.Field("cancelSprint", &FPSRigidBodyWalker::cancelSprint);
  t.Field("holdingBreath", &FPSRigidBodyWalker::holdingBreath);
  t.Field("drowning", &FPSRigidBodyWalker::drowning);
}

}  // namespace game
