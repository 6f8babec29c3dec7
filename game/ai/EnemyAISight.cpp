// The sighting test: one ray from the soldier's eyes toward its target.
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemySightSphere.h"
#include "game/ai/EnemyVoiceManager.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/ai/InstantiatingEnemies.h"
#include "game/ai/SoldierContext.h"

namespace game {

namespace {

constexpr int kPlayerLayer = 11;
constexpr int kSoldierLayer = 15;
const engine::Vector3 kHalfUp{0, 0.5f, 0};

bool Living(const CharacterStats* stats) { return stats && stats->health > 0; }

// An ally counts any living character on the ray, through its body-part markers too.
bool AllySees(engine::GameObject* hitObj) {
  if (Living(hitObj->GetComponent<CharacterStats>())) return true;
  if (auto* part = hitObj->GetComponent<HitAtBodyPart>()) {
    if (engine::GameObject* parent = part->ParentObj.get()) return Living(parent->GetComponent<CharacterStats>());
  }
  return false;
}

}  // namespace

bool EnemyAI::sightRaycasts() {
  // In a normal sniper level everyone sees its target until the mission sends them at the player.
  auto* mission = KillAllEnemies_EnemiesInstantiatingMission::Instance.get();
  bool seen = mission && mission->NormalSniperLevel && !mission->GoingToAttackPlayer;

  charStats->lookPosition = lastKnownPosition + kHalfUp;
  CharacterStats* tgt = target.get();
  engine::Vector3 aim = tgt ? tgt->transform()->position() : lastKnownPosition - kHalfUp;

  if (Crouch_whenSeesPlayer) raycastStartOffset = charStats->hasCover ? engine::Vector3{0, 1.6f, 0} : engine::Vector3{0, 0.8f, 0};
  else raycastStartOffset = {0, 1.6f, 0};
  const engine::Vector3 origin = transform()->position() + raycastStartOffset;
  if (IsEnemy()) aim -= targetOffset;

  engine::RaycastHit hit;
  const engine::Vector3 direction = (aim - origin) + engine::Vector3{0, 1, 0};
  if (engine::Physics::Raycast(origin, direction, hit, 1.5f * sightDistance, excludeLayers) && hit.collider) {
    engine::GameObject* hitObj = hit.collider->gameObject();
    if (IsEnemy()) {
      CharacterStats* stats = hitObj->GetComponent<CharacterStats>();
      if (stats && tgt && stats == tgt && (hitObj->layer == kPlayerLayer || hitObj->layer == kSoldierLayer)) seen = true;
    } else if (AllySees(hitObj)) {
      seen = true;
    }
  }

  if (soldier::SniperLevel()) {
    if (seen && tgt) lastKnownPosition = tgt->transform()->position() - kHalfUp;
    return seen;
  }
  if (seen) {
    // An ally sees any living character, so it may see one while its own target is gone.
    if (tgt) lastKnownPosition = tgt->transform()->position() - kHalfUp;
    // The first sight calls reinforcements and releases a held-back truck, once each.
    if (enemiesInstantiation.InstantiateEnemy) {
      InstantiatingEnemies::Instance->EnemyRef = this;
      InstantiatingEnemies::Instance->InstantiateEnemiesFunc();
      enemiesInstantiation.InstantiateEnemy = false;
    }
    if (engine::GameObject* truck = enemiesInstantiation.Truck.get()) {
      truck->SetActive(true);
      enemiesInstantiation.Truck = nullptr;
    }
  }
  return seen;
}

void EnemyAI::TargetAvailable() {
  if (!target) return;
  if (IsEnemy()) {
    auto* mission = KillAllEnemies_EnemiesInstantiatingMission::Instance.get();
    if (mission && mission->NormalSniperLevel) {
      auto* sphere = GetComponentInChildren<EnemySightSphere>();
      if (auto* collider = sphere ? sphere->GetComponent<engine::SphereCollider>() : nullptr) collider->radius = 1000;
    }
    if (!sightRaycasts()) return;
    if (!charStats->DogAttacking) OfferVoice(VoiceType::seesThePlayer, this);
  }
  Invoke("AI_State_HasTarget", 0);
}

}  // namespace game
