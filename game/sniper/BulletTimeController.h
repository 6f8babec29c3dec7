#pragma once
// The slow-motion sequences. For now only their start's bookkeeping (count, cool-down, the
// weapon's automatic fire silenced); the camera sequence comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Transform;
}

namespace game {

class BulletSlowMoo;

class BulletTimeController : public engine::Behaviour {
 public:
  static engine::Ref<BulletTimeController> Instance;

  float Timer = 0;  // cool-down left before another slow-motion shot
  float TimeToEnableNextSlowMoo = 0;
  float HowManySlowMooIsActivated = 0;
  float HowManySlowMooCanBeActiveInLevel = 0;
  bool GunInterior_SlowMoo = false;
  bool TankSlowMooStart = false;  // a tank-shell sequence is running; the HUD freeze leaves the tank to it
  engine::Ref<engine::GameObject> MusicObj;
  std::vector<engine::Ref<engine::GameObject>> DisableObjectsAndThenEnableAfterComplete;
  int RandomRangeForDieAnimation = 0;  // the sniper slow-motion death animation, cycling 0, 1, 2
  bool IfChangeCamera = true;  // the soldier hit camera is the first style; false: the second
  bool SlowMooTime = true;     // a slow-motion sequence is on screen

  void Awake() override;
  virtual void Init();
  virtual void Tick();
  void StartSequence(BulletSlowMoo* activeBullet, engine::Vector3 targetPosition);
  void StartSequence2(BulletSlowMoo* activeBullet, engine::Vector3 targetPosition, engine::Transform* hitTransform);
  // Ends the sequence on a prop hit. For now nothing runs; virtual so tests see the call.
  virtual void DestroySlowMoo();
  // A rail cart met scenery: the sequence ends at once.
  virtual void DisableIt();
  // The hit cameras. For now they take no camera; virtual so tests see which one is asked for.
  virtual void ChangeCamera();
  virtual void SniperChangeCamera();
  virtual void Sequence2ChangeCamera();
};

}  // namespace game
