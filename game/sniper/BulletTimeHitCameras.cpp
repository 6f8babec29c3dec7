// The hit cameras: near its hit point the projectile's flight rail gives way to a rail placed at
// the target, with a cart looking at the part of the target the shot is about, a hit sound, and
// then the end of the sequence.
#include <initializer_list>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/packages/rail_camera/VirtualCamera.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/DepthOfField.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/missions/ModelDestroy.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/CameraCartController.h"
#include "game/sniper/RailcamPathController.h"
#include "game/sniper/TimeScaleController.h"
#include "game/vehicles/DestroyTank1.h"
#include "game/vehicles/EnemyTankCount1.h"
#include "game/vehicles/TankController.h"
#include "game/vehicles/TankShellSlowMoo.h"
#include "game/weapons/OilDrum.h"

namespace game {

namespace {

constexpr float kWatchdogRearm = 15;
constexpr float kPropTimeScale = 0.1f;
constexpr float kSniperHoldSeconds = 2;
constexpr float kSlowedBulletForce = 10;

bool InSniperMode() { return engine::PlayerPrefs::GetInt("SniperMode") == 1; }
bool InSoldierMode() { return engine::PlayerPrefs::GetInt("SoldierMode") == 1; }
bool FirstLevel() { return engine::PlayerPrefs::GetInt("LevelSelected") == 1; }

void Play(const engine::Ref<engine::AudioSource>& source) {
  if (source) source->Play();
}

// The projectile's heading about the vertical axis.
engine::Quaternion Yaw(const engine::Transform& projectile) {
  // Pitch and roll are dropped, so a bullet diving at 10 degrees with a heading of 90 is treated
  // as flying level at 90.
  return engine::AngleAxis(projectile.eulerAngles().y, engine::Vec3::up);
}

// For layouts that are expected to have the child. It does no range check of its own; Part below
// is the one that answers null.
engine::Transform* Child(engine::Transform* t, int index) { return engine::Ref<engine::Transform>(t)->GetChild(index); }

// A child along `path` (child indexes from `t`), or null when the layout has none there.
engine::Transform* Part(engine::Transform* t, std::initializer_list<int> path) {
  // For the path 0, 2 the walk goes to the first child and then to that child's third. If the
  // first child has just two children, index 2 fails the range test and the answer is null.
  for (int index : path) {
    if (!t || index < 0 || index >= t->childCount()) return nullptr;
    t = t->GetChild(index);
  }
  return t;
}

}  // namespace

// Places the shared marker SecondRailcam_Pos, then builds the rail from it and the cart for that
// rail. The marker has to be moved first because CreateEnemyPath is handed its transform. Callers
// use dollyInstance and trackInstance straight afterwards, so InitDolly always follows this call.
void BulletTimeController::HitRail(const TargetTrackingSetup& setup, engine::Vector3 anchor, engine::Transform* target,
                                   engine::Transform* yawSource) {
  engine::Transform& mark = *SecondRailcam_Pos;
  mark.SetPositionAndRotation(anchor, target->rotation());
  CreateEnemyPath(&mark, yawSource, setup.avaliableTrack.get());
  CreateDolly(setup);
}

// ---------------------------------------------------------------- sniper levels

void BulletTimeController::SniperChangeCamera() {
  // The bullet also calls this as it passes its point, outside the tick's handler.
  try {
    // The steps use at() on the setup lists, so a Counter beyond the end of enemyTrackingSetup
    // throws std::out_of_range and ends up in Fail instead of escaping into the caller.
    SniperChangeCameraSteps();
  } catch (const std::exception& e) {
    Fail("the sniper hit camera", &e);
  }
}

void BulletTimeController::SniperChangeCameraSteps() {
  // One-shot latch: the first call clears the flag and later calls return here. It is cleared
  // before the lookups that can throw, so a failed attempt is not repeated on the next tick.
  if (!ChangeCameraBeforeBulletHit) return;
  if (BulletStartingAndFlyingSound) BulletStartingAndFlyingSound->gameObject()->SetActive(false);
  ChangeCameraBeforeBulletHit = false;
  DestroyRailcamSetup();

  BulletSlowMoo& bullet = *activeBullet;
  const engine::Quaternion orientation = Yaw(*bullet.transform());
  engine::Transform* target = &*bullet.hitTransform;
  const engine::Vector3 h = target->position();

  OilDrum* drum = target->GetComponent<OilDrum>();
  ModelDestroy* model = target->GetComponent<ModelDestroy>();
  CharacterStats* stats = target->GetComponent<CharacterStats>();
  const bool skeleton = stats && stats->SkeletonKill;
  if (drum || model) {
    Play(BulletHitMetalSound);
    if (FireSoundEffect) FireSoundEffect->SetActive(true);
  } else {
    Play(skeleton ? BulletHitSkeletonSound : BulletHitSound);
  }

  engine::Vector3 anchor;
  // This case is tested first, so on the first sniper level it overrides the prop and skeleton
  // cases, including their time scale and SkeletonSlowMooEnable. With the target at (10, 0, 50)
  // the anchor is (10, 1.5, 49.2) when Counter is 0, and has a height of 0.5 otherwise. The
  // offsets follow the world axes, not the target's facing.
  if (InSniperMode() && EnableSniperShootAndEnemyThrowsFarAway && FirstLevel()) {
    anchor = {h.x, h.y + (Counter == 0 ? 1.5f : 0.5f), h.z - 0.8f};
  } else if (drum || model) {
    // Both values are needed. Once the rail is built, the time scale is set again from
    // slowTimeScale, which would undo a change made to the engine's value alone.
    timeScaleController->slowTimeScale = kPropTimeScale;
    engine::Time::timeScale = kPropTimeScale;
    if (model && model->Generator)
      anchor = h + engine::Vector3{0, 4, 0};
    else if (model)
      anchor = h + engine::Vector3{0, 4, -2};
    else
      anchor = h + engine::Vector3{0, 2, 0};
  } else if (skeleton) {
    stats->SkeletonSlowMooEnable();
    // Read again below: it selects the skeleton setup and the boss's body part, and keeps Counter
    // from advancing.
    SkeletonKill = true;
    anchor = h + engine::Vector3{0, 1.5f, 0};
  } else {
    anchor = h + engine::Vector3{0, 1, 0};
  }

  const TargetTrackingSetup& offered =
      SkeletonKill ? skeletonTrackingSetup.at(0) : enemyTrackingSetup.at(static_cast<std::size_t>(Counter));
  // An empty result means no offered rail was accepted. The camera work is then skipped, but the
  // lines after this block still end the sequence.
  if (const auto setup = SelectTrackingSetup(target, offered, orientation)) {
    HitRail(*setup, anchor, target, bullet.transform());
    // The chosen body part, or the target itself where its layout has no such part: a camera
    // left without a subject would end the shot before the kill is shown.
    engine::Transform* look = nullptr;
    if (target->GetName() == "Boss") {
      // A boss is framed on its third child for a skeleton kill or when Counter is 0, and on a
      // deeper part otherwise. Other targets need a first child with at least two children. One
      // with exactly two has no part at 0, 2, so the target itself becomes the subject.
      look = SkeletonKill || Counter == 0 ? Part(target, {2}) : Part(target, {0, 1, 2});
    } else if (target->childCount() > 0 && target->GetChild(0)->childCount() >= 2) {
      look = model ? Part(target, {0, 0}) : Part(target, {0, 2});
    }
    // A speed of 0 does not stop the cart: InitDolly then keeps the speed the cart already has.
    dollyInstance->InitDolly(trackInstance.get(), look ? look : target, 0);
    finishingCameraDuration = kSniperHoldSeconds;
    engine::Time::timeScale = timeScaleController->slowTimeScale;
    HitAnEnemy = true;
  }
  // Advanced only after Counter has chosen this shot's setup and framing, so the change applies to
  // the next shot.
  if (InSniperMode() && !SkeletonKill) AdvanceCounter(bulletTackingSetup.size());
  HitAnEnemy = true;
  // Set before the ending starts, because FinishSequence reads it to choose
  // finishingCameraDuration over the short abort hold.
  SlowMooTime = true;
  StartFinishSequence();
}

// ---------------------------------------------------------------- soldiers, props and tanks

void BulletTimeController::ChangeCamera() {
  // The bullet and the shell also call this as they pass their point, outside the tick's handler.
  try {
    ChangeCameraSteps();
  } catch (const std::exception& e) {
    Fail("the hit camera", &e);
  }
}

// Handles the hit for soldiers, props and tanks. The focus effect is applied on every call, while
// the rest runs once per shot behind isLastCameraActive. Each branch reports through HitAnEnemy
// whether the sequence should end now, and the last line acts on it.
void BulletTimeController::ChangeCameraSteps() {
  if (engine::DepthOfField* effect = Effect()) {
    if (InSniperMode()) {
      if (!FirstLevel()) {
        effect->focus = 3.21f;
        effect->blurAmount = 0.531f;
        effect->aperture = 0.15f;
        effect->bloomSoftness = 1;
      } else {
        effect->bloomSoftness = 0;
      }
      effect->SetEnabled(true);
    } else if (InSoldierMode()) {
      effect->blurAmount = 0.531f;
      effect->aperture = 0.35f;
      effect->SetEnabled(true);
    }
  }
  if (isLastCameraActive) return;

  // A shell shot has no activeBullet, so it gets the ordinary hit sound.
  CharacterStats* struckStats =
      activeBullet && activeBullet->hitTransform ? activeBullet->hitTransform->GetComponent<CharacterStats>() : nullptr;
  Play(struckStats && struckStats->SkeletonKill ? BulletHitSkeletonSound : BulletHitSound);
  if (BulletStartingAndFlyingSound) BulletStartingAndFlyingSound->gameObject()->SetActive(false);
  isLastCameraActive = true;
  // In sniper mode the flight rail has to survive this call: the bullet is still travelling, and
  // SniperChangeCameraSteps removes the rail when it takes over.
  if (!InSniperMode()) DestroyRailcamSetup();

  if (activeBullet)
    hitTransform = activeBullet->hitTransform;
  else if (activeShell)
    hitTransform = activeShell->hitTransform;

  if (engine::Transform* target = hitTransform.get()) {
    if (!TankShellSlowMoo && !target->GetComponent<EnemyAI>()) {
      if (target->GetComponent<OilDrum>()) {
        BulletSlowMoo& bullet = *activeBullet;
        // These branches always offer the first setup; Counter has no part in the choice here.
        if (const auto setup = SelectTrackingSetup(target, enemyTrackingSetup.at(0), Yaw(*bullet.transform()))) {
          HitRail(*setup, Child(target, 2)->position(), target, bullet.transform());
          if (target->childCount() > 2) dollyInstance->InitDolly(trackInstance.get(), target->GetChild(2), 0);
          engine::Time::timeScale = timeScaleController->slowTimeScale;
          HitAnEnemy = true;
        }
      } else if (target->GetComponent<ModelDestroy>()) {
        BulletSlowMoo& bullet = *activeBullet;
        if (const auto setup = SelectTrackingSetup(target, enemyTrackingSetup.at(0), Yaw(*bullet.transform()))) {
          engine::Transform* part = Child(Child(target, 0), 0);
          HitRail(*setup, part->position(), target, bullet.transform());
          dollyInstance->InitDolly(trackInstance.get(), part, 0);
          engine::Time::timeScale = timeScaleController->slowTimeScale;
          HitAnEnemy = true;
        } else {
          StartFinishSequence();
          // The ending has just been started, so the flag is cleared to keep the check at the
          // bottom from starting it a second time.
          HitAnEnemy = false;
        }
      }
    } else if (!TankController::instance) {
      BulletSlowMoo& bullet = *activeBullet;
      if (InSniperMode()) {
        // The shot waits for the sniper hit camera at 2 m.
        IncreaseSpeedGradually = false;
        bullet.shootingForce = kSlowedBulletForce;
        timeScaleController->slowTimeScale = kPropTimeScale;
      } else {
        if (const auto setup = SelectTrackingSetup(target, enemyTrackingSetup.at(0), Yaw(*bullet.transform()))) {
          HitRail(*setup, target->position() + engine::Vector3{0, 1, 0}, target, bullet.transform());
          // Starts from the subject the cart's camera already has, so a target that matches
          // neither layout keeps it. The first layout needs three children because the third one
          // is used.
          engine::Transform* look = dollyInstance->virtualCamera ? dollyInstance->virtualCamera->LookAt.get() : nullptr;
          if (target->childCount() > 0 && target->GetChild(0)->childCount() >= 3)
            look = target->GetChild(0)->GetChild(2);
          else if (target->GetName() == "Boss")
            look = Child(target, 2);
          dollyInstance->InitDolly(trackInstance.get(), look, 0);
          engine::Time::timeScale = timeScaleController->slowTimeScale;
        }
        // Set outside the rail block, so a soldier hit without an accepted rail still ends the
        // sequence, and with the long hold.
        HitAnEnemy = true;
        SlowMooTime = true;
      }
    } else if (DestroyTank1* tank = target->GetComponent<DestroyTank1>()) {
      // The type is qualified because inside this class the plain name TankShellSlowMoo means the
      // member flag tested above.
      game::TankShellSlowMoo& shell = *activeShell;
      if (auto* boom = shell.GetComponent<engine::AudioSource>()) boom->PlayOneShot(shell.TankExplosion);
      if (shell.ExplosionParticle)
        engine::Instantiate(shell.ExplosionParticle.get(), target->position(), target->rotation());
      // The flag goes up before DestroyedTank so that call can see it, and DestroyBody is read
      // only afterwards. Rail and camera use the wreck because the target object itself is
      // destroyed at the end of this branch.
      tank->SlowMooDestroy = true;
      tank->DestroyedTank();
      engine::Transform* wreck = tank->DestroyBody->transform();
      if (const auto setup = SelectTrackingSetup(wreck, enemyTrackingSetup.at(0), Yaw(*shell.transform()))) {
        HitRail(*setup, wreck->position(), wreck, shell.transform());
        dollyInstance->InitDolly(trackInstance.get(), wreck, 0);
        engine::Time::timeScale = timeScaleController->slowTimeScale;
        HitAnEnemy = true;
      }
      // Kills are counted whether or not a rail was accepted: with three tanks left, TankCount
      // becomes 2 even when no hit camera is shown.
      TankController::TankKillsCounter += 1;
      if (EnemyTankCount1::Instance) {
        EnemyTankCount1::TankCount -= 1;
        EnemyTankCount1::Instance->UpdateTankCount();
      }
      engine::Destroy(target->gameObject());
    }
  }
  if (HitAnEnemy) StartFinishSequence();
}

// ---------------------------------------------------------------- the second style

void BulletTimeController::Sequence2ChangeCamera() {
  try {
    Sequence2ChangeCameraSteps();
  } catch (const std::exception& e) {
    Fail("the second-style hit camera", &e);
  }
}

void BulletTimeController::Sequence2ChangeCameraSteps() {
  // Gives the hit camera its own time limit. FinishSequence cancels this call by the same name, so
  // it matters only if the ending never starts.
  Invoke("DisableSlowMooIfTimeExtendOrSomeErrorOccur", kWatchdogRearm);
  EnemyAI& soldier = *engine::Ref<EnemyAI>(ObjTarget->GetComponent<EnemyAI>());
  engine::Transform& spot = *soldier.SlowMooPos->transform();
  engine::Transform& rider = *NormalVirtualCamera->transform();
  // The camera takes the pose of the soldier's SlowMooPos and is then released from its parent, so
  // it stays there instead of travelling on with the bullet.
  rider.SetPositionAndRotation(spot.position(), spot.rotation());
  rider.SetParent(nullptr);
  if (engine::DepthOfField* effect = Effect()) {
    effect->blurAmount = 1;
    effect->aperture = 0.15f;
    effect->SetEnabled(true);
  }
  // A repeated call places the camera again but does not schedule a second ending.
  if (OnlyOnce) {
    if (SpeedLines) SpeedLines->SetActive(false);
    Invoke("DestroySlowMoo", 0.2f);
    OnlyOnce = false;
  }
}

}  // namespace game
