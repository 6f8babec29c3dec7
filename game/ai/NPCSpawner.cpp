/*
 * Instantiates NPC templates and links both ways: the brain gets a pointer to its spawner, through
 * which it can be unregistered, and the list holds the brain.
 */
#include "game/ai/NPCSpawner.h"

#include <algorithm>

#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/ai/AIR.h"

namespace game {

AIR* NPCSpawner::SpawnNPC(engine::GameObject* npcTemplate, engine::Vector3 position, engine::Quaternion rotation) {
  if (!npcTemplate) return nullptr;
  engine::GameObject* copy = engine::Instantiate(npcTemplate, position, rotation);
  AIR* npc = copy->GetComponent<AIR>();
  if (!npc) return nullptr;
  npc->spawned = true;
  npc->NPCSpawnerComponent = this;
  NPCs.emplace_back(npc);
  return npc;
}

void NPCSpawner::UnregisterSpawnedNPC(AIR* npc) {
  // Matches by identity; an NPC that is not listed leaves the list unchanged.
  std::erase_if(NPCs, [npc](const engine::Ref<AIR>& n) { return n.get() == npc; });
}

KESTREL_COMPONENT(NPCSpawner, Behaviour) {
  t.Field("NPCs", &NPCSpawner::NPCs);
}

}  // namespace game
