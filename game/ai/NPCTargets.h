#pragma once
// Aiming an NPC brain at the player or at another NPC, the faction table, and the player's bullet
// time: shared by the registry's target choice, NPC damage and body parts.
namespace engine {
class Transform;
}

namespace game {

class AIR;
class FPSRigidBodyWalker;

// Faction 1 is hostile to 2 and 3, faction 2 to 1 and 3, faction 3 to all but 3; others to none.
bool IsHostileFaction(int myFaction, int otherFaction);
// 0.25 of the player's capsule height; 0 without a capsule.
float PlayerEyeHeight(const FPSRigidBodyWalker* walker);
// The player becomes the NPC's target (no target brain).
void TargetPlayer(AIR& npc, engine::Transform* player, const FPSRigidBodyWalker* walker);
// Another NPC becomes the NPC's target.
void TargetNpc(AIR& npc, AIR& other);
// Bullet time on the player, when there is one.
void StartPlayerBulletTime(float seconds);

}  // namespace game
