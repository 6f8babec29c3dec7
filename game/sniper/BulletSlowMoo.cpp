/*
 * Flies a slow-motion bullet in a straight line to a fixed point and applies the hit there.
 * ActiveBullet picks the visible model, Launch sets the flight, and each Tick moves, spins and
 * then tests for the hit. The hit is found either by closeness to the point or by having passed
 * it. A living soldier goes through SoldierSteps and then DeathSteps, anything else through
 * PropSteps. HitOnce must be true for a hit to be handled and is cleared by it, so the two tests
 * cannot both apply one.
 */
#include "game/sniper/BulletSlowMoo.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/packages/hud_markers/HudMarkers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/ai/KillContract.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/missions/CameraCount.h"
#include "game/missions/ModelDestroy.h"
#include "game/missions/XP_Handling.h"
#include "game/player/FPSPlayer.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/EnemyController.h"
#include "game/sniper/Gun.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"
#include "game/sniper/RaycastFromBullet.h"
#include "game/weapons/OilDrum.h"

namespace game {

namespace {

constexpr float kArrivalDistance = 0.2f;
constexpr float kAllyAlertRange = 40;

// Null when there is no player or it carries no stats; callers test this before alerting allies.
CharacterStats* PlayerStats() {
  FPSPlayer* player = FPSPlayer::Instance.get();
  return player ? player->GetComponent<CharacterStats>() : nullptr;
}

}  // namespace

engine::Ref<BulletSlowMoo> BulletSlowMoo::Instance;

KESTREL_STATICS(BulletSlowMoo) {
  BulletSlowMoo::Instance = nullptr;
}

// Moving comes first so that the hit test sees this tick's position.
void BulletSlowMoo::Tick() {
  Move();
  Rotate();
  CheckDistanceToEnemy();
}

// All models are hidden before one is shown, so a second call with another number never leaves two
// visible.
void BulletSlowMoo::ActiveBullet(int bulletNum) {
  Instance = this;
  BulletNum = bulletNum;
  if (CodeOptimizationManager* manager = CodeOptimizationManager::Instance.get()) manager->BulletObjs.push_back(this);
  engine::GameObject* models[] = {PistolBullet.get(), TwinPistolBullet.get(), RilfeBullet.get(),
                                  SubMachineGunBullet.get(), MachineGunBullet.get()};
  for (engine::GameObject* model : models)
    if (model) model->SetActive(false);
  visualTransform = nullptr;
  // Number 3 shows models[2], the RilfeBullet. With 0, 6 or an unassigned model nothing is shown
  // and visualTransform stays null, which makes Rotate do nothing.
  if (bulletNum >= 1 && bulletNum <= 5) {
    if (engine::GameObject* model = models[bulletNum - 1]) {
      model->SetActive(true);
      visualTransform = model->transform();
    }
  }
}

// Unit vector from one point to the other: (0,0,0) to (0,0,5) gives (0,0,1). Points that
// practically coincide give a zero vector instead of a division by zero, and Move then leaves the
// bullet in place.
engine::Vector3 SlowMotionFlightDirection(engine::Vector3 from, engine::Vector3 to) {
  const engine::Vector3 offset = to - from;
  const float length = glm::length(offset);
  return length > 0.00001f ? offset / length : engine::Vector3{0, 0, 0};
}

// The enemy is told of the shot even when the target is gone or has no rigidbody; it then gets a
// null body.
void SlowMotionShotReaction(const engine::Transform& projectile, engine::Transform* target, EnemyController* enemy) {
  if (!enemy) return;
  engine::Rigidbody* body = engine::Alive(target) ? target->GetComponent<engine::Rigidbody>() : nullptr;
  enemy->OnEnemyShot(projectile.forward(), body);
}

// Direction and hit point are fixed here, so the bullet does not follow a target that moves
// afterwards. The direction is taken from the current position, so the bullet must be placed
// before this call.
void BulletSlowMoo::Launch(float force, engine::Transform* target, engine::Vector3 point) {
  if (FireMuzzleEffect) FireMuzzleEffect->SetActive(true);
  direction = SlowMotionFlightDirection(transform()->position(), point);
  isEnemyShot = false;
  hitTransform = target;
  shootingForce = force;
  hitPoint = point;
}

// Setting isEnemyShot shuts off the arrival test in CheckDistanceToEnemy; the test for having
// passed the point does not look at it.
void BulletSlowMoo::ShootEnemy(engine::Transform* target, EnemyController* enemy) {
  isEnemyShot = true;
  SlowMotionShotReaction(*transform(), target, enemy);
}

// The direction has length 1, so shootingForce is a speed in units per second: 50 at a deltaTime
// of 0.02 moves the bullet 1 unit.
void BulletSlowMoo::Move() {
  transform()->Translate(direction * shootingForce * engine::Time::deltaTime, true);
}

// Spins just the chosen model. This object's own transform must keep its heading, because the
// passed-point test reads its forward vector.
void BulletSlowMoo::Rotate() {
  if (engine::Transform* model = visualTransform.get()) model->Rotate(rotationSpeed * engine::Time::deltaTime);
}

void BulletSlowMoo::CheckDistanceToEnemy() {
  // A body part stands for its soldier, once.
  if (FPSPlayer::Instance && KillAllEnemiesOnlyOnce && hitTransform) {
    // Stats and AI are looked up on hitTransform itself, so a hit limb has to be swapped for its
    // owner first. The flag drops at the first body part found, even one without a ParentObj.
    if (auto* part = hitTransform->GetComponent<HitAtBodyPart>()) {
      if (part->ParentObj) hitTransform = part->ParentObj->transform();
      KillAllEnemiesOnlyOnce = false;
    }
  }

  const engine::Vector3 position = transform()->position();
  if (glm::distance(position, hitPoint) <= kArrivalDistance && !isEnemyShot && HitOnce) {
    CharacterStats* stats = hitTransform ? hitTransform->GetComponent<CharacterStats>() : nullptr;
    // A soldier whose stats have DogAttacking set, one already at zero health, or any hit without
    // a player falls to the prop branch.
    if (FPSPlayer::Instance && stats && !stats->DogAttacking && stats->health > 0) {
      SoldierSteps(*stats);
      DeathSteps(*stats);
      HitOnce = false;
    } else {
      PropSteps(true);
      if (BulletTimeController::Instance) BulletTimeController::Instance->DestroySlowMoo();
    }
  }

  forward = transform()->forward();
  toOther = hitPoint - position;
  // Catches a bullet whose step is longer than the arrival distance. Facing +z at z = 10.6 with
  // the point at z = 10, toOther is -0.6 along z and the dot product is negative, so the point
  // lies behind. A product of exactly 0 still counts as not passed.
  if (glm::dot(forward, toOther) >= 0 || !HitOnce) return;

  if (BulletTimeController* bulletTime = BulletTimeController::Instance.get()) {
    // SniperMode wins when both preferences are 1.
    if (engine::PlayerPrefs::GetInt("SniperMode") == 1) {
      bulletTime->SniperChangeCamera();
    } else if (engine::PlayerPrefs::GetInt("SoldierMode") == 1) {
      if (bulletTime->IfChangeCamera) {
        bulletTime->ChangeCamera();
      } else {
        bulletTime->Sequence2ChangeCamera();
      }
    }
  }
  // Unlike the arrival test, this one asks for an EnemyAI as well as stats, and it ignores
  // DogAttacking.
  EnemyAI* ai = hitTransform ? hitTransform->GetComponent<EnemyAI>() : nullptr;
  CharacterStats* stats = ai ? ai->GetComponent<CharacterStats>() : nullptr;
  if (stats && stats->health > 0) {
    HitOnce = false;
    stats->SlowMooKill = true;
    SoldierSteps(*stats);
    DeathSteps(*stats);
  } else {
    PropSteps(false);
    if (BulletTimeController::Instance) BulletTimeController::Instance->DestroySlowMoo();
  }
}

// Sets the soldier's AI, animation and navigation running again, then marks it dead and alarms its
// allies. It runs before DeathSteps, which may destroy the soldier.
void BulletSlowMoo::SoldierSteps(CharacterStats& stats) {
  engine::GameObject* soldier = stats.gameObject();
  EnemyAI* ai = soldier->GetComponent<EnemyAI>();
  if (ai) ai->RunUpdate = true;
  if (auto* animator = soldier->GetComponent<engine::Animator>()) animator->speed = 1;
  if (auto* agent = soldier->GetComponent<engine::NavMeshAgent>()) {
    // The stop flag is touched only while the agent stands on the nav mesh; enabling the agent
    // happens either way.
    if (agent->isOnNavMesh()) agent->SetIsStopped(false);
    agent->SetEnabled(true);
  }
  BloodInstantiate();
  if (FPSPlayer::Instance) {
    if (auto* body = FPSPlayer::Instance->GetComponent<engine::Rigidbody>()) body->isKinematic = false;
  }
  // From here on the health tests in CheckDistanceToEnemy reject this soldier.
  stats.health = 0;
  stats.alert = true;
  stats.alertLevel = 100;
  CharacterStats* player = PlayerStats();
  if (auto* allies = soldier->GetComponent<AlliesBehavior>(); allies && player) {
    allies->AlertEveryoneInsideRangeTowardsPlayer(kAllyAlertRange, player);
  }
  if (ai) {
    ai->target = player;
    ai->AI_State_Chase();
  }
}

// Does the bookkeeping while the soldier still exists, since KillCharacter may destroy it. Feed,
// objective, wave counter, kill count and scheduler therefore come first, and stats is not used
// after that call.
void BulletSlowMoo::DeathSteps(CharacterStats& stats) {
  engine::Ref<engine::GameObject> soldier = stats.gameObject();
  stats.SlowMooKill = true;
  if (auto* animator = soldier->GetComponent<engine::Animator>()) animator->SetEnabled(true);
  RemoveFromDogSigth(soldier.get());
  ReportObjectiveKill(&stats);
  // Both ways of reaching the hit count alike: the wave counter goes down and a boss level's
  // kill-all objective waits for the boss.
  auto* mission = KillAllEnemies_EnemiesInstantiatingMission::Instance.get();
  if (mission && mission->EnemiesCounter && mission->gameObject()->activeInHierarchy()) {
    if (auto* marker = soldier->GetComponentInChildren<engine::hud::HudMarker>()) marker->SetEnabled(false);
    // With 5 enemies left the counter becomes 4 and the label shows "4". The number drops even if
    // the label has no Text child.
    mission->HowManyEnemies -= 1;
    engine::Transform* counter = mission->EnemiesCounter->transform();
    if (counter->childCount() > 0) {
      if (auto* text = counter->GetChild(0)->gameObject()->GetComponent<engine::Text>()) {
        text->text = std::to_string(mission->HowManyEnemies);
      }
    }
  }
  KillOptions count;
  count.bossRule = true;
  CountEnemyKill(&stats, count);
  EnemyAI* ai = soldier->GetComponent<EnemyAI>();
  if (ai && ai->WeaponPickup) ai->WeaponPickup->SetActive(true);
  RemoveFromScheduler(&stats);
  stats.KillCharacter();
  // The soldier is checked first because ai was fetched before the kill and is valid only while
  // its object lives.
  if (!engine::Alive(soldier.get()) || !ai) return;
  // An object named exactly "Boss" keeps its head capsule.
  if (soldier->GetName() != "Boss" && ai->Head) {
    if (auto* capsule = ai->Head->GetComponent<engine::CapsuleCollider>()) engine::Destroy(capsule);
  }
  for (const auto& obj : ai->AfterDeadCollider) {
    if (!obj) continue;
    if (auto* capsule = obj->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(true);
  }
}

// Handles targets that are not living soldiers. Without a ModelDestroy the hit is just closed,
// after setting fire to an oil drum if there is one; a null target is allowed.
void BulletSlowMoo::PropSteps(bool arrival) {
  engine::GameObject* target = hitTransform ? hitTransform->gameObject() : nullptr;
  ModelDestroy* model = target ? target->GetComponent<ModelDestroy>() : nullptr;
  if (!model) {
    HitOnce = false;
    if (OilDrum* drum = target ? target->GetComponent<OilDrum>() : nullptr) drum->OilDrumOnFire();
    return;
  }
  HitOnce = false;
  if (CameraCount* cameras = CameraCount::Instance.get()) {
    cameras->Counter -= 1;
    if (cameras->EnemyLeft) cameras->EnemyLeft->text = std::to_string(cameras->Counter);
    // Taking the counter from 1 to 0 triggers the level check. This happens before the model is
    // destroyed.
    if (cameras->Counter < 1) cameras->LevelCompleteOrNot();
  }
  auto alert = [target] {
    CharacterStats* player = PlayerStats();
    if (auto* allies = target->GetComponent<AlliesBehavior>(); allies && player) {
      allies->AlertEveryoneInsideRangeTowardsPlayer(kAllyAlertRange, player);
    }
  };
  // The lambda holds a raw pointer, so this reference is what tells whether the target outlived
  // DestroyModel.
  engine::Ref<engine::GameObject> keep = target;
  // On arrival the model goes first and allies are alerted only if the object survives. After a
  // passed point the alert comes first, so it is raised even when the object is then destroyed.
  if (arrival) {
    model->DestroyModel();
    if (engine::Alive(keep.get())) alert();
  } else {
    alert();
    if (engine::Alive(model)) model->DestroyModel();
  }
}

void BulletSlowMoo::BloodInstantiate() {
  // A stored preference of 0 turns the blood effect off.
  if (engine::PlayerPrefs::GetInt("Blood") == 0) return;
  if (engine::GameObject* blood = RaycastFromBullet::BloodParticle.get()) blood->SetActive(true);
}

// With a Gun instance present neither the feed nor the dog is touched. Otherwise the dog removal
// runs even when there is no XP_Handling.
void ReportSlowMotionKill(engine::GameObject* obj) {
  if (Gun::Instance) return;  // sniper levels keep no kill feed and have no dog
  if (XP_Handling* feed = XP_Handling::Instance.get()) {
    feed->ReportLine(engine::Color{0, 0, 0, 1}, "kill2", false);
    feed->CountKillInWindow();
  }
  game::RemoveFromDogSigth(obj, DogRemoval::Always);
}

// One-argument member that can be registered by name below; the game:: function of the same name
// takes a removal mode too.
void BulletSlowMoo::RemoveFromDogSigth(engine::GameObject* obj) { ReportSlowMotionKill(obj); }

// The names are plain strings, so renaming a member in code does not change the name it is
// registered under.
KESTREL_COMPONENT(BulletSlowMoo, Behaviour) {
  t.Field("visualTransform", &BulletSlowMoo::visualTransform);
  t.Field("Blood", &BulletSlowMoo::Blood);
  t.Field("hitTransform", &BulletSlowMoo::hitTransform);
  t.Field("isEnemyShot", &BulletSlowMoo::isEnemyShot);
  t.Field("shootingForce", &BulletSlowMoo::shootingForce);
  t.Field("direction", &BulletSlowMoo::direction);
  t.Field("hitPoint", &BulletSlowMoo::hitPoint);
  t.Field("rotationSpeed", &BulletSlowMoo::rotationSpeed);
  t.Field("PistolBullet", &BulletSlowMoo::PistolBullet);
  t.Field("TwinPistolBullet", &BulletSlowMoo::TwinPistolBullet);
  t.Field("RilfeBullet", &BulletSlowMoo::RilfeBullet);
  t.Field("SubMachineGunBullet", &BulletSlowMoo::SubMachineGunBullet);
  t.Field("MachineGunBullet", &BulletSlowMoo::MachineGunBullet);
  t.Field("FireMuzzleEffect", &BulletSlowMoo::FireMuzzleEffect);
  t.Field("toOther", &BulletSlowMoo::toOther);
  t.Field("forward", &BulletSlowMoo::forward);
  t.Field("HitOnce", &BulletSlowMoo::HitOnce);
  t.Field("KillAllEnemiesOnlyOnce", &BulletSlowMoo::KillAllEnemiesOnlyOnce);
  t.Method("RemoveFromDogSigth", &BulletSlowMoo::RemoveFromDogSigth);
}

}  // namespace game
