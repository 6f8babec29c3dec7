/*
 * Fires the player's mounted gun while the HUD button is held and the heat gauge is above 0.
 * Update paces the shots, Fire plays the effects of one and casts its ray, and Shoot sorts what
 * the ray met into soldier, scientist, head, gunner or alert layer. Each hit also alerts the
 * surroundings of the gun. FireMachineGun supplies the button state and CoolDownImageMachineGun
 * the gauge, so a gauge has to exist before the button is used.
 */
#include "game/vehicles/gun/TurretFiring.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/packages/hud_markers/HudMarkers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/ai/AlertAround.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/KillContract.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/EnemyCount.h"
#include "game/missions/EnemyCount1.h"
#include "game/missions/ModelDestroy.h"
#include "game/missions/PointCollision.h"
#include "game/missions/PointsCollection.h"
#include "game/vehicles/Aircraft.h"
#include "game/vehicles/RagdollEnable.h"
#include "game/vehicles/Turret.h"
#include "game/vehicles/gun/CoolDownImageMachineGun.h"
#include "game/vehicles/gun/FireMachineGun.h"
#include "game/vehicles/gun/TurretRotation.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kSoldierDamage = 50;
constexpr int kCountedGunnerLayer = 28;
constexpr int kGunnerLayer = 29;
constexpr int kAlertLayer = 24;

// The levels whose gun positions stand close to the enemy alert fewer soldiers.
float GunAlertRadius() {
  switch (engine::PlayerPrefs::GetInt("LevelSelected")) {
    case 1: case 2: case 5: case 6: case 9: case 10: case 13: case 14: case 16:
      return 20;
    default:
      return 28;
  }
}

void PlayState(engine::GameObject* obj, const char* state) {
  if (!obj) return;
  if (auto* animator = obj->GetComponent<engine::Animator>()) animator->Play(state);
}

void HideHudMarker(GameObject& soldier) {
  if (auto* marker = soldier.GetComponentInChildren<engine::hud::HudMarker>()) marker->SetEnabled(false);
}

void ReportToObjective(GameObject& obj) {
  if (auto* point = obj.GetComponentInChildren<PointCollision>()) point->BulletHitObjective();
}

}  // namespace

engine::Ref<TurretFiring> TurretFiring::Instance;

KESTREL_STATICS(TurretFiring) { TurretFiring::Instance = nullptr; }

// Instance is taken here as well as in Start, so a gun that is switched on again becomes the
// current one.
void TurretFiring::OnEnable() { Instance = this; }

// Casings are pooled: an inactive one counts as free, so all of them have to be off before the
// first shot.
void TurretFiring::Start() {
  for (int i = 0; i < kCasings; ++i) {
    if (GameObject* casing = BulletCasing.at(static_cast<std::size_t>(i)).get()) casing->SetActive(false);
  }
  Instance = this;
  originalCounter = cooldownCounter;
}

void TurretFiring::Update() {
  const float dt = engine::Time::deltaTime;
  // An empty gauge turns the gun away for one frame only. The code below then refills it a little,
  // so with the button still held shots resume as soon as the timer allows.
  if (FireMachineGun::Fire && (*CoolDownImageMachineGun::Instance->cooldownimage).fillAmount() > 0) {
    if (timer <= 0) {
      if (engine::AudioSource* sound = GunSound.get()) sound->Play();
      PlayState(RecoilAnimationObj.get(), "RecoilAnimation");
      CoolDownImageMachineGun::Instance->UnFillImage();
      Fire();
      timer = fireRate;
    } else {
      // Counting down and firing never share a frame. With fireRate 0.25 and frames of 0.125
      // seconds, a shot is followed by two frames of counting to 0 and the next comes on the
      // third, 0.375 seconds later.
      timer -= dt;
    }
    return;
  }
  // Cuts off a recoil still playing once the gun stops.
  PlayState(RecoilAnimationObj.get(), "Empty");
  if (CoolDownImageMachineGun* gauge = CoolDownImageMachineGun::Instance.get()) gauge->FillImage();
  // The wait runs on after release, so tapping the button cannot beat fireRate.
  if (timer > 0) {
    timer -= dt;
  } else {
    timer = 0;
  }
}

// Tests neither gauge nor timer; Update does both before the call, and a call from elsewhere
// shoots at once.
void TurretFiring::Fire() {
  EjectCasing();
  for (const auto& system : muzzle) {
    if (engine::ParticleSystem* p = system.get()) p->Play();
  }
  RaycastShoot();
  OnlyOnceEmptyGunClip = true;
}

// Takes the first free casing, places it at the spawn point and throws it sideways off the
// barrels. Without a mount, barrels or a rigid body it still appears but gets no push.
void TurretFiring::EjectCasing() {
  GameObject* casing = nullptr;
  for (int i = 0; i < kCasings && !casing; ++i) {
    GameObject& candidate = *BulletCasing.at(static_cast<std::size_t>(i));
    if (!candidate.activeInHierarchy()) casing = &candidate;
  }
  // All ten still in the air: this shot ejects none.
  if (!casing) return;
  casing->SetActive(true);
  if (engine::Transform* spawn = caseSpawn.get()) {
    casing->transform()->SetPositionAndRotation(spawn->position(), spawn->rotation());
  }
  static constexpr float kImpulse[] = {3.5f, 3.0f, 2.5f};
  static constexpr float kSpin[] = {6, 8, 10};
  // One draw picks both values, so the hardest push, 3.5, goes with the slowest spin, 6, and the
  // weakest, 2.5, with the fastest, 10.
  const int variant = engine::Random::Range(0, 3);
  auto* mount = GetComponent<Turrets::TurretRotation>();
  engine::Transform* barrels = mount ? mount->turretBarrels.get() : nullptr;
  auto* body = casing->GetComponent<engine::Rigidbody>();
  if (!barrels || !body) return;
  body->AddForce(engine::Normalized(barrels->right()) * kImpulse[variant], engine::ForceMode::Impulse);
  body->AddRelativeTorque(engine::Vec3::up * kSpin[variant], engine::ForceMode::Impulse);
}

// The ray starts at the camera and not at the muzzle, so shots land where the player looks. A ray
// that meets nothing ends the shot here, without alert or impact effect.
void TurretFiring::RaycastShoot() {
  engine::Transform& cam = *(*CameraObj).transform();
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(cam.position(), engine::Normalized(cam.forward()), hit, engine::Physics::Infinity,
                               layerMask)) {
    Shoot(hit);
  }
}

// The aircraft and tanker steps come on top of the sorting below them, in which the first matching
// case wins and the rest are skipped.
void TurretFiring::Shoot(const engine::RaycastHit& hit) {
  engine::Collider& collider = *hit.collider;
  GameObject& obj = *collider.gameObject();
  const Vector3 point = hit.point + Temp;

  if (auto* plane = obj.GetComponent<Aircraft>()) plane->Rotate = true;

  auto* model = obj.GetComponent<ModelDestroy>();
  if (model && model->Tanker) {
    model->DestroyModel();
    // Read once before MainFunctionality runs, so the object switched on and the one stored as the
    // current objective are the same.
    if (GameObject* next = PointCollision::NextObj.get()) {
      if (PointCollision* chain = PointCollision::Instance.get()) chain->MainFunctionality(&obj);
      next->SetActive(true);
      PointsCollection::Object = next;
    }
  }

  auto* stats = obj.GetComponent<CharacterStats>();
  engine::Transform* root = obj.transform()->root();
  // A head is a bone below the soldier, so its health is looked up at the root of the hierarchy.
  auto* rootStats = root->GetComponent<CharacterStats>();
  // Living stats on the object itself win over its name and layer. A soldier held by the dog or
  // already dead falls through to the later cases.
  if (stats && !stats->DogAttacking && stats->health > 0) {
    SoldierHit(obj);
  } else if (obj.GetName() == "Scientist") {
    ScientistHit(obj);
  } else if (obj.GetName() == "mixamorig:Head" && rootStats && !rootStats->DogAttacking && rootStats->health > 0) {
    HeadHit(*root->gameObject());
  } else if (obj.layer == kCountedGunnerLayer) {
    GunnerHit(obj, true);
  } else if (obj.layer == kGunnerLayer) {
    GunnerHit(obj, false);
  } else if (obj.layer == kAlertLayer) {
    AlertSweep(point, 10);
  }

  // Runs for whatever was hit, scenery included. A hit on the alert layer therefore makes two
  // sweeps, one of radius 10 around the impact and this one around the gun.
  AlertSweep(transform()->position(), GunAlertRadius());

  if (WeaponEffects* effects = WeaponEffects::Instance.get()) {
    effects->ImpactEffects(&collider, point, false, false, hit.normal);
  }
}

// Needs stats on the object, which Shoot has checked.
void TurretFiring::SoldierHit(GameObject& obj) {
  CharacterStats& stats = *engine::Ref<CharacterStats>(obj.GetComponent<CharacterStats>());
  // A soldier with 100 health is left with 50 by the first hit and killed by the second.
  stats.health -= kSoldierDamage;
  if (stats.health <= 0) {
    stats.DestroyTime = 5;
    HideHudMarker(obj);
    KillOptions options;
    options.enableAnimator = true;
    options.removeFromDog = false;  // the gun's kills stay on the dog's list
    KillSoldier(&stats, options);
  }
  stats.alert = true;
  stats.alertLevel = 100;
  if (auto* ai = obj.GetComponent<EnemyAI>()) {
    // The chase is aimed at the gun's own stats, so the soldier goes for the gunner wherever the
    // bullet struck.
    ai->target = GetComponent<CharacterStats>();
    ai->AI_State_Chase();
  }
}

// With its capsule gone, later shots cannot strike that collider and report the objective again.
void TurretFiring::ScientistHit(GameObject& obj) {
  if (auto* capsule = obj.GetComponent<engine::CapsuleCollider>()) engine::Destroy(capsule);
  ReportToObjective(obj);
  if (auto* animator = obj.GetComponentInChildren<engine::Animator>()) animator->Play("death_from_the_front");
}

// Gets the root object, not the head bone. Damage plays no part: any health left goes to 0 in one
// hit. Shoot asks for health above 0 first, so a soldier is not counted twice through this path.
void TurretFiring::HeadHit(GameObject& soldier) {
  CharacterStats& stats = *engine::Ref<CharacterStats>(soldier.GetComponent<CharacterStats>());
  // Only a soldier drops dead from a head hit; the soldier's own tick runs the death.
  if (!soldier.GetComponent<EnemyAI>()) return;
  stats.DestroyTime = 5;
  ReportObjectiveKill(&stats);
  stats.health = 0;
  if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance.get()) sounds->HeadShootEffect();
  HideHudMarker(soldier);
  CountEnemyKill(&stats, KillOptions{});
}

// Silences the emplacement, drops the gunner as a ragdoll and, for the counted layer, takes one
// off the level's enemy count. The Turret is looked for two levels above the gunner, and that
// chain is read before the ragdoll is enabled.
void TurretFiring::GunnerHit(GameObject& obj, bool counted) {
  // A gunner already thrown off its emplacement has no grandparent left to silence.
  engine::Transform* parent = obj.transform()->parent();
  engine::Transform* grandparent = parent ? parent->parent() : nullptr;
  if (grandparent) {
    if (auto* turret = grandparent->GetComponent<Turret>()) engine::Destroy(turret);
  }
  if (auto* ragdoll = obj.GetComponent<RagdollEnable>()) ragdoll->EnableRagdoll();
  if (counted) {
    EnemyCount1* counter = EnemyCount1::Instance.get();
    auto* stats = obj.GetComponent<CharacterStats>();
    // The body lies about for 14 seconds and can be hit again; EnemyNotDied lets it count only
    // once.
    if (counter && stats && stats->EnemyNotDied && counter->KillAllEnemies) {
      stats->EnemyNotDied = false;
      counter->CountDown();
    }
  }
  engine::Destroy(&obj, 14);
}

// Whatever the centre, the gun's own stats and transform are passed along, so a sweep around an
// impact still names the gun as its source.
void TurretFiring::AlertSweep(const Vector3& centre, float radius) {
  AlertAround(centre, radius, GetComponent<CharacterStats>(), transform());
}

void TurretFiring::RemoveFromDogSigth(engine::GameObject*) {}

KESTREL_COMPONENT(TurretFiring, Behaviour) {
  t.Field("muzzle", &TurretFiring::muzzle);
  t.Field("layerMask", &TurretFiring::layerMask);
  t.Field("fireRate", &TurretFiring::fireRate);
  t.Field("timer", &TurretFiring::timer);
  t.Field("GunSound", &TurretFiring::GunSound);
  t.Field("RecoilAnimationObj", &TurretFiring::RecoilAnimationObj);
  t.Field("caseSpawn", &TurretFiring::caseSpawn);
  t.Field("BulletCasing", &TurretFiring::BulletCasing);
  t.Field("CameraObj", &TurretFiring::CameraObj);
  t.Field("Temp", &TurretFiring::Temp);
  t.Field("OnlyOnceEmptyGunClip", &TurretFiring::OnlyOnceEmptyGunClip);
  t.Field("bulletSpawnPoint", &TurretFiring::bulletSpawnPoint);
  t.Field("targetLookPos", &TurretFiring::targetLookPos);
  t.Field("cooldownCounter", &TurretFiring::cooldownCounter);
  t.Field("originalCounter", &TurretFiring::originalCounter);
  t.Field("coolingdown", &TurretFiring::coolingdown);
  t.Field("casingBlueprint", &TurretFiring::casingBlueprint);
  t.Field("shellUp", &TurretFiring::shellUp);
  t.Field("shellSide", &TurretFiring::shellSide);
  t.Field("shellForward", &TurretFiring::shellForward);
  t.Field("shellRotateUp", &TurretFiring::shellRotateUp);
  t.Field("shellRotateSide", &TurretFiring::shellRotateSide);
  t.Method("Fire", &TurretFiring::Fire);
  t.Method("RaycastShoot", &TurretFiring::RaycastShoot);
  t.Method("RemoveFromDogSigth", &TurretFiring::RemoveFromDogSigth);
}

}  // namespace game
