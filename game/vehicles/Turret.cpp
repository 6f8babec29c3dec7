/*
 * Runs an enemy gun that tracks the player, fires in bursts and works out what each shot hits.
 * Trigger events fill trackingTargets, UpdateTarget picks the target from it twice a second, and
 * Update advances the attack and turns the gun. AttackBehaviour waits for a clear sight, then
 * hands over to ShootingBehaviour, which schedules BulletHit for each shot. BulletHit casts the
 * ray and deals the damage, with rules that depend on the Kind and on whether a Gun instance
 * exists.
 */
#include "game/vehicles/Turret.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/core/OrnObjectPool.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/TempGameManager.h"
#include "game/player/FPSPlayer.h"
#include "game/player/PainDirectionIndicator.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/DamageManager.h"
#include "game/sniper/Gun.h"

namespace game {

namespace {

constexpr int kPlayerLayer = 11;
constexpr int kSoldierLayer = 15;
constexpr int kTracerPoolEntry = 21;

bool SniperLevel9() { return Gun::Instance && engine::PlayerPrefs::GetInt("LevelSelected") == 9; }

}  // namespace

// The name is tested before the tag, so an object called b-11 that is also tagged Flak88 counts as
// B11. Both are read anew on each call.
Turret::Kind Turret::kind() const {
  if (gameObject()->GetName() == "b-11") return Kind::B11;
  if (gameObject()->CompareTag("Flak88")) return Kind::Flak88;
  return Kind::MachineGun;
}

void Turret::Start() { InvokeRepeating("UpdateTarget", 0, 0.5f); }

void Turret::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  CharacterStats* stats = other->gameObject()->GetComponent<CharacterStats>();
  if (!stats || !stats->gameObject()->CompareTag("Player")) return;
  // A character with several colliders, or one that enters again, is listed once.
  for (const auto& tracked : trackingTargets)
    if (tracked.get() == stats) return;
  trackingTargets.emplace_back(stats);
}

void Turret::OnTriggerExit(engine::Collider* other) {
  if (!other) return;
  CharacterStats* stats = other->gameObject()->GetComponent<CharacterStats>();
  if (!stats) return;
  // Only the tracking entry goes. A current target stays until UpdateTarget swaps it or finds it
  // beyond range.
  std::erase_if(trackingTargets, [stats](const engine::Ref<CharacterStats>& t) { return t.get() == stats; });
}

void Turret::UpdateTarget() {
  // A tracked character that has been destroyed reads as null and is left out.
  std::erase_if(trackingTargets, [](const engine::Ref<CharacterStats>& t) { return !t; });
  for (const auto& tracked : trackingTargets) {
    const engine::Transform& aim = *partToRotate;
    const engine::Vector3 toCharacter = tracked->transform()->position() - aim.position();
    // The last match in the list wins, not the nearest. The limit counts from the aim direction to
    // either side, so 60 covers a cone 120 degrees wide. A target that leaves the cone is still
    // kept.
    if (engine::AngleBetween(aim.forward(), toCharacter) < viewAngleLimit) target = tracked->transform();
  }
  if (target && engine::Distance(target->position(), transform()->position()) > range) {
    CharacterStats* stats = target->gameObject()->GetComponent<CharacterStats>();
    // Dropped from the list too, so it has to enter the trigger again before it can be picked,
    // even if it comes back into range.
    std::erase_if(trackingTargets, [stats](const engine::Ref<CharacterStats>& t) { return t.get() == stats; });
    target = nullptr;
  }
}

void Turret::Update() {
  if (!target) return;
  if (!Gun::Instance) {
    if (!FPSPlayer::Instance) return;
    const float toPlayer = engine::Distance(FPSPlayer::Instance->transform()->position(), transform()->position());
    // Without a Gun the turret works while the player is nearer than 80 units, and at any distance
    // until the cutscene is over.
    if (!(toPlayer < 80 || !TempGameManager::CutsceneOver)) return;
  } else if (!FPSPlayer::Instance || !AlertForSniper) {
    return;
  }
  AttackBehaviour();
  LockOnTarget();
}

void Turret::LockOnTarget() {
  engine::Transform& aim = *partToRotate;
  const engine::Quaternion look = engine::LookRotation(target->position() - aim.position());
  const engine::Quaternion turned = engine::Lerp(aim.rotation(), look, engine::Time::deltaTime * turnSpeed);
  // Only the yaw is kept, so the part turns level whatever the target's height. With turnSpeed 5
  // and a 0.02 s frame the blend covers about a tenth of the remaining turn.
  aim.SetRotation(engine::Euler(0, engine::EulerAngles(turned).y, 0));
}

void Turret::AttackBehaviour() {
  if (startShooting) {
    ShootingBehaviour();
    return;
  }
  if (!sightRaycasts()) return;
  attackR += engine::Time::deltaTime;  // kept while the sight is lost
  if (attackR > attackRate) {
    // From here sightRaycasts is not called until the burst ends, so the burst keeps firing at the
    // last place seen even if the target moves away.
    startShooting = true;
    timesShot = 0;
    timesToShoot = engine::Random::Range(1, 5);
    attackR = 0;
  }
}

bool Turret::sightRaycasts() {
  const engine::Vector3 from = partToRotate->position();
  const engine::Vector3 to = (target ? target->position() : lastKnownPosition) + engine::Vec3::up * 0.5f;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(from, to - from, hit, engine::Physics::Infinity, layer.value)) return false;
  engine::GameObject* seen = hit.collider->gameObject();
  // The first thing hit must itself carry CharacterStats and be on the player layer, so cover in
  // between hides the target. A failed cast leaves lastKnownPosition as it was.
  if (!seen->GetComponent<CharacterStats>() || !target || seen->layer != kPlayerLayer) return false;
  if (OnlyOnce_PlayerSpeak) {
    OnlyOnce_PlayerSpeak = false;
    if (PlayerSpeak) PlayerSpeak->SetActive(true);
  }
  lastKnownPosition = target->position();
  return true;
}

void Turret::ShootingBehaviour() {
  BulletTimeController* bulletTime = BulletTimeController::Instance.get();
  // While activeBullet is set the burst waits with its timer and count kept; without a controller
  // no shot is fired.
  if (!bulletTime || bulletTime->activeBullet) return;
  if (timesShot >= timesToShoot) {
    startShooting = false;
    return;
  }
  shootR += engine::Time::deltaTime;
  if (shootR <= shootRate) return;
  engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>())->Play();
  for (engine::ParticleSystem* particles : FireParticle->GetComponentsInChildren<engine::ParticleSystem>()) {
    particles->Stop();
    particles->Play();
  }
  shootR = 0;
  timesShot += 1;
  // The hit is worked out 0.1 s after the shot, and BulletHit reads the aim position then, not
  // now.
  Invoke("BulletHit", 0.1f);
  AlertEveryoneInsideRange(30);
}

void Turret::AlertEveryoneInsideRange(float alertRange) {
  for (const auto& collider : engine::Physics::OverlapSphere(transform()->position(), alertRange, 1 << kSoldierLayer)) {
    if (!collider) continue;
    EnemyAI* soldier = collider->gameObject()->GetComponent<EnemyAI>();
    // A soldier that already has a target keeps it.
    if (!soldier || soldier->target) continue;
    soldier->AI_State_HasTarget();
    soldier->target = target ? target->gameObject()->GetComponent<CharacterStats>() : nullptr;
    soldier->charStats->alertLevel = 100;
  }
}

void Turret::PushAndHurtPlayer() {
  FPSPlayer& player = *FPSPlayer::Instance;
  player.ApplyDamage(5, nullptr, false);
  engine::Ref<engine::Rigidbody>(player.gameObject()->GetComponent<engine::Rigidbody>())
      ->AddForce(player.transform()->up() * 350.0f, engine::ForceMode::Force);
  PainDirectionIndicator::Instance->PointArrow(gameObject());
}

void Turret::HurtSniperRig(int damage) {
  engine::Transform* rifle = Gun::Instance->transform();
  // The DamageManager is looked up on the rifle's grandparent, so adding or removing a level in
  // the rig would break this.
  engine::Transform& rig = *engine::Ref<engine::Transform>(engine::Ref<engine::Transform>(rifle->parent())->parent());
  engine::Ref<DamageManager>(rig.gameObject()->GetComponent<DamageManager>())->ApplyDamage(damage);
}

// Called by BulletHit for what it strikes other than the player or a soldier. A B11 pushes and
// hurts the player even so, a machine gun does nothing, and a Flak88 goes by mode and level.
void Turret::HurtOnMiss(Kind k, bool scenery) {
  if (!FPSPlayer::Instance) return;
  if (k == Kind::B11) {
    PushAndHurtPlayer();
  } else if (k == Kind::Flak88) {
    if (!Gun::Instance) {
      FPSPlayer::Instance->ApplyDamage(1, nullptr, false);
      PainDirectionIndicator::Instance->PointArrow(gameObject());
    } else if (scenery && SniperLevel9()) {
      // Level 9 is a flak barrage: only every 22nd shell into the scenery counts.
      if (countrForLevel9 >= 21) {
        countrForLevel9 = 0;
        if (!Gun::Instance->ActionSlowMotion) HurtSniperRig(1);
      } else {
        countrForLevel9 += 1;
      }
    } else if (!Gun::Instance->ActionSlowMotion) {
      PainDirectionIndicator::Instance->PointArrow(gameObject());
      HurtSniperRig(1);
    }
  }
}

void Turret::BulletHit() {
  engine::Vector3 error{engine::Random::Range(-baseOffset, baseOffset), engine::Random::Range(-baseOffset, baseOffset),
                        engine::Random::Range(-baseOffset, baseOffset)};
  // A drawn 9 takes the scatter away, so some shots go straight at the aim point.
  if (engine::Random::Range(0, 10) == 9) error = engine::Vec3::zero;
  const engine::Vector3 aimPoint = lastKnownPosition + engine::Vec3::up + error;
  if (EnableBulletTrail) SpawnBulletTrail(aimPoint, BulletTrail_StartPos->transform()->position());

  const engine::Vector3 origin = transform()->position() + engine::Vec3::up * 1.1f;
  const float length = Gun::Instance ? 500.0f : 50.0f;
  const Kind k = kind();
  int budget = 5;
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(origin, aimPoint - origin, length)) {
    engine::GameObject* struck = hit.collider->gameObject();
    // Comes before the soldier check, so a flak shell also bursts on soldiers, at the struck
    // object's own position.
    if (k == Kind::Flak88 && ExplosionParticle) {
      engine::Instantiate(ExplosionParticle.get(), struck->transform()->position(), struck->transform()->rotation());
      if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->Destroy1Effect();
    }
    CharacterStats* stats = struck->GetComponentInParent<CharacterStats>();
    // Soldiers neither stop the shot nor use up the budget.
    if (stats && stats->gameObject()->layer == kSoldierLayer) continue;
    if (stats && stats->gameObject()->CompareTag("Player")) {
      if (!FPSPlayer::Instance) break;
      if (!Gun::Instance) {
        if (k == Kind::B11) {
          PushAndHurtPlayer();
        } else {
          FPSPlayer::Instance->ApplyDamage(1, nullptr, false);
          PainDirectionIndicator::Instance->PointArrow(gameObject());
        }
      } else if (!Gun::Instance->ActionSlowMotion) {
        PainDirectionIndicator::Instance->PointArrow(gameObject());
        engine::Ref<DamageManager>(stats->gameObject()->GetComponent<DamageManager>())->ApplyDamage(SniperLevel9() ? 1 : 3);
      }
      // The player ends the shot, so hits left in the list go unhandled.
      break;
    }
    if (stats) {
      HurtOnMiss(k, false);
      continue;
    }
    HurtOnMiss(k, true);
    // The fifth piece of scenery ends the shot, as the budget has then gone from 5 to 0.
    if (--budget <= 0) break;
  }
  // After the first hit, later shots wait SecondshootrateForArtilar, so the shootRate set in the
  // scene governs only the start.
  if (FireParticle) shootRate = SecondshootrateForArtilar;
}

void Turret::SpawnBulletTrail(engine::Vector3 hitPoint, engine::Vector3 shootPoint) {
  if (!OrnObjectPool::instance) return;
  engine::GameObject* tracer = OrnObjectPool::instance->SpawnPooledObj(kTracerPoolEntry, shootPoint, engine::kIdentity);
  engine::LineRenderer* line = tracer ? tracer->GetComponent<engine::LineRenderer>() : nullptr;
  if (!line) return;
  // Both ends are written below, so a pooled line with fewer points is widened first.
  if (line->positionCount() < 2) line->SetPositionCount(2);
  line->SetPosition(0, shootPoint);
  line->SetPosition(1, hitPoint);
}

void Turret::BlastSound() {
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->RPGBlastEffect();
}

KESTREL_COMPONENT(Turret, Behaviour) {
  using T = Turret;
  t.Field("target", &T::target);
  t.Field("range", &T::range);
  t.Field("FireParticle", &T::FireParticle);
  t.Field("partToRotate", &T::partToRotate);
  t.Field("turnSpeed", &T::turnSpeed);
  t.Field("firePoint", &T::firePoint);
  t.Field("lastKnownPosition", &T::lastKnownPosition);
  t.Field<engine::LayerMask>("layer", &T::layer);
  t.Field("startShooting", &T::startShooting);
  t.Field("attackRate", &T::attackRate);
  t.Field("shootRate", &T::shootRate);
  t.Field("SecondshootrateForArtilar", &T::SecondshootrateForArtilar);
  t.Field("shootR", &T::shootR);
  t.Field("attackR", &T::attackR);
  t.Field("timesToShoot", &T::timesToShoot);
  t.Field("timesShot", &T::timesShot);
  t.Field("baseOffset", &T::baseOffset);
  t.Field("trackingTargets", &T::trackingTargets);
  t.Field("viewAngleLimit", &T::viewAngleLimit);
  t.Field("ExplosionParticle", &T::ExplosionParticle);
  t.Field("AlertForSniper", &T::AlertForSniper);
  t.Field("EnableBulletTrail", &T::EnableBulletTrail);
  t.Field("BulletTrail_StartPos", &T::BulletTrail_StartPos);
  t.Field("PlayerSpeak", &T::PlayerSpeak);
  t.Field("OnlyOnce_PlayerSpeak", &T::OnlyOnce_PlayerSpeak);
  t.Field("countrForLevel9", &T::countrForLevel9);
  t.Method("UpdateTarget", &T::UpdateTarget);
  t.Method("AttackBehaviour", &T::AttackBehaviour);
  t.Method("ShootingBehaviour", &T::ShootingBehaviour);
  t.Method("LockOnTarget", &T::LockOnTarget);
  // Invoke and InvokeRepeating name BulletHit and UpdateTarget by string, so a rename has to
  // change those calls as well.
  t.Method("BulletHit", &T::BulletHit);
  t.Method("AlertEveryoneInsideRange", &T::AlertEveryoneInsideRange);
  t.Method("BlastSound", &T::BlastSound);
}

}  // namespace game
