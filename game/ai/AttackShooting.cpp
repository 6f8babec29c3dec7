// The attack in the open: aiming, bursts, the shot's resolution, the magazine and the reload.
#include <algorithm>
#include <exception>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemySightSphere.h"
#include "game/ai/EnemyVoiceManager.h"
#include "game/ai/KillContract.h"
#include "game/ai/SoldierContext.h"
#include "game/core/OrnObjectPool.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/PainDirectionIndicator.h"
#include "game/sniper/DamageManager.h"
#include "game/sniper/Gun.h"
#include "game/vehicles/gun/GunnerHealth.h"

namespace game {

namespace {

using AIstates = EnemyAI::AIstates;

constexpr int kSoldierLayer = 15;
constexpr int kTrailPoolEntry = 20;
constexpr int kMissAllowance = 5;
constexpr float kShotDamage = 50;
constexpr float kGunnerShotDamage = 1.5f;  // a player who never sprints

void EnterMeleeState(EnemyAI& ai, AIstates state) {
  ai.Enemy_Face_Animator->SetBool("MeleeAttack", true);
  ai.aiStates = state;
}

void PointPainArrow(engine::GameObject* shooter) {
  if (PainDirectionIndicator* arrow = PainDirectionIndicator::Instance.get()) arrow->PointArrow(shooter);
}

void HurtPlayer(FPSPlayer* player, engine::GameObject* shooter) {
  PointPainArrow(shooter);
  FPSRigidBodyWalker* walker = player->FPSWalkerComponent.get();
  player->ApplyDamage(walker && walker->sprintActive ? 6.0f : 1.5f, nullptr, false);
}

}  // namespace

void AttackBehavior::AttackBehaviour() {
  EnemyAI& ai = *enAI_main;
  CharacterStats& stats = *ai.charStats;
  if (stats.reloading) {
    if (!ai.MeeleAttack_When_Reload) {
      startShooting = false;
      stats.aim = false;
      attackR = 0;
      timesShot = 0;
      ReloadWeapon();
    } else if (ai.Enemy_Face_Animator) {
      // This soldier charges with the bayonet instead of reloading.
      startShooting = false;
      stats.crouch = false;
      stats.aim = false;
      if (engine::Animator* body = ai.anim.get()) body->SetTrigger("Shoot");
      EnterMeleeState(ai, AIstates::onlymeeleattack);
    }
    return;
  }
  if (stats.BulletHit) return;
  if (startShooting) {
    ShootingBehaviour();
    return;
  }
  // An ally whose target is gone has nothing to attack even when its ray meets someone living.
  if (!ai.sightRaycasts() || !ai.target) {
    VisibleToSigth = false;
    stats.aim = false;
    ai.AI_State_Chase();
    return;
  }
  VisibleToSigth = true;
  ai.LookAtTargetIK(ai.lastKnownPosition);
  Distance = engine::Distance(transform()->position(), ai.target->transform()->position());
  if (ai.MeeleAttack_From_Start && ai.Enemy_Face_Animator) {
    EnterMeleeState(ai, AIstates::onlymeeleattack);
    return;
  }
  if (Distance <= 2 && !stats.hasCover && !ai.PistolEnemy && ai.Enemy_Face_Animator) {
    if (engine::Animator* model = modelAnim.get()) model->SetBool("DisableIK", true);
    EnterMeleeState(ai, AIstates::meeleAttack);
    return;
  }
  if (!stats.DogAttacking) OfferVoice(VoiceType::attacking, &ai);
  stats.aim = true;
  attackR += engine::Time::deltaTime;
  if (attackR > attackRate) {
    startShooting = true;
    timesShot = 0;
    timesToShoot = engine::Random::Range(1, 5);
    attackR = 0;
  }
}

void AttackBehavior::ShootingBehaviour() {
  // Cinematics and kill cameras hold every enemy's fire; the shot clock waits with them.
  if (!EnemiesManager::EnemyCanShoot) return;
  VisibleToSigth = true;
  if (timesShot >= timesToShoot) {
    // A shot fired less than 0.1 s ago is dropped with the burst.
    CancelInvoke("BulletHit");
    startShooting = false;
    return;
  }
  shootR += engine::Time::deltaTime;
  if (shootR <= shootRate) return;
  for (const auto& muzzle : muzzleFire) {
    if (engine::ParticleSystem* p = muzzle.get()) p->Play();
  }
  if (engine::AudioSource* source = audioSource.get()) source->Play();
  enAI_main->charStats->shooting = true;
  shootR = 0;
  ++timesShot;
  Invoke("BulletHit", 0.1f);
  if (timesShot == timesToShoot - 1) enAI_main->alliesBehavior->AlertEveryoneInsideRange(10);
}

void AttackBehavior::BulletHit() {
  EnemyAI& ai = *enAI_main;
  CharacterStats& own = *ai.charStats;
  // A full magazine of n rounds gives n + 1 shots: the shot that finds it empty still flies.
  if (MagazineCapacity > 0) {
    MagazineCapacity -= 1;
  } else {
    MagazineCapacity = MagazineCapacity_DefaultValue;
    own.reloading = true;
    ReloadTriggerOn = true;
  }

  const bool sniperMode = soldier::SniperModePref();
  engine::Vector3 spread{0, 0, 0};
  if (ai.PlayerSoldier) {
    spread.x = static_cast<float>(engine::Random::Range(-5, 5));
    spread.y = engine::Random::Range(-5.0f, 5.0f);
    spread.z = static_cast<float>(engine::Random::Range(-5, 5));
  } else if (sniperMode) {
    const float b = 3 * baseOffset;
    spread.y = engine::Random::Range(-b, b);
    spread.z = engine::Random::Range(-b, b);
    spread.x = engine::Random::Range(-b, b);
  } else {
    spread.z = engine::Random::Range(-baseOffset, baseOffset);
    const float side = MP40_Enemy ? 2 * baseOffset : baseOffset;
    spread.x = engine::Random::Range(-side, side);
  }
  if (ai.IsEnemy() && !sniperMode && engine::Random::Range(0, 10) == 9) spread = {0, 0, 0};

  const engine::Vector3 aim = ai.lastKnownPosition + engine::Vector3{0, 0.5f, 0} + spread;
  // The trail is only a look: without a muzzle point the shot still flies, just unseen.
  if (BulletTrail_Enable && !own.reloading) {
    if (engine::GameObject* muzzle = StartingPos_BulletTrail.get()) SpawnBulletTrail(aim, muzzle->transform()->position());
  }

  const engine::Vector3 origin = transform()->position() + engine::Vector3{0, 1.1f, 0};
  const int mask = ~engine::LayerMask::GetMask({"Enemies"});
  engine::QueryBuffer<engine::RaycastHit> buffer;
  const std::vector<engine::RaycastHit>& hits = buffer.list();
  engine::Physics::RaycastNonAlloc(origin, aim - origin, buffer.list(), sniperMode ? 1000.0f : 50.0f, mask);

  std::vector<CharacterStats*> resolved;  // each character is hit once per shot
  int allowance = kMissAllowance;
  static engine::LogRateLimit failures;
  engine::Guarded(failures, this, "BulletHit", [&] {
    for (const engine::RaycastHit& hit : hits) {
      engine::Collider* collider = hit.collider.get();
      if (!collider) continue;
      engine::GameObject* hitObj = collider->gameObject();
      // A sight sphere is a soldier's sense, not its body: the shot flies through it.
      if (collider->isTrigger && hitObj->GetComponent<EnemySightSphere>()) continue;
      CharacterStats* c = hitObj->GetComponentInParent<CharacterStats>();
      // A solid body that is nobody (a wall, the ground, cover) stops the bullet: nothing behind
      // it is hurt, even while a burst aims at a target that has ducked behind it.
      if (!c && !collider->isTrigger) break;
      if (hitObj->GetName() == "DogSight" || !c) {
        if (--allowance <= 0) break;
        continue;
      }
      if (c == &own) continue;
      if (std::find(resolved.begin(), resolved.end(), c) != resolved.end()) continue;
      resolved.push_back(c);
      ResolveCharacterHit(*c, sniperMode);
    }
  });
}

void AttackBehavior::ResolveCharacterHit(CharacterStats& c, bool sniperMode) {
  EnemyAI& ai = *enAI_main;
  CharacterStats& own = *ai.charStats;
  engine::GameObject* shooter = gameObject();
  engine::GameObject* victim = c.gameObject();
  FPSPlayer* player = victim->GetComponent<FPSPlayer>();
  const bool isPlayer = victim->CompareTag("Player");

  if (ai.PlayerSoldier) {
    // Allied fire hurts the player it passes through.
    if (isPlayer && victim->layer != kSoldierLayer && player) HurtPlayer(player, shooter);
    // The allied soldier who started last may be gone by now; its sphere then has nothing to drop.
    if (isPlayer && EnemyAI::PlayerSoldr) {
      if (auto* sphere = EnemyAI::PlayerSoldr->GetComponentInChildren<EnemySightSphere>()) sphere->RemoveFromPlayerSoldier(victim);
    }
  } else if (isPlayer && victim->layer != kSoldierLayer && player) {
    if (!sniperMode) {
      HurtPlayer(player, shooter);
    } else {
      Gun* rifle = Gun::Instance.get();
      if (!(rifle && rifle->ActionSlowMotion)) {
        PointPainArrow(shooter);
        if (auto* damage = victim->GetComponent<DamageManager>()) damage->ApplyDamage(3);
      }
    }
  } else if (auto* gunner = victim->GetComponent<GunnerHealth>()) {
    // A manned gun stands in for the player, who has no first-person body while on it.
    PointPainArrow(shooter);
    gunner->ApplyDamage(kGunnerShotDamage);
  }

  // A soldier of the other side; a corpse is passed over.
  if (c.team == own.team || victim->layer != kSoldierLayer || c.health <= 0) return;
  c.health -= kShotDamage;
  if (c.health <= 0) {
    KillOptions options;
    options.dogOnlyOutsideSniperMode = true;
    options.removeFromPlayerSoldier = true;
    options.enableAnimator = true;
    KillSoldier(&c, options);
  }
  c.alert = true;
  c.alertLevel = 100;
  if (auto* allies = victim->GetComponent<AlliesBehavior>()) {
    allies->AlertEveryoneInsideRangeTowardsPlayer(20, soldier::PlayerStats());
  }
  if (auto* victimAI = victim->GetComponent<EnemyAI>()) {
    if (!sniperMode) {
      victimAI->target = &own;
      victimAI->AI_State_Chase();
    } else if (victimAI->aiStates != AIstates::chase) {
      victimAI->target = &own;
      victimAI->AI_State_HasTarget();
    }
  }
}

void AttackBehavior::ReloadWeapon() {
  EnemyAI& ai = *enAI_main;
  CharacterStats& stats = *ai.charStats;
  if (!stats.reloading) return;
  engine::Animator* model = modelAnim.get();
  if (ReloadTriggerOn) {
    ai.meleeWeaponPos.Apply(ai.meleeWeaponPos.Reloading_GunPos);
    if (model) {
      model->SetTrigger("Reload");
      model->SetBool("Reloading", true);
    }
    ReloadTriggerOn = false;
    if (!stats.DogAttacking) OfferVoice(VoiceType::reloading, &ai);
  }
  // The reload animation clears "Reloading" when it ends; a soldier without one never waits.
  stats.reloading = model && model->GetBool("Reloading");
}

void AttackBehavior::SpawnBulletTrail(engine::Vector3 hitPoint, engine::Vector3 shootPoint) {
  // A scene without the player's pool, or a pool without the trail entry, draws no trails.
  OrnObjectPool* pool = OrnObjectPool::instance.get();
  if (!pool || pool->objRegistry.size() <= static_cast<std::size_t>(kTrailPoolEntry)) return;
  if (pool->objRegistry.at(kTrailPoolEntry).pooledObjs.empty()) return;
  engine::GameObject* trail = pool->SpawnPooledObj(kTrailPoolEntry, shootPoint, engine::Quaternion{1, 0, 0, 0});
  if (!trail) return;
  auto* line = trail->GetComponent<engine::LineRenderer>();
  if (!line) return;
  line->SetPosition(0, shootPoint);
  line->SetPosition(1, hitPoint);
}

}  // namespace game
