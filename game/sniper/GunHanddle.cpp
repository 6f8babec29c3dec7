/*
 * Keeps one rifle of the rig active at a time and passes the player's inputs on to it. Awake
 * publishes the shared instance and gives the player its camera transform; Start then fills the
 * rifle list, hands the camera to the rifles, applies the saved choice and copies that rifle's
 * scene points to the bullet-time controller. The forwarding calls go through CurrentGun, so they
 * do nothing until SwitchGun has put a rifle in hand. The scope picture and slow-motion points are
 * copied in Start alone; a later switch leaves them as they are.
 */
#include "game/sniper/GunHanddle.h"

#include <cstddef>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Image.h"
#include "game/core/OrnObjectPool.h"
#include "game/player/FPSPlayer.h"
#include "game/sniper/BulletTimeController.h"

namespace game {

namespace {

constexpr std::size_t kSlowMooPoints = 3;

void SetRifleActive(Gun* rifle, bool active) {
  if (rifle) rifle->SetActive(active);
}

// Overwrites at most the first three slots and leaves the rest of the target alone. Two source
// points copied into a target of five change slots 0 and 1, while slots 2 to 4 keep their objects.
// A target shorter than three is grown first, so the at() calls stay in range.
void CopyPointList(const std::vector<engine::Ref<engine::GameObject>>& from,
                   std::vector<engine::Ref<engine::GameObject>>& to) {
  if (to.size() < kSlowMooPoints) to.resize(kSlowMooPoints);
  for (std::size_t i = 0; i < kSlowMooPoints && i < from.size(); ++i) to.at(i) = from.at(i);
}

}  // namespace

engine::Ref<GunHanddle> GunHanddle::Instance;

KESTREL_STATICS(GunHanddle) { GunHanddle::Instance = nullptr; }

void GunHanddle::Awake() {
  Instance = this;
  if (fpsPlayer && FPScamera) fpsPlayer->mainCamTransform = FPScamera->transform();
}

void GunHanddle::Start() {
  if (fpsPlayer) fpsPlayer->Init();
  if (Guns.empty()) {
    for (Gun* rifle : GetComponentsInChildren<Gun>(true)) Guns.emplace_back(rifle);
  }
  for (const auto& rifle : Guns) {
    if (!rifle || !FPScamera) continue;
    rifle->NormalCamera = FPScamera;
    rifle->fovTemp = FPScamera->fieldOfView;
  }
  // The saved choice counts from 1, so 2 selects index 1. Values outside 1 to 3 keep the GunIndex
  // already set, and SwitchGun checks the result against the real list size.
  const int chosen = engine::PlayerPrefs::GetInt("SniperWeaponSelectedIndex");
  if (chosen >= 1 && chosen <= 3) GunIndex = chosen - 1;
  SwitchGun(GunIndex);

  // A rig without points for the rifle in hand keeps the controller's own.
  if (GunIndex >= 0 && GunIndex < static_cast<int>(respectiveGunsObjects.size())) {
    CopyPoints(respectiveGunsObjects.at(static_cast<std::size_t>(GunIndex)));
  }
  if (OrnObjectPool::instance) OrnObjectPool::instance->Init();
}

void GunHanddle::CopyPoints(const RespectiveGunsObjects& points) {
  if (targetImage) targetImage->sprite = points.ScopeImage;
  if (BulletTimeController* bullets = BulletTimeController::Instance.get()) {
    bullets->ActiveObjForStartSlowMooPosition = points.ActiveObjForStartSlowMooPosition;
    bullets->BulletTrail2 = points.BulletTrail2;
    CopyPointList(points.SlowMooStartPos3Positions, bullets->SlowMooStartPos);
    CopyPointList(points.SlowMooStartLook3Positions, bullets->SlowMooStartLookPos);
  }
}

void GunHanddle::Shoot() {
  if (Gun* rifle = CurrentGun.get()) rifle->Shoot();
}
void GunHanddle::Zoom() {
  if (Gun* rifle = CurrentGun.get()) rifle->Zoom();
}
void GunHanddle::ZoomToggle() {
  if (Gun* rifle = CurrentGun.get()) rifle->ZoomToggle();
}
void GunHanddle::Reload() {
  if (Gun* rifle = CurrentGun.get()) rifle->Reload();
}
void GunHanddle::ZoomAdjust(int delta) {
  if (Gun* rifle = CurrentGun.get()) rifle->ZoomDelta(delta);
}
void GunHanddle::OffsetAdjust(int x, int y) {
  if (Gun* rifle = CurrentGun.get()) rifle->OffsetAdjust(static_cast<float>(x), static_cast<float>(y));
}
void GunHanddle::HoldBreath(int /*noiseMult*/) {}

// All rifles go off before one comes on, so the old one cannot stay active beside the new one. An
// index outside the list still turns them all off, while GunIndex and CurrentGun keep their
// values.
void GunHanddle::SwitchGun(int index) {
  if (FPScamera && !FPScamera->enabled()) return;  // a cinematic holds the rifles as they are
  for (const auto& rifle : Guns) SetRifleActive(rifle.get(), false);
  if (index >= 0 && index < static_cast<int>(Guns.size())) {
    GunIndex = index;
    CurrentGun = Guns.at(static_cast<std::size_t>(index));
    SetRifleActive(CurrentGun.get(), true);
  }
}

// Wraps at the end: with three rifles, index 2 gives 3, which becomes 0. With no rifles it asks
// for 0, which the range check turns down.
void GunHanddle::SwitchGun() {
  int next = GunIndex + 1;
  if (next >= static_cast<int>(Guns.size())) next = 0;
  SwitchGun(next);
}

KESTREL_RECORD(RespectiveGunsObjects) {
  t.Field("ActiveObjForStartSlowMooPosition", &RespectiveGunsObjects::ActiveObjForStartSlowMooPosition);
  t.Field("ScopeImage", &RespectiveGunsObjects::ScopeImage);
  t.Field("BulletTrail2", &RespectiveGunsObjects::BulletTrail2);
  t.Field("SlowMooStartPos3Positions", &RespectiveGunsObjects::SlowMooStartPos3Positions);
  t.Field("SlowMooStartLook3Positions", &RespectiveGunsObjects::SlowMooStartLook3Positions);
}

KESTREL_COMPONENT(GunHanddle, Behaviour) {
  t.Field("FPScamera", &GunHanddle::FPScamera);
  t.Field("Guns", &GunHanddle::Guns);
  t.Field("GunIndex", &GunHanddle::GunIndex);
  t.Field("fpsPlayer", &GunHanddle::fpsPlayer);
  t.Field("targetImage", &GunHanddle::targetImage);
  t.Field("respectiveGunsObjects", &GunHanddle::respectiveGunsObjects);
  t.Method("Shoot", &GunHanddle::Shoot);
  t.Method("Zoom", &GunHanddle::Zoom);
  t.Method("ZoomToggle", &GunHanddle::ZoomToggle);
  t.Method("Reload", &GunHanddle::Reload);
  t.Method("ZoomAdjust", &GunHanddle::ZoomAdjust);
  t.Method("OffsetAdjust", &GunHanddle::OffsetAdjust);
  t.Method("HoldBreath", &GunHanddle::HoldBreath);
  // The cast picks the overload that takes an index, since the bare name would be ambiguous.
  t.Method("SwitchGun", static_cast<void (GunHanddle::*)(int)>(&GunHanddle::SwitchGun));
}

}  // namespace game
