#include "game/weapons/ExplosiveObject.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/CharacterDamage.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/ai/KillContract.h"
#include "game/ai/LocationDamage.h"
#include "game/core/OrnObjectPool.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/weapons/AppleFall.h"
#include "game/weapons/BreakableObject.h"
#include "game/weapons/MineExplosion.h"
#include "game/weapons/PropDamage.h"
#include "game/weapons/SoldierHits.h"
#include "game/weapons/StuckObjects.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kUpwardsModifier = 3.0f;
constexpr float kAllyAlertRange = 40;
constexpr float kRemoveDelay = 0.2f;

CharacterStats* PlayerStats() {
  FPSPlayer* player = FPSPlayer::Instance.get();
  return player ? player->GetComponent<CharacterStats>() : nullptr;
}

// A soldier caught in a blast calls its allies towards the player.
void AlertAllies(GameObject& soldier) {
  auto* allies = soldier.GetComponent<AlliesBehavior>();
  if (allies && FPSPlayer::Instance) allies->AlertEveryoneInsideRangeTowardsPlayer(kAllyAlertRange, PlayerStats());
}

// A blast kill shows no kill feed and gives no points; the enemies-left counter has no boss rule
// and no speech; it counts for the sniper mission and switches the body colliders off. A soldier
// that died before counts nowhere again; a character without a brain only reports its objective.
void BlastKill(CharacterStats& stats) {
  EnemyAI* ai = stats.GetComponent<EnemyAI>();
  if (!ai) {
    ReportObjectiveKill(&stats);
    return;
  }
  const bool firstDeath = stats.KillOnce;
  stats.BlastDeath = true;
  if (firstDeath) hits::CountMissionKill(*ai);
  stats.DisableBodyCollidersIfAny();
  KillSoldier(&stats);
  EnemyAI& brain = *engine::Ref<EnemyAI>(ai);
  hits::DropWeapon(brain);
  hits::DestroyHeadCollider(brain);
  hits::EnableAfterDeadColliders(brain);
}

void PitchAndPlay(engine::AudioSource& source) {
  source.pitch = engine::Random::Range(0.75f * engine::Time::timeScale, engine::Time::timeScale);
  source.Play();
}

}  // namespace

WeaponEffects* PlayerWeaponEffects() {
  engine::Camera* cam = engine::Camera::main();
  CameraControl* rig = cam ? cam->GetComponent<CameraControl>() : nullptr;
  GameObject* playerObj = rig ? rig->playerObj.get() : nullptr;
  FPSPlayer* player = playerObj ? playerObj->GetComponent<FPSPlayer>() : nullptr;
  return player ? player->WeaponEffectsComponent.get() : nullptr;
}

void ExplosiveObject::Start() {
  myTransform = transform();
  initialHitPoints = hitPoints;
  aSource = GetComponent<engine::AudioSource>();
  WeaponEffectsComponent = PlayerWeaponEffects();
}

void ExplosiveObject::ApplyDamage(float damage) {
  hitPoints -= damage;
  if (hitPoints <= 0 && !detonated) {
    detonated = true;
    StartCoroutine(Detonate());
  }
}

void ExplosiveObject::ResetExplosiveObject() {
  detonated = false;
  audioPlayed = false;
  hitPoints = initialHitPoints;
  engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>())->SetEnabled(true);
}

engine::Sequence ExplosiveObject::Detonate() {
  // A scene without the sound service still blows up, silently.
  if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance.get()) sounds->GrenadeBlastEffect();
  co_await engine::Wait(damageDelay);
  if (explosion) engine::Instantiate(explosion.get(), transform()->position(), engine::kIdentity);
  engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>())->SetEnabled(false);
  PitchAndPlay(*aSource);
  audioPlayed = true;
  try {
    BlastPass();
  } catch (const std::exception& e) {
    engine::Log::Warning("ExplosiveObject \"" + gameObject()->GetName() + "\": blast pass stopped: " + e.what());
  }
  StartCoroutine(DetectDestroyed());
}

float ExplosiveObject::FalloffDamage(const engine::Collider& c) const {
  const float distance = engine::Distance(transform()->position(), c.transform()->position());
  return explosionDamage * std::clamp(1 - distance / radius, 0.0f, 1.0f);
}

void ExplosiveObject::BlastPass() {
  for (const auto& found : engine::Physics::OverlapSphere(transform()->position(), radius)) {
    engine::Collider* c = found.get();
    if (!c) continue;  // gone during this pass (a chain reaction or a kill)
    SoldierPass(*c);
    ReachPass(*c);
  }
  if (objectPoolIndex == 0) {
    if (auto* mesh = GetComponent<engine::MeshCollider>()) mesh->SetEnabled(false);
  }
}

// Every character in the radius is alerted and calls its allies. The damage is the reach pass's
// alone, so that cover shields a soldier and the open does not hurt it twice.
void ExplosiveObject::SoldierPass(engine::Collider& c) {
  GameObject& obj = *c.gameObject();
  auto* stats = obj.GetComponent<CharacterStats>();
  if (!stats) return;
  stats->alert = true;
  stats->alertLevel = 100;
  AlertAllies(obj);
  // A character the reach pass already took down (through one of its hit boxes) gets the full kill.
  if (stats->health <= 0) BlastKill(*stats);
}

void ExplosiveObject::ReachPass(engine::Collider& c) {
  engine::Transform* self = transform();
  if (c.gameObject() == gameObject() || c.transform()->IsChildOf(self)) return;
  const Vector3 centre = self->position();
  // Zero when the collider sits at the centre: such a ray hits nothing.
  const Vector3 direction = engine::Normalized(c.transform()->position() - centre);
  engine::RaycastHit first;
  if (!engine::Physics::Raycast(centre, direction, first, 2 * radius)) return;
  hitCollider = c.gameObject()->GetComponent<engine::Collider>();
  explosionDamageAmt = FalloffDamage(c);
  // Too far for damage, or something stands in the way.
  if (explosionDamageAmt < 1 || first.collider.get() != hitCollider.get()) return;
  GameObject& target = *hitCollider->gameObject();
  switch (target.layer) {
    case 0:
      // A second explosive detonates in turn (after its own delay).
      DamageFirstProp<BreakableObject, AppleFall, ExplosiveObject, MineExplosion>(&target, explosionDamageAmt);
      break;
    case 11:
      if (engine::PlayerPrefs::GetInt("LevelSelected") != 1) FPSPlayer::Instance->ApplyDamage(1.0f, nullptr, false);
      break;
    case 13:
      if (auto* npc = target.GetComponent<CharacterDamage>()) {
        npc->ApplyDamage(explosionDamageAmt, Vector3{0, 0, 0}, centre, self, false, true, nullptr, 0);
      }
      if (auto* part = target.GetComponent<LocationDamage>()) {
        part->ApplyDamage(explosionDamageAmt, Vector3{0, 0, 0}, centre, self, false, true);
      }
      break;
    case 15:
      if (auto* stats = target.GetComponent<CharacterStats>(); stats && !stats->DogAttacking) {
        BlastSoldier(*stats);
      } else if (auto* part = target.GetComponent<HitAtBodyPart>()) {
        CharacterStats& owner = hits::Need(part->ParentObj->GetComponent<CharacterStats>(), "stats of the body part's soldier");
        if (!owner.DogAttacking) BlastSoldier(owner);
      }
      break;
    default:
      break;
  }
  if (auto* body = target.GetComponent<engine::Rigidbody>()) {
    hitRigidbody = body;
    body->AddExplosionForce(blastForce * body->mass, centre, radius, kUpwardsModifier, engine::ForceMode::Impulse);
  }
}

// The only blast damage a soldier takes.
void ExplosiveObject::BlastSoldier(CharacterStats& stats) {
  AlertAllies(*stats.gameObject());
  stats.health -= explosionDamageAmt;
  if (stats.health <= 0) BlastKill(stats);
}

engine::Sequence ExplosiveObject::DetectDestroyed() {
  for (;;) {
    if (audioPlayed && !aSource->isPlaying()) {
      if (objectPoolIndex != 0) {
        ResetExplosiveObject();
        OrnObjectPool::instance->RecyclePooledObj(objectPoolIndex, gameObject());
      } else {
        ReleaseDecals(*gameObject(), true);
        ReleaseArrows(*gameObject());
        engine::Destroy(gameObject());
      }
      co_return;
    }
    // The sound still plays: the object goes at the end of the frame after this wait.
    co_await engine::Wait(kRemoveDelay);
    engine::Destroy(gameObject());
  }
}

void ExplosiveObject::RemoveFromDogSigth(engine::GameObject* obj) { game::RemoveFromDogSigth(obj, DogRemoval::Always); }

KESTREL_COMPONENT(ExplosiveObject, Behaviour) {
  using E = ExplosiveObject;
  t.Field("WeaponEffectsComponent", &E::WeaponEffectsComponent);
  t.Field("hitPoints", &E::hitPoints);
  t.Field("initialHitPoints", &E::initialHitPoints);
  t.Field("explosionDamage", &E::explosionDamage);
  t.Field("damageDelay", &E::damageDelay);
  t.Field("explosionDamageAmt", &E::explosionDamageAmt);
  t.Field("blastForce", &E::blastForce);
  t.Field("radius", &E::radius);
  t.Field("blastMask", &E::blastMask);
  t.Field("obstructionMask", &E::obstructionMask);
  t.Field("myTransform", &E::myTransform);
  t.Field("detonated", &E::detonated);
  t.Field("audioPlayed", &E::audioPlayed);
  t.Field("objectPoolIndex", &E::objectPoolIndex);
  t.Field("aSource", &E::aSource);
  t.Field("hitCollider", &E::hitCollider);
  t.Field("hitRigidbody", &E::hitRigidbody);
  t.Field("explosion", &E::explosion);
  t.Method("ApplyDamage", &E::ApplyDamage);
  t.Method("ResetExplosiveObject", &E::ResetExplosiveObject);
  t.Method("Detonate", &E::Detonate);
  t.Method("DetectDestroyed", &E::DetectDestroyed);
}

}  // namespace game
