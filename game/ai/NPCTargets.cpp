/*
 * Writes an NPC brain's three target fields together, so that target, eye height and target brain
 * describe the same opponent, and answers which factions fight.
 */
#include "game/ai/NPCTargets.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIR.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"

namespace game {

bool IsHostileFaction(int myFaction, int otherFaction) {
  switch (myFaction) {
    case 1:
      return otherFaction == 2 || otherFaction == 3;
    case 2:
      return otherFaction == 1 || otherFaction == 3;
    case 3:
      // Hostility need not be mutual: faction 3 attacks a faction 0 NPC, while faction 0 falls to
      // the default and attacks nobody.
      return otherFaction != 3;
    default:
      return false;
  }
}

float PlayerEyeHeight(const FPSRigidBodyWalker* walker) {
  const engine::CapsuleCollider* capsule = walker ? walker->capsule.get() : nullptr;
  return capsule ? 0.25f * capsule->height : 0.0f;
}

void TargetPlayer(AIR& npc, engine::Transform* player, const FPSRigidBodyWalker* walker) {
  npc.target = player;
  npc.targetEyeHeight = PlayerEyeHeight(walker);
  // Cleared so that the brain of an NPC targeted earlier does not stay paired with the player's
  // transform.
  npc.TargetAIComponent = nullptr;
}

void TargetNpc(AIR& npc, AIR& other) {
  npc.target = other.transform();
  npc.TargetAIComponent = &other;
  npc.targetEyeHeight = other.eyeHeight;
}

void StartPlayerBulletTime(float seconds) {
  FPSPlayer* player = FPSPlayer::Instance.get();
  if (player && player->gameObject()->activeInHierarchy()) player->StartCoroutine(player->ActivateBulletTime(seconds));
}

}  // namespace game
