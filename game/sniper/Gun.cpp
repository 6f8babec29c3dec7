/*
 * Runs the rifle as a state machine over gunState. Shoot casts one ray from bulletSpawnTransform,
 * keeps the result in hit, and sends the shot either to OrdinaryShot, which settles it at once, or
 * to ProjectileStart, which freezes the player and ends in a slow-motion bullet. UpdateGun then
 * carries the states through cooldown, bolt and reload, and finishes with the look settings. The
 * launch may come later than the shot, after the GunInterior interlude, so hit has to survive
 * between the two. Delayed steps are started by method name, which ties those strings to the
 * registration at the end.
 */
#include "game/sniper/Gun.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/core/OptimzeCodeForPlayer2.h"
#include "game/core/OrnObjectPool.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/ModelDestroy.h"
#include "game/missions/TempGameManager.h"
#include "game/player/FPSPlayer.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/FPSController.h"
#include "game/sniper/SurvalanceCamera.h"
#include "game/sniper/Tutorialhandling_Sniper.h"
#include "game/story/PlayerCharacterSpeak.h"
#include "game/vehicles/Turret.h"
#include "game/weapons/OilDrum.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

using engine::Time;
using engine::Vector3;

engine::Ref<Gun> Gun::Instance;

KESTREL_STATICS(Gun) {
  Gun::Instance = nullptr;
}

namespace {
constexpr float kMinProjectileDistance = 10;
// Serves twice in OrdinaryShot: as the radius of the search around the hit object and as the range
// handed to the soldiers found there.
constexpr float kAlertRange = 10;
}  // namespace

void Gun::Awake() {
  Instance = this;
  rotationTemp = transform()->localRotation();
  positionTemp = transform()->localPosition();
  // The rest pose has to be stored before this drop. UpdateFixedGun eases the rifle from one unit
  // below back up to positionTemp; with the order swapped, the lowered place would become the rest
  // pose.
  transform()->SetLocalPosition(positionTemp - Vector3{0, 1, 0});
  audiosource = GetComponent<engine::AudioSource>();
  FPSmotor = transform()->root()->GetComponentInChildren<FPSController>();
  Zooming = false;
  if (NormalCamera) fovTemp = NormalCamera->fieldOfView;
  // The chamber holds one round at most. A stored 5 becomes 1, while a stored 0 stays 0 and makes
  // UpdateGun work the bolt first.
  AmmoIn = std::min(AmmoIn, 1);
}

void Gun::Start() {
  ActionSlowMotion = false;
  if (Model_ActionCam) Model_ActionCam->SetActive(false);
  if (!AnimationObject) AnimationObject = GetComponent<engine::Animation>();
  // Overrides whatever value the field was loaded with, so trails are on from the first frame.
  BulletTrailEnable = true;
}

void Gun::Update() {
  if (ActionSlowMotion) {
    // A scale above 1 is first brought to 1 and slowed on the next frame; otherwise it is set to
    // 0.015 + 0.07 = 0.085. The physics step shrinks with it, to 0.085 * 0.02 = 0.0017, so motion
    // stays smooth in slow motion.
    if (Time::timeScale > 1) {
      Time::timeScale = 1;
    } else {
      Time::timeScale = 0.015f;
      Time::timeScale += 0.07f;
    }
    Time::fixedDeltaTime = Time::timeScale * 0.02f;
  }
  UpdateGun();
}

void Gun::FixedUpdate() { UpdateFixedGun(); }

// While the tutorial runs: the fire step is open exactly while the crosshair rests on its target.
void Gun::LateUpdate() {
  Tutorialhandling_Sniper* tut = Tutorialhandling_Sniper::Instance.get();
  if (!tut) return;
  engine::RaycastHit aim;
  // A ray that meets nothing returns before the flags are touched, so the fire step keeps the
  // state given by the last frame that did hit something.
  if (!engine::Physics::Raycast(bulletSpawnTransform->position(), bulletSpawnTransform->forward(), aim) || !aim.collider)
    return;
  engine::GameObject* target = aim.collider->gameObject();
  // The component and the name are both tested on the collider's own object; a hit on a body part
  // without its own EnemyAI takes the other branch.
  if (target->GetComponent<EnemyAI>() && target->GetName() == "Boss") {
    tut->SniperFireButton = true;
    tut->AllHands.at(2)->SetActive(true);
  } else {
    tut->SniperFireButton = false;
    tut->TutorialObjs.at(1)->transform()->GetChild(2)->gameObject()->SetActive(true);
    tut->AllHands.at(2)->SetActive(false);
  }
}

void Gun::ActiveSlowMotion() {
  // This 0.9 lasts until the next Update, which finds a scale not above 1 and lowers it to 0.085.
  Time::timeScale = 0.9f;
  ActionSlowMotion = true;
}

// ---- the shot ----

void Gun::Shoot() {
  // The comparison is strict, so FireRate must have fully passed since timefire. Only OrdinaryShot
  // sets timefire and spends the round; a slow-motion shot leaves ammunition, timers and gunState
  // as they were.
  if (!Active || !(Time::time > timefire + FireRate) || gunState != 0) return;
  if (AmmoIn > 0) {
    if (texOBJ) texOBJ->text = "AmmoIn : " + std::to_string(AmmoIn);
    const char* pending = nullptr;
    if (Zooming) {
      if (ZoomBulletTrailObject && SpawnPosition_ZoomBulletTrailObject) {
        engine::Transform* trail = ZoomBulletTrailObject->transform();
        trail->SetParent(SpawnPosition_ZoomBulletTrailObject->transform(), false);
        trail->SetLocalPosition({0, 0, 0});
        trail->SetLocalRotation(engine::Quaternion{1, 0, 0, 0});
      }
      // The trail starts as a child of the spawn point and is detached 0.2 s later, after which it
      // no longer follows the rifle.
      Invoke("NullParent_TrailObj", 0.2f);
      if (BulletTrailEnable && ZoomBulletTrailObject) {
        // Switching off first gives a trail that is still active from the last shot a fresh
        // activation; switching on alone would change nothing for it.
        ZoomBulletTrailObject->SetActive(false);
        ZoomBulletTrailObject->SetActive(true);
      }
      pending = "DeactiveZoomBulletTrailObj";
    } else {
      if (BulletTrailEnable && BulletTrailObject) {
        BulletTrailObject->SetActive(false);
        BulletTrailObject->SetActive(true);
      }
      pending = "DeactiveBulletTrailObj";
    }
    // Drops the hide timer of the previous shot. With shots at 0 s and 3 s, the old timer would
    // hide the new trail at 4 s; after the cancel it stays until 7 s.
    CancelInvoke(pending);
    Invoke(pending, 4);

    // The kick is assigned, not added, so quick shots do not pile up recoil.
    if (FPSmotor) FPSmotor->stunY = KickPower;
    if (audiosource && SoundGunFire) audiosource->PlayOneShot(SoundGunFire);
    if (texOBJ) texOBJ->text = "Above Bullet Num : " + std::to_string(BulletNum);

    // Cleared so that nothing from the previous shot can pass for this one. SlowMooStart later
    // reads the collider and point from this field, possibly well after Shoot has returned.
    hit = engine::RaycastHit{};
    const Vector3 origin = bulletSpawnTransform->position();
    const bool hitSomething = engine::Physics::Raycast(origin, bulletSpawnTransform->forward(), hit);

    FireProjectile = false;
    if (hitSomething && hit.collider) {
      bool soldierOwn = false, bodyPart = false;
      if (Qualifies(hit.collider.get(), soldierOwn, bodyPart)) {
        // Runs before the distance test, so the tutorial moves on even when the boss is too near
        // for a slow-motion bullet.
        if ((soldierOwn || bodyPart) && Tutorialhandling_Sniper::Instance && hit.collider->GetName() == "Boss")
          TutorialShotHook(soldierOwn);
        FireProjectile = glm::distance(hit.point, origin) >= kMinProjectileDistance;
      }
    }
    if (FireProjectile)
      ProjectileStart();
    else
      OrdinaryShot();
  }
  // Overrides the cooldown state that OrdinaryShot may just have set: with an empty clip the next
  // UpdateGun goes straight to the reload. It also applies when the chamber was empty and nothing
  // was fired.
  if (Clip < 1) gunState = 3;
}

// The first matching kind decides for soldiers and body parts, because those branches return. A
// soldier's own collider needs health of at least 100, whereas a body part depends on the
// controller's timer and slow-motion count. A drum marked NoSlowMoo falls through to the
// ModelDestroy test, which passes only while zoomed. The two flags are set even when the answer is
// false.
bool Gun::Qualifies(engine::Collider* col, bool& soldierOwn, bool& bodyPart) const {
  if (auto* soldier = col->GetComponent<EnemyAI>()) {
    soldierOwn = true;
    auto* stats = soldier->GetComponent<CharacterStats>();
    return soldier->SlowMoo && stats && stats->health >= 100;
  }
  if (auto* part = col->GetComponent<HitAtBodyPart>()) {
    bodyPart = true;
    EnemyAI* soldier = part->ParentObj ? part->ParentObj->GetComponent<EnemyAI>() : nullptr;
    BulletTimeController* btc = bulletTimeController.get();
    return soldier && soldier->SlowMoo && btc && btc->Timer <= 0 &&
           btc->HowManySlowMooIsActivated <= btc->HowManySlowMooCanBeActiveInLevel;
  }
  if (auto* drum = col->GetComponent<OilDrum>(); drum && !drum->NoSlowMoo) return true;
  if (auto* model = col->GetComponent<ModelDestroy>(); model && model->ActiveActionCam && Zooming) return true;
  return false;
}

// Expects a live tutorial instance, which Shoot has checked. The at() calls throw if the
// tutorial's lists are shorter than the indices used here.
void Gun::TutorialShotHook(bool soldierOwn) {
  Tutorialhandling_Sniper* tut = Tutorialhandling_Sniper::Instance.get();
  if (auto& o = tut->TutorialObjs.at(4)) o->SetActive(true);
  if (auto& o = tut->AllHands.at(2)) o->SetActive(false);
  tut->ActiveAllButtons();
  if (auto& o = tut->AllButtons.at(0)) o->SetActive(true);
  if (soldierOwn) {
    engine::Transform* third = ZOOMSlider ? ZOOMSlider->transform()->GetChild(2) : nullptr;
    auto* slider = third ? third->GetComponent<engine::Slider>() : nullptr;
    if (slider && third->gameObject()->activeSelf()) slider->SetValue(3.2f);
    // The zoom index is the rounded slider value, so 3.2 selects entry 3 of ZoomFOVLists.
    if (slider) IndexZoom = static_cast<int>(engine::Mathf::Round(slider->value()));
    Zooming = false;
    if (ZOOMSlider) ZOOMSlider->SetActive(false);
    DisableObj();
  } else {
    Zoom();
  }
}

void Gun::OrdinaryShot() {
  const Vector3 origin = bulletSpawnTransform->position();
  const Vector3 dir = bulletSpawnTransform->forward();
  // All passes use the same origin and direction, so a BulletNum above 1 gives no spread. Alert,
  // impact and muzzle flash repeat per pass, while the ammunition below the loop is charged once.
  for (int i = 0; i < BulletNum; ++i) {
    engine::RaycastHit h;
    if (engine::Physics::Raycast(origin, dir, h) && h.collider && h.transform) {
      // Alert whoever stands near the hit object.
      CharacterStats* player = FPSPlayer::Instance ? FPSPlayer::Instance->GetComponent<CharacterStats>() : nullptr;
      for (const auto& near : engine::Physics::OverlapSphere(h.transform->position(), kAlertRange)) {
        if (!near) continue;
        // Soldiers are sought on the collider's direct parent, turrets on the collider's own
        // object. A soldier with three colliders under one parent inside the sphere is therefore
        // alerted three times.
        if (engine::Transform* parent = near->transform()->parent()) {
          auto* ai = parent->GetComponent<EnemyAI>();
          auto* stats = parent->GetComponent<CharacterStats>();
          auto* allies = parent->GetComponent<AlliesBehavior>();
          if (ai && stats && stats->health > 0 && allies && !ai->PlayerSoldier)
            allies->AlertEveryoneInsideRangeTowardsPlayer(kAlertRange, player);
        }
        if (auto* turret = near->GetComponent<Turret>(); turret && FPSPlayer::Instance) {
          turret->target = FPSPlayer::Instance->transform();
          turret->AlertForSniper = true;
        }
      }
      if (WeaponEffects::Instance && h.collider)
        WeaponEffects::Instance->ImpactEffects(h.collider.get(), h.point, false, false, h.normal);
      if (h.transform) {
        auto* cam = h.transform->GetComponent<SurvalanceCamera>();
        if (cam && cam->ActiveActionCam) {
          Time::timeScale = 0.9f;
          ActionSlowMotion = true;
        } else if (auto* model = h.transform->GetComponent<ModelDestroy>()) {
          model->DestroyModel();
        }
      }
    }
    if (MuzzleFX && MuzzlePoint) {
      engine::GameObject* flash =
          engine::Instantiate(MuzzleFX.get(), MuzzlePoint->position(), MuzzlePoint->rotation(), MuzzlePoint.get());
      engine::Destroy(flash, 3);
    }
  }
  boltout = false;
  ShootAnimation();
  // One moment starts two waits: timefire holds back Shoot for FireRate, cooldowntime holds states
  // 1 and 2 for CooldownTime. With the defaults the 0.8 s cooldown outlasts the 0.2 s fire rate.
  timefire = cooldowntime = Time::time;
  // A semi-automatic rifle feeds itself here and stays ready: Clip 5 becomes 4 and AmmoIn is 1
  // again. Otherwise AmmoIn drops to 0 and UpdateGun feeds the next round through the bolt once
  // the cooldown ends.
  if (SemiAuto) {
    EjectShell();
    if (Clip < 1) {
      gunState = 3;
    } else {
      AmmoIn = 1;
      --Clip;
    }
  } else {
    gunState = 1;
    --AmmoIn;
  }
}

void Gun::EjectShell() {
  if (!Shell || !ShellSpawn) return;
  engine::GameObject* shell = engine::Instantiate(Shell.get(), ShellSpawn->position(), ShellSpawn->rotation());
  if (auto* body = shell->GetComponent<engine::Rigidbody>()) {
    body->AddForce(ShellSpawn->right() * 2.0f);
    body->AddTorque(engine::EulerAngles(engine::Random::rotation()) * 10.0f);
  }
  engine::Destroy(shell, 5);
}

void Gun::ShootAnimation() {
  if (!AnimationObject) return;
  AnimationObject->Stop();
  AnimationObject->Play(ShootPose);
}

// Asks the components in the same order as Qualifies. A drum has no such flag, so a drum without
// ModelDestroy goes straight to the slow-motion bullet.
bool Gun::WantsGunInterior(engine::Collider* col) const {
  if (auto* soldier = col->GetComponent<EnemyAI>()) return soldier->GunInteriorShow;
  if (auto* part = col->GetComponent<HitAtBodyPart>()) {
    EnemyAI* soldier = part->ParentObj ? part->ParentObj->GetComponent<EnemyAI>() : nullptr;
    return soldier && soldier->GunInteriorShow;
  }
  if (auto* model = col->GetComponent<ModelDestroy>()) return model->GunInteriorShow;
  return false;
}

// Steps whose object is absent are skipped. With the interior interlude this runs twice for one
// shot, which is harmless because it just assigns fixed values. Nothing in Gun reverses them.
void Gun::FreezePlayer() {
  TempGameManager* tgm = TempGameManager::Instance.get();
  if (tgm && tgm->Control) {
    if (auto* a = tgm->Control->GetComponent<OptimizeCodeForPlayer>()) a->SetEnabled(false);
    if (auto* b = tgm->Control->GetComponent<OptimzeCodeForPlayer2>()) b->SetEnabled(false);
  }
  if (tgm && tgm->CamObj) {
    if (auto* cam = tgm->CamObj->GetComponent<engine::Camera>()) {
      cam->SetEnabled(false);
      cam->farClipPlane = 0.2f;
    }
  }
  if (FPSPlayer::Instance)
    if (auto* body = FPSPlayer::Instance->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
}

// Needs a collider in hit, which Shoot ensures. When the interior is shown, the method returns
// without a bullet, and the launch waits for GunInterior_After_SlowMooStart.
void Gun::ProjectileStart() {
  if (GunInterior && WantsGunInterior(hit.collider.get())) {
    if (Tutorialhandling_Sniper::Instance && PlayerCharacterSpeak::Instance)
      PlayerCharacterSpeak::Instance->DeactiveThisCharacterSpeak();
    if (bulletTimeController && bulletTimeController->MusicObj) bulletTimeController->MusicObj->SetActive(false);
    engine::Transform* interior = GunInterior->transform();
    // Detached first, then placed at the rifle's pose, and activated last, so it appears already
    // in position.
    interior->SetParent(nullptr, true);
    interior->SetPositionAndRotation(transform()->position(), transform()->rotation());
    FreezePlayer();
    if (TempGameManager::Instance) TempGameManager::Instance->DisableCanvases();
    GunInterior->SetActive(true);
    return;
  }
  SlowMooStart();
}

void Gun::GunInterior_After_SlowMooStart() {
  if (GunInterior) GunInterior->SetActive(false);
  // Set before SlowMooStart so that the controller already has the flag when StartSequence is
  // called.
  if (bulletTimeController) bulletTimeController->GunInterior_SlowMoo = true;
  SlowMooStart();
}

// Needs bulletTimeController set and a bulletBlueprint that carries a BulletSlowMoo. The bullet is
// activated and launched before the controller receives it.
void Gun::SlowMooStart() {
  FreezePlayer();
  engine::GameObject* copy =
      engine::Instantiate(bulletBlueprint.get(), bulletSpawnTransform->position(), bulletSpawnTransform->rotation());
  BulletSlowMoo* bullet = copy->GetComponent<BulletSlowMoo>();
  bullet->ActiveBullet(3);
  engine::Transform* target = nullptr;
  if (engine::Collider* col = hit.collider.get()) {
    auto* part = col->GetComponent<HitAtBodyPart>();
    // For a body part the target is the whole soldier, not the limb; the exact spot still travels
    // along as hit.point. Without a collider the target stays null.
    target = part && part->ParentObj ? part->ParentObj->transform() : col->transform();
  }
  bullet->Launch(shootingForce, target, hit.point);
  bulletTimeController->StartSequence(bullet, hit.point);
  if (TempGameManager::Instance) TempGameManager::Instance->DisableCanvases();
}

bool Gun::CanEnableActionCamOrNot() {
  if (!NormalCamera) return false;
  engine::RaycastHit h;
  // Aims through the middle of the camera's view, not along bulletSpawnTransform as the shots do.
  const engine::Ray ray = NormalCamera->ViewportPointToRay({0.5f, 0.5f, 0});
  if (!engine::Physics::Raycast(ray.origin, ray.direction, h) || !h.collider) return false;
  engine::GameObject* obj = h.collider->gameObject();
  return obj->GetComponent<SurvalanceCamera>() || obj->GetComponent<ModelDestroy>();
}

// ---- trails ----

void Gun::DeactiveBulletTrailObj() {
  if (BulletTrailObject) BulletTrailObject->SetActive(false);
}

void Gun::DeactiveZoomBulletTrailObj() {
  if (ZoomBulletTrailObject) ZoomBulletTrailObject->SetActive(false);
}

void Gun::NullParent_TrailObj() {
  if (ZoomBulletTrailObject) ZoomBulletTrailObject->transform()->SetParent(nullptr, true);
}

void Gun::SpawnBulletTrail(Vector3 hitPoint, Vector3 /*shootPoint*/) {
  // The end point goes through a field because the call by name carries no arguments. Cancelling
  // first means two requests before the spawn draw one line, to the later point.
  EndPoint = hitPoint;
  CancelInvoke("BulletTrailSpawning");
  Invoke("BulletTrailSpawning", 0);
}

void Gun::BulletTrailSpawning() {
  if (!OrnObjectPool::instance || !StartPointTracer) return;
  const Vector3 start = StartPointTracer->transform()->position();
  engine::GameObject* line = OrnObjectPool::instance->SpawnPooledObj(0, start, engine::Quaternion{1, 0, 0, 0});
  if (!line) return;
  if (auto* lr = line->GetComponent<engine::LineRenderer>()) {
    lr->SetPosition(0, start);
    lr->SetPosition(1, EndPoint);
  }
}

// ---- handling ----

void Gun::PlayUnlessSlowMotion(const engine::Ref<engine::AudioClip>& clip) {
  // Mutes bolt and reload sounds in slow motion. The gunshot in Shoot is played directly and is
  // not affected.
  if (!ActionSlowMotion && audiosource && clip) audiosource->PlayOneShot(clip);
}

void Gun::RefillMagazine() {
  if (InfinityAmmo) {
    Clip = ClipSize;
  } else {
    // Clip is set first because the pack is reduced by the new clip: a pack of 90 gives 30 and
    // leaves 60, a pack of 20 gives 20 and leaves 0.
    Clip = std::min(AmmoPack, ClipSize);
    AmmoPack = std::max(AmmoPack - Clip, 0);
  }
}

void Gun::UpdateGun() {
  if (HideGunWhileZooming && FPSmotor && NormalCamera && NormalCamera->enabled()) FPSmotor->HideGun(!Zooming);
  // The rifle is hidden or shown above even while inactive, but without an animation object or
  // while inactive the states stand still and UpdateLook does not run.
  if (!AnimationObject || !Active) return;
  engine::Animation* anim = AnimationObject.get();
  auto crossFade = [&](const std::string& pose) {
    // The clip field is set along with the fade because state 4 compares it with the reload clip
    // to see whether the reload is still the chosen animation.
    anim->clip = anim->GetClip(pose);
    anim->CrossFade(pose, 0.5f, engine::PlayMode::StopAll);
  };
  switch (gunState) {
    case 0:
      if (AmmoIn <= 0) {
        if (Clip <= 0) {
          gunState = 3;
        } else {
          crossFade(BoltPose);
          gunState = 2;
          if (Zooming && FPSmotor) FPSmotor->stunY = 0.2f;
          PlayUnlessSlowMotion(SoundBoltStart);
          --Clip;
        }
      }
      break;
    case 1:
    case 2:
      // The bolt's wait is also counted from the last ordinary shot, since UpdateGun does not
      // restart cooldowntime. Leaving state 2 is what puts the round into the chamber.
      if (Time::time >= cooldowntime + CooldownTime) {
        if (gunState == 2) {
          AmmoIn = 1;
          PlayUnlessSlowMotion(SoundBoltEnd);
        }
        gunState = 0;
      }
      break;
    case 3:
      // With nothing to load, an empty rifle alternates between states 0 and 3 until AmmoPack is
      // filled.
      if (!anim->GetClip(ReloadPose) || (AmmoPack <= 0 && !InfinityAmmo)) {
        gunState = 0;
      } else {
        crossFade(ReloadPose);
        gunState = 4;
        Zooming = false;
        Zoom();
        PlayUnlessSlowMotion(SoundReloadStart);
      }
      break;
    case 4:
      if (!anim->GetClip(ReloadPose)) {
        gunState = 0;
      } else {
        if (anim->clip.get() != anim->GetClip(ReloadPose)) crossFade(ReloadPose);
        engine::AnimationState* st = anim->GetState(ReloadPose);
        // The magazine counts as filled once 80% of the animation has played. After Reload the
        // chamber is still empty, so the next update works the bolt: Clip 30 becomes 29 and AmmoIn
        // becomes 1.
        if (st && st->normalizedTime() > 0.8f) {
          gunState = 0;
          RefillMagazine();
          if (Clip > 0) {
            anim->CrossFade(IdlePose);
            PlayUnlessSlowMotion(SoundReloadEnd);
          }
        }
      }
      break;
    default:
      break;
  }
  UpdateLook(true);
}

// Look sensitivity, the scope's field of view and the pitch of the rifle's sounds, every frame.
void Gun::UpdateLook(bool driveSlider) {
  // Uses the zoom sensitivity worked out further down in the previous frame, so a new zoom step
  // reaches the look one frame late.
  if (FPSmotor) FPSmotor->sensitivityXMult = FPSmotor->sensitivityYMult = Zooming ? MouseSensitiveZoom : MouseSensitive;
  if (driveSlider && ZOOMSlider) ZOOMSlider->SetActive(Zooming);
  if (NormalCamera) {
    if (Zooming && !ZoomFOVLists.empty()) {
      // IndexZoom must lie within the list, as at() throws otherwise. Sensitivity follows the
      // field of view: with MouseSensitive 1, a view of 40 gives 0.64 and one of 10 gives 0.16.
      const float fov = ZoomFOVLists.at(IndexZoom);
      MouseSensitiveZoom = fov * MouseSensitive * 0.16f / 10;
      // Covers a tenth of the remaining gap per call: from 60 towards 20 it goes to 56, then 52.4.
      // The pace depends on the frame count, not on elapsed time.
      NormalCamera->fieldOfView = engine::Mathf::Lerp(NormalCamera->fieldOfView, fov, 0.1f);
    } else if (!Zooming) {
      NormalCamera->fieldOfView = engine::Mathf::Lerp(NormalCamera->fieldOfView, fovTemp, 0.1f);
    }
  }
  if (audiosource) audiosource->pitch = std::max(Time::timeScale, 0.5f);
}

void Gun::UpdateFixedGun() {
  if (!FPSmotor || !Active) return;
  const float speed = std::min(glm::length(FPSmotor->MotorVelocity()) * 0.5f, 10.0f);
  float amplitude = 0.1f, frequency = 1;
  // Speeds from 1 to 2 keep the starting values. Below 1 the frequency is 0, so sine and cosine
  // stand still and leave a fixed lift of 0.3 * 0.05 = 0.015.
  if (speed > 2) {
    amplitude = 0.2f;
    frequency = 1.4f;
  } else if (speed < 1) {
    amplitude = 0.05f;
    frequency = 0;
  }
  const float t = engine::Mathf::Clamp01(Time::fixedDeltaTime * 4);
  const float T = Time::time;
  // The vertical swing runs at twice the horizontal rate. The same easing lifts the rifle into
  // place after Awake or SetActive has lowered it.
  const Vector3 goal{positionTemp.x + std::sin(frequency * T * 5) * 0.2f * amplitude,
                     positionTemp.y + std::cos(frequency * T * 10) * 0.3f * amplitude, positionTemp.z};
  transform()->SetLocalPosition(engine::LerpVec(transform()->localPosition(), goal, t));
  Vector3 euler = engine::EulerAngles(rotationTemp);
  // The tilt is added to the stored rest rotation, not the current one, so it cannot build up;
  // direction.x of 1 leans the rifle 7 degrees.
  euler.z += 7 * FPSmotor->direction.x;
  transform()->SetLocalRotation(
      engine::Lerp(transform()->localRotation(), engine::Euler(euler), Time::fixedDeltaTime * 3));
}

void Gun::Zoom() {
  // Clearing the flag makes this tutorial step happen once. It also opens the slider step, which
  // ZoomingFunc closes.
  if (Tutorialhandling_Sniper* tut = Tutorialhandling_Sniper::Instance.get(); tut && tut->SniperZoomButton) {
    tut->SniperZoomButton = false;
    if (auto& panel = tut->TutorialObjs.at(0)) panel->SetActive(false);
    tut->SniperZoomInAndZoomOutSlider = true;
    tut->OnlyOnceTrue();
  }
  Zooming = !Zooming;
  SoundEffectsHelper* sound = SoundEffectsHelper::Instance.get();
  if (!Zooming) {
    if (sound) sound->MakeSound(sound->BreathOutSound);
    if (ZOOMSlider) ZOOMSlider->SetActive(false);
    EnableObj();
  } else {
    if (sound) sound->MakeSound(sound->BreathInSound);
    if (ZOOMSlider) ZOOMSlider->SetActive(true);
    DisableObj();
  }
}

void Gun::DisableObj() {
  for (auto& o : DisableObjsInZooming)
    if (o) o->SetActive(false);
}

void Gun::EnableObj() {
  for (auto& o : DisableObjsInZooming)
    if (o) o->SetActive(true);
}

void Gun::DisableZoomForActionCam() {
  // Sets the state instead of toggling it, so a call while already out of the scope does not zoom
  // in.
  Zooming = false;
  if (ZOOMSlider) ZOOMSlider->SetActive(false);
  EnableObj();
}

void Gun::ZoomDelta(int plus) {
  if (!Active) return;
  const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
  // Zero counts as a step down. With an empty list last is -1, so the index cannot rise.
  if (plus > 0) {
    if (IndexZoom < last) ++IndexZoom;
  } else if (IndexZoom > 0) {
    --IndexZoom;
  }
}

void Gun::ZoomToggle() {
  Zooming = true;
  // Steps through the list and then leaves the scope: with three entries and index 0, successive
  // calls give 1, 2, then unzoomed at 0.
  if (IndexZoom < static_cast<int>(ZoomFOVLists.size()) - 1) {
    ++IndexZoom;
  } else {
    Zooming = false;
    IndexZoom = 0;
  }
}

void Gun::ZoomingFunc(engine::Slider* slider) {
  if (Tutorialhandling_Sniper* tut = Tutorialhandling_Sniper::Instance.get(); tut && tut->SniperZoomInAndZoomOutSlider) {
    tut->SniperZoomInAndZoomOutSlider = false;
    if (auto& hand = tut->AllHands.at(1)) hand->SetActive(false);
    tut->OnlyOnceTrue();
  }
  // The index is not clamped here, so the slider's range has to match ZoomFOVLists. A null slider
  // still completes the tutorial step but keeps the index.
  if (slider) IndexZoom = static_cast<int>(engine::Mathf::Round(slider->value()));
}

void Gun::Reload() {
  if (gunState != 0) return;
  // Rounds left in the clip are not returned to the pack: with 12 in the clip and 60 in a limited
  // pack, the reload ends with 30 and 30.
  AmmoIn = 0;
  Clip = 0;
  gunState = 3;
}

void Gun::OffsetAdjust(float x, float y) { Offset += engine::Vector2{x, y}; }

void Gun::SetActive(bool active) {
  Active = active;
  gameObject()->SetActive(active);
  Zooming = false;
  IndexZoom = 0;
  // Lowered again so the rifle rises into view when drawn. The field of view is set at once
  // because an inactive rifle gets no easing from UpdateLook.
  transform()->SetLocalPosition(positionTemp - Vector3{0, 1, 0});
  if (NormalCamera) NormalCamera->fieldOfView = fovTemp;
}

// Leaves out hit, audiosource, FPSmotor and the stored rest pose, which Awake or a shot fills in.
KESTREL_COMPONENT(Gun, Behaviour) {
  t.Field("bulletSpawnTransform", &Gun::bulletSpawnTransform);
  t.Field("bulletBlueprint", &Gun::bulletBlueprint);
  t.Field("shootingForce", &Gun::shootingForce);
  t.Field("bulletTimeController", &Gun::bulletTimeController);
  t.Field("GunInterior", &Gun::GunInterior);
  t.Field("FireProjectile", &Gun::FireProjectile);
  t.Field("ActionSlowMotion", &Gun::ActionSlowMotion);
  t.Field("Model_ActionCam", &Gun::Model_ActionCam);
  t.Field("texOBJ", &Gun::texOBJ);
  t.Field("Active", &Gun::Active);
  t.Field("FireRate", &Gun::FireRate);
  t.Field("KickPower", &Gun::KickPower);
  t.Field("BulletNum", &Gun::BulletNum);
  t.Field("SemiAuto", &Gun::SemiAuto);
  t.Field("AmmoIn", &Gun::AmmoIn);
  t.Field("Clip", &Gun::Clip);
  t.Field("ClipSize", &Gun::ClipSize);
  t.Field("AmmoPack", &Gun::AmmoPack);
  t.Field("InfinityAmmo", &Gun::InfinityAmmo);
  t.Field("gunState", &Gun::gunState);
  t.Field("timefire", &Gun::timefire);
  t.Field("cooldowntime", &Gun::cooldowntime);
  t.Field("boltout", &Gun::boltout);
  t.Field("CooldownTime", &Gun::CooldownTime);
  t.Field("BoltTime", &Gun::BoltTime);
  t.Field("Shell", &Gun::Shell);
  t.Field("ShellSpawn", &Gun::ShellSpawn);
  t.Field("MuzzleFX", &Gun::MuzzleFX);
  t.Field("MuzzlePoint", &Gun::MuzzlePoint);
  t.Field("SoundGunFire", &Gun::SoundGunFire);
  t.Field("SoundBoltStart", &Gun::SoundBoltStart);
  t.Field("SoundBoltEnd", &Gun::SoundBoltEnd);
  t.Field("SoundReloadStart", &Gun::SoundReloadStart);
  t.Field("SoundReloadEnd", &Gun::SoundReloadEnd);
  t.Field("BulletTrailObject", &Gun::BulletTrailObject);
  t.Field("ZoomBulletTrailObject", &Gun::ZoomBulletTrailObject);
  t.Field("SpawnPosition_ZoomBulletTrailObject", &Gun::SpawnPosition_ZoomBulletTrailObject);
  t.Field("BulletTrailEnable", &Gun::BulletTrailEnable);
  t.Field("StartPointTracer", &Gun::StartPointTracer);
  t.Field("EndPoint", &Gun::EndPoint);
  t.Field("NormalCamera", &Gun::NormalCamera);
  t.Field("fovTemp", &Gun::fovTemp);
  t.Field("ZoomFOVLists", &Gun::ZoomFOVLists);
  t.Field("IndexZoom", &Gun::IndexZoom);
  t.Field("Zooming", &Gun::Zooming);
  t.Field("ZOOMSlider", &Gun::ZOOMSlider);
  t.Field("DisableObjsInZooming", &Gun::DisableObjsInZooming);
  t.Field("MouseSensitive", &Gun::MouseSensitive);
  t.Field("MouseSensitiveZoom", &Gun::MouseSensitiveZoom);
  t.Field("HideGunWhileZooming", &Gun::HideGunWhileZooming);
  t.Field("Offset", &Gun::Offset);
  t.Field("CrosshairImg", &Gun::CrosshairImg);
  t.Field("CrosshairZoom", &Gun::CrosshairZoom);
  t.Field("AnimationObject", &Gun::AnimationObject);
  t.Field("IdlePose", &Gun::IdlePose);
  t.Field("ShootPose", &Gun::ShootPose);
  t.Field("ReloadPose", &Gun::ReloadPose);
  t.Field("BoltPose", &Gun::BoltPose);
  t.Method("Shoot", &Gun::Shoot);
  t.Method("SlowMooStart", &Gun::SlowMooStart);
  t.Method("GunInterior_After_SlowMooStart", &Gun::GunInterior_After_SlowMooStart);
  t.Method("ActiveSlowMotion", &Gun::ActiveSlowMotion);
  // This name and the three after it are also the strings given to Invoke, so renaming one of
  // these methods means changing both places.
  t.Method("DeactiveBulletTrailObj", &Gun::DeactiveBulletTrailObj);
  t.Method("DeactiveZoomBulletTrailObj", &Gun::DeactiveZoomBulletTrailObj);
  t.Method("NullParent_TrailObj", &Gun::NullParent_TrailObj);
  t.Method("BulletTrailSpawning", &Gun::BulletTrailSpawning);
  t.Method("Reload", &Gun::Reload);
  t.Method("Zoom", &Gun::Zoom);
  t.Method("ZoomToggle", &Gun::ZoomToggle);
  t.Method("ZoomDelta", &Gun::ZoomDelta);
  t.Method("OffsetAdjust", &Gun::OffsetAdjust);
  t.Method("ZoomingFunc", &Gun::ZoomingFunc);
  t.Method("DisableZoomForActionCam", &Gun::DisableZoomForActionCam);
  t.Method("DisableObj", &Gun::DisableObj);
  t.Method("EnableObj", &Gun::EnableObj);
  t.Method("SetActive", &Gun::SetActive);
}

}  // namespace game
