#include "game/sniper/SurvalanceCamera.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/InstantiateEnemies.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/CameraCount.h"
#include "game/player/FPSPlayer.h"
#include "game/sniper/FieldOfView.h"
#include "game/vehicles/Turret.h"

namespace game {

namespace {

const engine::Color kRed{1, 0, 0, 1};
constexpr float kSpawnerRadius = 35;
constexpr float kAlertRadius = 150;
constexpr float kAlarmPeriod = 7;

bool SameColor(const engine::Color& a, const engine::Color& b) {
  const engine::Color d = a - b;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

}  // namespace

void SurvalanceCamera::Start() { rend = LightObj->GetComponent<engine::Renderer>(); }

void SurvalanceCamera::EnableAlarm() { AlarmEnable = true; }

void SurvalanceCamera::Alert() {
  engine::Material& lamp = *rend->material();
  if (SameColor(lamp.color(), kRed) || !AlarmEnable) return;
  AlarmSound->gameObject()->SetActive(true);
  AlarmSound->Play();
  lamp.SetMainColor(kRed);
  GreenLight->SetActive(false);
  RedLight->SetActive(true);
  if (!OnlyOnce2) return;
  for (const auto& hit : engine::Physics::OverlapSphere(transform()->position(), kSpawnerRadius)) {
    if (!hit) continue;
    if (auto* spawner = hit->GetComponent<InstantiateEnemies>()) spawner->InstantiateEnemy = true;
  }
  AlertEnemies();
  Invoke("DeactiveAlarm", kAlarmPeriod);
  OnlyOnce2 = false;
}

void SurvalanceCamera::AlertEnemies() {
  for (const auto& hit : engine::Physics::OverlapSphere(transform()->position(), kAlertRadius)) {
    if (!hit) continue;
    auto* stats = hit->GetComponent<CharacterStats>();
    auto* ai = hit->GetComponent<EnemyAI>();
    if (stats && stats->team != 0 && !stats->alert && ai) {
      stats->alert = true;
      stats->alertLevel = 100;
      ai->target = FPSPlayer::Instance->GetComponent<CharacterStats>();
      ai->AI_State_Chase();
    } else if (auto* turret = hit->GetComponent<Turret>()) {
      turret->target = FPSPlayer::Instance->transform();
    }
  }
}

void SurvalanceCamera::DeactiveAlarm() {
  AlarmTimeCompleted = true;
  auto* view = GetComponent<FieldOfView>();
  if (view && view->EnemySeesThePlayer) return;
  AlarmEnable = false;
}

void SurvalanceCamera::DestroyModel() {
  if (!OnlyOnce3) return;
  if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance.get()) sounds->RocketBlastEffect();
  transform()->GetChild(0)->gameObject()->SetActive(false);
  DestroyedModel->SetActive(true);
  DestroyedModel->transform()->SetParent(nullptr);
  BlastParticle->gameObject()->SetActive(true);
  AlarmSound->SetEnabled(false);
  if (auto* own = GetComponent<engine::AudioSource>()) own->SetEnabled(false);
  SetEnabled(false);
  if (auto* view = GetComponent<FieldOfView>()) view->SetEnabled(false);
  if (CameraCount* count = CameraCount::Instance.get()) {
    count->Counter -= 1;
    if (engine::Text* left = count->EnemyLeft.get()) left->text = std::to_string(count->Counter);
    if (count->Counter <= 0) count->ActiveObjectivePanel();
  }
  OnlyOnce3 = false;
}

void SurvalanceCamera::DisableCameras() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(true);
  AlarmSound->SetEnabled(false);
  if (auto* own = GetComponent<engine::AudioSource>()) own->SetEnabled(false);
  if (auto* view = GetComponent<FieldOfView>()) view->SetEnabled(false);
  SetEnabled(false);
}

float SurvalanceCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

KESTREL_COMPONENT(SurvalanceCamera, Behaviour) {
  using M = SurvalanceCamera;
  t.Field("ActiveActionCam", &M::ActiveActionCam);
  t.Field("LightObj", &M::LightObj);
  t.Field("rend", &M::rend);
  t.Field("GreenLight", &M::GreenLight);
  t.Field("RedLight", &M::RedLight);
  t.Field("AlarmSound", &M::AlarmSound);
  t.Field("AlarmEnable", &M::AlarmEnable);
  t.Field("AlarmTimeCompleted", &M::AlarmTimeCompleted);
  t.Field("OnlyOnce2", &M::OnlyOnce2);
  t.Field("OnlyOnce3", &M::OnlyOnce3);
  t.Field("BlastParticle", &M::BlastParticle);
  t.Field("DestroyedModel", &M::DestroyedModel);
  t.Method("EnableAlarm", &M::EnableAlarm);
  t.Method("Alert", &M::Alert);
  t.Method("AlertEnemies", &M::AlertEnemies);
  t.Method("DeactiveAlarm", &M::DeactiveAlarm);
  t.Method("DestroyModel", &M::DestroyModel);
  t.Method("DisableCameras", &M::DisableCameras);
}

}  // namespace game
