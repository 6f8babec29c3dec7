#pragma once
// The slow-motion shot sequences of every mode. A qualifying shot becomes a slow-motion bullet (or
// a tank shell); the controller slows time, films the projectile from copies of prepared rails,
// takes a hit camera near the target and hands control back through its finishing sequence. It
// also owns the per-level cap and the cool-down that the triggers test before a start.
// The dispatcher calls and the hit cameras are virtual so tests can watch them.
#include <exception>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"

namespace engine {
class AudioSource;
class CameraBrain;
class DepthOfField;
class SmoothPath;
class Transform;
}  // namespace engine

namespace game {

class BulletSlowMoo;
class CameraCartController;
class RailcamPathController;
class TankShellSlowMoo;
class TimeScaleController;

// A template rail and the template cart that rides its copies.
struct TargetTrackingSetup {
  engine::Ref<RailcamPathController> avaliableTrack;
  engine::Ref<CameraCartController> avaliableDolly;
};

struct BulletTrackingSetup : TargetTrackingSetup {
  float minDistance = 0;
  float maxDistance = 0;
};

class BulletTimeController : public engine::Behaviour {
 public:
  static engine::Ref<BulletTimeController> Instance;

  bool TankShellSlowMoo = false;  // follows a tank shell instead of a bullet
  engine::Ref<engine::CameraBrain> cameraBrain;
  std::vector<BulletTrackingSetup> bulletStartTackingSetup;
  std::vector<BulletTrackingSetup> bulletTackingSetup;
  std::vector<TargetTrackingSetup> enemyTrackingSetup;
  std::vector<TargetTrackingSetup> skeletonTrackingSetup;
  float distanceToChangeCamera = 0;
  float default_distanceToChangeCamera = 0;
  float finishingCameraDuration = 0;  // real seconds the hit camera holds
  engine::Ref<TimeScaleController> timeScaleController;
  engine::Ref<engine::SmoothPath> trackInstance;
  engine::Ref<CameraCartController> dollyInstance;
  engine::Ref<BulletSlowMoo> activeBullet;
  engine::Ref<game::TankShellSlowMoo> activeShell;
  engine::Vector3 targetPosition{0, 0, 0};
  std::vector<TargetTrackingSetup> clearTracks;
  bool isLastCameraActive = false;
  engine::Ref<engine::Transform> SecondRailcam_Pos;
  engine::Ref<engine::AudioSource> BulletStartingAndFlyingSound;
  engine::Ref<engine::AudioSource> BulletLoopEndFlyingSoundEffect;
  engine::Ref<engine::AudioSource> BulletHitSound;
  engine::Ref<engine::AudioSource> BulletHitSkeletonSound;
  engine::Ref<engine::AudioSource> BulletHitMetalSound;
  engine::Ref<engine::GameObject> FireSoundEffect;
  engine::Ref<engine::GameObject> MusicObj;
  engine::Ref<engine::GameObject> NormalVirtualCamera;
  engine::Ref<engine::GameObject> SpeedLines;
  int Counter = 0;             // rotating index into the rail arrays and the sniper start arrays
  bool IfChangeCamera = true;  // the soldier hit camera is the first style; false: the second
  bool FirstChangeCamera = false;
  bool SecondChangeCamera = false;
  engine::Ref<engine::GameObject> ActiveObjForStartSlowMooPosition;
  engine::Ref<engine::GameObject> BulletTrail;
  engine::Ref<engine::GameObject> BulletTrail2;
  bool IncreaseSpeedGradually = false;
  float AmountofSpeedToAdd = 0;
  float AmmountOfTimeScaleToAdd = 0;
  bool ChangeCameraBeforeBulletHit = true;  // the sniper hit camera has not been taken yet
  std::vector<engine::Ref<engine::GameObject>> SlowMooStartPos;
  std::vector<engine::Ref<engine::GameObject>> SlowMooStartLookPos;
  float TimeToEnableNextSlowMoo = 10;
  float Timer = 0;  // cool-down left before another slow-motion shot
  float HowManySlowMooCanBeActiveInLevel = 4;
  float HowManySlowMooIsActivated = 0;
  bool GunInterior_SlowMoo = false;
  bool TankSlowMooStart = false;  // a tank-shell sequence is running; the HUD freeze leaves the tank to it
  std::vector<engine::Ref<engine::GameObject>> DisableObjectsAndThenEnableAfterComplete;
  engine::Ref<engine::Transform> ObjTarget;
  bool OnlyOnce = true;
  int RandomRangeForDieAnimation = 0;  // the sniper slow-motion death animation, cycling 0, 1, 2
  bool EnableSniperShootAndEnemyThrowsFarAway = false;
  bool SkeletonKill = false;
  engine::Ref<engine::Transform> hitTransform;
  bool HitAnEnemy = false;
  bool SlowMooTime = true;  // a slow-motion sequence is on screen

  void Awake() override;
  virtual void Init();
  virtual void Tick();

  void StartSequence(BulletSlowMoo* activeBullet, engine::Vector3 targetPosition);
  void StartSequence2(BulletSlowMoo* activeBullet, engine::Vector3 targetPosition, engine::Transform* obj);
  // The shell start; the tank gun runs it on its own component.
  engine::Sequence StartSequence(game::TankShellSlowMoo* activeShell, engine::Vector3 targetPosition);
  engine::Sequence FinishSequence();
  virtual void DestroySlowMoo();
  virtual void DisableIt();  // a rail cart met scenery

  // The hit cameras.
  virtual void ChangeCamera();
  virtual void SniperChangeCamera();
  virtual void Sequence2ChangeCamera();

  // Reached by delayed calls by name and by animation events.
  void CameraBrainActive();
  void False_FirstChangeCamera();
  void False_SecondChangeCamera();
  void IncreaseSpeed();
  void SpeedUpTime();
  void SlowTimeforSequence2();
  void EndLoopFlyingBulletEffectFunc();
  void DisableSlowMooIfTimeExtendOrSomeErrorOccur();

  // The offered setup when its rail reports clear, else none.
  std::optional<TargetTrackingSetup> SelectTrackingSetup(engine::Transform* trans, const TargetTrackingSetup& setups,
                                                         engine::Quaternion orientation);
  bool CheckIfPathIsClear(RailcamPathController* path, engine::Transform* trans, engine::Quaternion orientation);
  void CreateBulletPath(engine::Transform* bulletTransform, RailcamPathController* selectedPath);
  void CreateEnemyPath(engine::Transform* enemytransform, engine::Transform* bulletTransform,
                       RailcamPathController* selectedPath);
  void CreateDolly(const TargetTrackingSetup& setup);
  float CalculateDollySpeed();
  void DestroyRailcamSetup();
  float CheckIfBulletIsNearTarget();
  void ResetVariables();

 private:
  void StartPrologue(bool pauseVoiceOver, bool birdsBeforeWeapon);
  void StartSequenceSteps(BulletSlowMoo* bullet, engine::Vector3 target);
  void StartSequence2Steps(BulletSlowMoo* bullet, engine::Vector3 target, engine::Transform* obj);
  void TickSteps();
  void ChangeCameraSteps();
  void SniperChangeCameraSteps();
  void Sequence2ChangeCameraSteps();
  void StartFinishSequence();
  void Fail(const char* step, const std::exception* error);
  void ShowCameraBrain(bool on);
  engine::DepthOfField* Effect() const;
  // A rail copy from the projectile and a cart on it; false when the rail selection finds none.
  bool FlightRail(engine::Transform* from, const TargetTrackingSetup& setup, bool speedFromBullet, float speed,
                  engine::Transform* lookAt);
  // A hit rail at SecondRailcam_Pos, placed at `anchor` with the target's rotation, and its cart.
  void HitRail(const TargetTrackingSetup& setup, engine::Vector3 anchor, engine::Transform* target,
               engine::Transform* yawSource);
  void AdvanceCounter(std::size_t length);
  engine::Transform* FollowedTransform() const;
  void RestorePlayer(bool unzoom);

  // The player's sound source the second style silenced, given back when the sequence ends.
  engine::Ref<engine::AudioSource> silencedPlayerSound_;
};

}  // namespace game
