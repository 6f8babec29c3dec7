#pragma once
// A minimal NPC spawner: places copies of an NPC template and keeps the list of the NPCs it made
// (`NPCs`); a dying NPC takes itself off that list.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class AIR;

class NPCSpawner : public engine::Behaviour {
 public:
  std::vector<engine::Ref<AIR>> NPCs;

  // A copy of the template at the point, marked as made here; null when the template has no brain.
  AIR* SpawnNPC(engine::GameObject* npcTemplate, engine::Vector3 position, engine::Quaternion rotation);
  void UnregisterSpawnedNPC(AIR* npc);
};

}  // namespace game
