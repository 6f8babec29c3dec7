/*
 * Keeps a list of characters that entered the sphere and gives the soldier a target from it.
 * Trigger events pass through Select, which filters by level mode and team, before they change
 * trackingTargets; PickInViewCone reads that list and writes enAI->target. Soldiers with
 * PlayerSoldier set pick in FixedUpdate, the others when Tick is called. Init has to find the
 * parents' components first, because without charStats nothing is selected or picked.
 */
#include "game/ai/EnemySightSphere.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerAdmission.h"
#include "engine/scene/Reflection.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/sniper/Gun.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"

namespace game {

namespace {

using Mission = KillAllEnemies_EnemiesInstantiatingMission;

void Remove(std::vector<engine::Ref<CharacterStats>>& list, const CharacterStats* stats) {
  auto it = std::find_if(list.begin(), list.end(), [stats](const engine::Ref<CharacterStats>& r) { return r == stats; });
  if (it != list.end()) list.erase(it);
}

// Every rule of Select ends on the crossing collider's own object carrying character stats.
const bool kSightAdmission = engine::DeclareTriggerAdmission<EnemySightSphere>(
    [](const engine::Collider& other) { return other.gameObject()->GetComponent<CharacterStats>() != nullptr; });

}  // namespace

void EnemySightSphere::Start() { Init(); }

void EnemySightSphere::Init() {
  enAI = GetComponentInParent<EnemyAI>();
  charStats = GetComponentInParent<CharacterStats>();
}

// The character a collider crossing the sphere stands for, or null when the sphere ignores it.
// The melee level's hostage rule applies to entering only.
CharacterStats* EnemySightSphere::Select(engine::Collider* other, bool entering) const {
  if (!other || !charStats) return nullptr;
  engine::GameObject* candidate = other->gameObject();
  CharacterStats* stats = nullptr;
  // Without a Gun, a PlayerSoldier tracks characters whose team is not 0, while other soldiers
  // accept just the object named "FPS Player".
  if (!Gun::Instance) {
    if (enAI && enAI->PlayerSoldier) {
      stats = candidate->GetComponent<CharacterStats>();
      if (!stats || stats->team == 0) return nullptr;
    } else {
      if (candidate->GetName() != "FPS Player") return nullptr;
      stats = candidate->GetComponent<CharacterStats>();
    }
  } else {
    Mission* mission = Mission::Instance.get();
    // This returns before the team comparison at the end, so the hostage is listed whatever its
    // team.
    if (entering && mission && mission->MeeleAttacklevel) {
      return candidate->GetName() == "Hostage" ? candidate->GetComponent<CharacterStats>() : nullptr;
    }
    const bool watching = (enAI && enAI->DetectFriendlyPlayer) ||
                          (mission && (mission->NormalSniperLevel || mission->PlayerDamagelevel));
    if (!watching) return nullptr;
    stats = candidate->GetComponent<CharacterStats>();
  }
  if (!stats || stats->team == charStats->team) return nullptr;
  return stats;
}

void EnemySightSphere::OnTriggerEnter(engine::Collider* other) {
  CharacterStats* stats = Select(other, true);
  if (!stats) return;
  // Remove erases just the first match, so a character listed twice would stay tracked after
  // leaving.
  const bool listed = std::any_of(trackingTargets.begin(), trackingTargets.end(),
                                  [stats](const engine::Ref<CharacterStats>& r) { return r == stats; });
  if (!listed) trackingTargets.push_back(stats);
}

void EnemySightSphere::OnTriggerExit(engine::Collider* other) {
  // Leaving shortens the list but does not clear enAI->target.
  if (CharacterStats* stats = Select(other, false)) Remove(trackingTargets, stats);
}

void EnemySightSphere::Tick() {
  if (!charStats || !enAI || enAI->PlayerSoldier) return;
  PickInViewCone();
}

void EnemySightSphere::FixedUpdate() {
  if (!charStats || !enAI || !enAI->PlayerSoldier) return;
  // The dead target leaves the list before it is cleared; otherwise the pick below could choose it
  // again in the same step.
  if (Gun::Instance && enAI->target && enAI->target->health <= 0) {
    Remove(trackingTargets, enAI->target.get());
    enAI->target = nullptr;
  }
  PickInViewCone();
}

void EnemySightSphere::PickInViewCone() {
  engine::Transform* self = transform();
  // The cone follows the parent's forward direction, though directions are measured from the
  // sphere's own position.
  engine::Transform* body = self->parent() ? self->parent() : self;
  for (std::size_t i = 0; i < trackingTargets.size(); ++i) {
    CharacterStats* candidate = trackingTargets[i].get();
    if (!candidate || enAI->target == candidate) continue;
    const engine::Vector3 direction = engine::Normalized(candidate->transform()->position() - self->position());
    const float angle = engine::AngleBetween(direction, body->forward());
    // The first fitting entry wins, not the nearest or most central: with a limit of 60 and angles
    // 70, 40 and 10 in list order, the one at 40 is taken. A target already held is kept.
    if (!enAI->target && angle < charStats->viewAngleLimit) enAI->target = candidate;
  }
}

void EnemySightSphere::RemoveFromPlayerSoldier(engine::GameObject* other) {
  if (engine::Alive(other)) {
    if (CharacterStats* stats = other->GetComponent<CharacterStats>()) Remove(trackingTargets, stats);
  }
  // Cleared even if the object is gone or was not the target, so the next pick starts from the
  // remaining list.
  if (enAI) enAI->target = nullptr;
}

KESTREL_COMPONENT(EnemySightSphere, Behaviour) {
  t.Field("enAI", &EnemySightSphere::enAI);
  t.Field("charStats", &EnemySightSphere::charStats);
  t.Field("trackingTargets", &EnemySightSphere::trackingTargets);
  t.Method("Init", &EnemySightSphere::Init);
  t.Method("Tick", &EnemySightSphere::Tick);
  t.Method("RemoveFromPlayerSoldier", &EnemySightSphere::RemoveFromPlayerSoldier);
}

}  // namespace game
