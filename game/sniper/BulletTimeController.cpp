#include "game/sniper/BulletTimeController.h"

#include "engine/scene/Reflection.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Statics.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

engine::Ref<BulletTimeController> BulletTimeController::Instance;

KESTREL_STATICS(BulletTimeController) {
  BulletTimeController::Instance = nullptr;
}

void BulletTimeController::Awake() { Instance = this; }

void BulletTimeController::Init() {
  Timer = 0;
  HowManySlowMooIsActivated = 0;
}

void BulletTimeController::Tick() {}

void BulletTimeController::StartSequence(BulletSlowMoo* /*activeBullet*/, engine::Vector3 /*targetPosition*/) {
  HowManySlowMooIsActivated += 1;
  Timer = TimeToEnableNextSlowMoo;
  if (WeaponBehavior* weapon = WeaponBehavior::Instance.get()) {
    for (auto* source : {weapon->autoFireAsource1.get(), weapon->autoFireAsource2.get(), weapon->loopAudioSource.get()}) {
      if (source) source->Stop();
    }
    weapon->isAutoLooping = false;
    weapon->hasStartedFire = false;
  }
}

void BulletTimeController::StartSequence2(BulletSlowMoo* activeBullet, engine::Vector3 targetPosition,
                                          engine::Transform* /*hitTransform*/) {
  StartSequence(activeBullet, targetPosition);
}

void BulletTimeController::DestroySlowMoo() {}
void BulletTimeController::DisableIt() { SlowMooTime = false; }
void BulletTimeController::ChangeCamera() {}
void BulletTimeController::SniperChangeCamera() {}
void BulletTimeController::Sequence2ChangeCamera() {}

KESTREL_COMPONENT(BulletTimeController, Behaviour) {
  t.Field("Timer", &BulletTimeController::Timer);
  t.Field("TimeToEnableNextSlowMoo", &BulletTimeController::TimeToEnableNextSlowMoo);
  t.Field("HowManySlowMooIsActivated", &BulletTimeController::HowManySlowMooIsActivated);
  t.Field("HowManySlowMooCanBeActiveInLevel", &BulletTimeController::HowManySlowMooCanBeActiveInLevel);
  t.Field("GunInterior_SlowMoo", &BulletTimeController::GunInterior_SlowMoo);
  t.Field("TankSlowMooStart", &BulletTimeController::TankSlowMooStart);
  t.Field("MusicObj", &BulletTimeController::MusicObj);
  t.Field("DisableObjectsAndThenEnableAfterComplete", &BulletTimeController::DisableObjectsAndThenEnableAfterComplete);
  t.Field("IfChangeCamera", &BulletTimeController::IfChangeCamera);
  t.Method("DestroySlowMoo", &BulletTimeController::DestroySlowMoo);
}

}  // namespace game
