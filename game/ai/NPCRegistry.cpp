/*
 * Chooses a target for an NPC that asks for one and passes the player's move order on to the
 * followers. Start looks up the player once, through the main camera's rig, and caches the
 * references the searches use. Each FindClosestTarget call overwrites the shared distance fields
 * before comparing them, then writes its choice into the asking brain through TargetPlayer or
 * TargetNpc. When nobody qualifies, the brain's former target is left untouched.
 */
#include "game/ai/NPCRegistry.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIR.h"
#include "game/ai/NPCTargets.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSRigidBodyWalker.h"

namespace game {

void NPCRegistry::Start() {
  engine::Camera* cam = engine::Camera::main();
  CameraControl* rig = cam ? cam->GetComponent<CameraControl>() : nullptr;
  engine::GameObject* player = rig ? rig->playerObj.get() : nullptr;
  if (!player) return;  // a scene without the player: nothing to find
  playerObj = player;
  playerTransform = player->transform();
  FPSWalker = player->GetComponent<FPSRigidBodyWalker>();
}

void NPCRegistry::FindClosestTarget(engine::GameObject* /*NPC*/, AIR* NpcAIcomponent, engine::Vector3 myPos,
                                    float distance, int myFaction) {
  if (!NpcAIcomponent) return;
  AIR& asking = *NpcAIcomponent;
  engine::Transform* player = playerTransform.get();
  const FPSRigidBodyWalker* walker = FPSWalker.get();

  // The search radius is also the first distance to beat, so with no hostile NPC in reach the
  // player still has to be nearer than it.
  nearestNpcDist = distance;
  playerDist = player ? engine::Distance(myPos, player->position()) : engine::Physics::Infinity;
  playerDistMod = distance;
  // Stance shortens the player's range only until this NPC has heard them: with distance 40 and
  // sneakRangeMod 0.5, crouching gives 20 and lying prone 15.
  if (!asking.heardPlayer && walker) {
    if (walker->crouched) playerDistMod = asking.sneakRangeMod * distance;
    else if (walker->prone) playerDistMod = 0.75f * asking.sneakRangeMod * distance;
  }

  AIR* best = nullptr;
  for (const engine::Ref<AIR>& ref : Npcs) {
    AIR* npc = ref.get();
    if (!npc || npc == &asking) continue;
    NpcDist = engine::Distance(npc->transform()->position(), myPos);
    if (NpcDist < distance && NpcDist < nearestNpcDist && IsHostileFaction(myFaction, npc->factionNum)) {
      best = npc;
      nearestNpcDist = NpcDist;
    }
  }

  // Faction 1 does not pick the player by distance. huntPlayer overrides faction, range and a
  // nearer hostile NPC; without it, a tie with an NPC goes to the NPC because the comparison is
  // strict.
  if (player && ((myFaction != 1 && playerDist < playerDistMod && playerDist < nearestNpcDist) || asking.huntPlayer)) {
    TargetPlayer(asking, player, walker);
  } else if (best) {
    TargetNpc(asking, *best);
    asking.lastVisibleTargetPosition = best->transform()->position() + engine::Vec3::up * best->eyeHeight;
  }
}

void NPCRegistry::MoveFolowingNpcs(engine::Vector3 position) {
  bool answered = false;
  // A copy: an answer's listeners must not change the walk.
  const std::vector<engine::Ref<AIR>> npcs = Npcs;
  for (const engine::Ref<AIR>& ref : npcs) {
    AIR* npc = ref.get();
    if (!npc || npc->leadPlayer || npc->factionNum != 1 || !(npc->followPlayer || npc->orderedMove)) continue;
    npc->GoToPosition(position, true);
    npc->followPlayer = false;
    if (answered || !(npc->moveToFx1 || npc->moveToFx2)) continue;
    // One voice per order: the first follower with a clip takes the answer, and the later ones
    // move silently.
    answered = true;
    const engine::Ref<engine::AudioClip>& clip = engine::Random::value() > 0.5f ? npc->moveToFx1 : npc->moveToFx2;
    const float pitch = engine::Random::Range(0.94f, 1.0f);
    if (engine::AudioSource* voice = npc->vocalFx.get(); voice && clip) {
      voice->pitch = pitch;
      voice->spatialBlend = 0;
      voice->PlayOneShot(clip);
    }
  }
}

void NPCRegistry::UnregisterNPC(AIR* NpcAI) {
  std::erase_if(Npcs, [NpcAI](const engine::Ref<AIR>& n) { return n.get() == NpcAI; });
}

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
