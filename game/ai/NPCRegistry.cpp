#include "game/ai/NPCRegistry.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIR.h"
#include "game/player/FPSRigidBodyWalker.h"

namespace game {

void NPCRegistry::Start() {}

void NPCRegistry::FindClosestTarget(engine::GameObject*, AIR*, engine::Vector3, float, int) {}

void NPCRegistry::MoveFolowingNpcs(engine::Vector3) {}

void NPCRegistry::UnregisterNPC(AIR*) {}

KESTREL_COMPONENT(NPCRegistry, Behaviour) {
  t.Field("FPSWalker", &NPCRegistry::FPSWalker);
  t.Field("Npcs", &NPCRegistry::Npcs);
  t.Field("playerObj", &NPCRegistry::playerObj);
  t.Field("playerTransform", &NPCRegistry::playerTransform);
  t.Field("nearestNpcDist", &NPCRegistry::nearestNpcDist);
  t.Field("NpcDist", &NPCRegistry::NpcDist);
  t.Field("playerDist", &NPCRegistry::playerDist);
  t.Field("playerDistMod", &NPCRegistry::playerDistMod);
}

}  // namespace game
