#pragma once
// Every NPC of the scene, each NPC's choice of its closest hostile target and the player's move
// order to the NPCs following them. Sits on the object named "NPC Manager".
// MoveFolowingNpcs is virtual so tests can watch the call.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Transform;
}

namespace game {

class AIR;
class FPSRigidBodyWalker;

class NPCRegistry : public engine::Behaviour {
 public:
  engine::Ref<FPSRigidBodyWalker> FPSWalker;
  std::vector<engine::Ref<AIR>> Npcs;  // every NPC adds itself on its first frame
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::Transform> playerTransform;
  float nearestNpcDist = 0;
  float NpcDist = 0;
  float playerDist = 0;
  float playerDistMod = 0;
  engine::RaycastHit hit;

  void Start() override;

  // Sets the asking NPC's target: the nearest hostile NPC within `distance`, or the player.
  void FindClosestTarget(engine::GameObject* NPC, AIR* NpcAIcomponent, engine::Vector3 myPos, float distance,
                         int myFaction);
  // Sends the NPCs following the player to a point.
  virtual void MoveFolowingNpcs(engine::Vector3 position);
  void UnregisterNPC(AIR* NpcAI);
};

}  // namespace game
