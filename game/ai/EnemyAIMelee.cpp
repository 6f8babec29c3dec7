// The soldier's close fight: the melee at whatever target it has, the bayonet run at the player,
// and the blows, which land through the melee animations' events.
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/UnitControl.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/player/CameraShake.h"
#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "game/player/PainDirectionIndicator.h"
#include "game/player/PainFade.h"
#include "game/story/CamShake.h"

namespace game {

namespace {

constexpr float kMeleeReach = 3;    // beyond it the melee ends, or the bayonet runs in
constexpr float kStabReach = 2.5f;  // within it the bayonet stabs
constexpr float kWarCryNear = 4;
constexpr float kWarCryFar = 6;
constexpr float kStepBackTime = 0.7f;
constexpr float kMeleeTurn = 0.5f;  // degrees per second

using SoundEffect = void (SoundEffectsHelper::*)();

void Play(SoundEffect effect) {
  if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance.get()) (sounds->*effect)();
}

void SetBool(const engine::Ref<engine::Animator>& animator, const char* name, bool value) {
  if (engine::Animator* a = animator.get()) a->SetBool(name, value);
}

bool GetBool(const engine::Ref<engine::Animator>& animator, const char* name) {
  engine::Animator* a = animator.get();
  return a && a->GetBool(name);
}

void HideChild(engine::Transform* parent, int index) {
  if (parent && index < parent->childCount()) parent->GetChild(index)->gameObject()->SetActive(false);
}

// The blows hurt only while the camera may shake (no cinematic runs) and the player lives.
FPSPlayer* LivingPlayerInReach() {
  CameraShake* shake = CameraShake::Instance.get();
  FPSPlayer* player = FPSPlayer::Instance.get();
  if (!shake || shake->DisableCameraShake || !player || player->hitPoints <= 0) return nullptr;
  return player;
}

void ResetAgent(engine::GameObject* soldier) {
  if (auto* agent = soldier->GetComponent<engine::NavMeshAgent>()) {
    agent->SetEnabled(false);
    agent->SetEnabled(true);
  }
}

// The white flash of a blow, when the player has blood on.
void BombFlash(FPSPlayer& player) {
  if (engine::PlayerPrefs::GetInt("Blood") == 0) return;
  engine::GameObject* flash = player.painBombFade.get();
  PainFade* fade = flash ? flash->GetComponent<PainFade>() : nullptr;
  if (!fade) return;
  fade->Init();
  flash->SetActive(true);
  if (player.gameObject()->activeInHierarchy()) player.StartCoroutine(fade->BombFadeIn());
}

void Blow(EnemyAI& soldier, bool resetAgent, SoundEffect sound, int shakePreset, float damage) {
  FPSPlayer* player = LivingPlayerInReach();
  if (!player) return;
  if (resetAgent) ResetAgent(soldier.gameObject());
  if (PainDirectionIndicator* arrow = PainDirectionIndicator::Instance.get()) arrow->PointArrow(soldier.gameObject());
  BombFlash(*player);
  Play(sound);
  CamShake::shake(shakePreset);
  player->ApplyDamage(damage, nullptr, false);
}

void FaceEvent(EnemyAI& soldier, SoundEffect sound) {
  SetBool(soldier.Enemy_Face_Animator, "HittingMeleeFace1", true);
  if (LivingPlayerInReach()) Play(sound);
}

}  // namespace

// The chosen body model (child 0 or 1 of the first child) loses the parts that would show
// through the melee face; missing parts are skipped. Returns the model, null without one.
engine::Transform* EnemyAI::HideFaceParts() {
  engine::Transform* root = transform();
  if (root->childCount() == 0) return nullptr;
  engine::Transform* models = root->GetChild(0);
  const int k = engine::PlayerPrefs::GetInt("NoGermanSoldier") != 0 ? 1 : 0;
  engine::Transform* model = k < models->childCount() ? models->GetChild(k) : nullptr;
  HideChild(model, 1);
  HideChild(model, 2);
  if (models->childCount() > 1 && models->GetChild(1)->childCount() > 3) HideChild(models->GetChild(1), 3);
  return model;
}

void EnemyAI::HideFacePartsAndLOD() {
  engine::Transform* model = HideFaceParts();
  if (!model) return;
  if (auto* lod = model->GetComponent<engine::LODGroup>()) lod->SetEnabled(false);
}

void EnemyAI::FaceTheTarget() {
  start = transform()->localRotation();
  engine::Vector3 toTarget = target->transform()->position() - transform()->position();
  if (engine::Magnitude(toTarget) < 0.00001f) toTarget = transform()->forward();
  // Only the turn about the vertical is kept.
  engine::Quaternion q = engine::LookRotation(toTarget);
  q.x = 0;
  q.z = 0;
  end = glm::normalize(q);
  transform()->SetRotation(end);
}

void EnemyAI::MeleeAttackStep() {
  if (charStats->DogAttacking) return;
  // A target killed and cleared in the middle of the melee is out of reach: the soldier goes back
  // to attack, which looks for the next one, instead of failing here every frame.
  if (target) Distance = engine::Distance(transform()->position(), target->transform()->position());
  if (!target || Distance > kMeleeReach) {
    charStats->MeleeAttack = false;
    SetAnimBool("DisableIK", false);
    SetAnimBool("MeeleAttack", false);
    aiStates = AIstates::attack;
    if (meleeWeaponPos.Gun) {
      if (engine::Animator* a = anim.get()) a->applyRootMotion = false;
      meleeWeaponPos.Apply(meleeWeaponPos.Default_GunPos);
    }
    return;
  }
  if (!meleeWeaponPos.Gun) return;
  meleeWeaponPos.Apply(meleeWeaponPos.MeleeAttack_GunPos);
  charStats->MeleeAttack = true;
  charStats->run = false;
  goToPos = false;
  SetAnimBool("MeeleAttack", true);
  engine::Transform* t = transform();
  t->SetRotation(engine::RotateTowards(t->rotation(), target->transform()->rotation(), kMeleeTurn * engine::Time::deltaTime));
}

void EnemyAI::OnlyMeleeAttackStep() {
  if (charStats->DogAttacking) return;
  charStats->MeleeAttack = true;
  plControl->run = true;
  if (engine::GameObject* knife = Kar98_Knife.get()) {
    auto* lod = knife->GetComponent<engine::LODGroup>();
    if (lod && lod->enabled()) {
      lod->SetEnabled(false);
      knife->SetActive(true);
      if (auto* mesh = knife->GetComponentInChildren<engine::MeshRenderer>(true)) mesh->gameObject()->SetActive(true);
    }
  }
  if (OnlyOnceMeleeAttackStartSound) {
    Play(&SoundEffectsHelper::MeleeAttackStartSoundEffect);
    OnlyOnceMeleeAttackStartSound = false;
  }
  target = InputControl::Instance->GetComponent<CharacterStats>();
  Distance = engine::Distance(transform()->position(), target->transform()->position());

  if (Distance >= kMeleeReach) {
    const bool stabbed = GetBool(anim, "MeeleAttack");
    if (stabbed || GetBool(anim, "MeleeAway")) {
      // Just after a stab: face the player and step back until the animation lets go.
      FaceTheTarget();
      meleeWeaponPos.Apply(meleeWeaponPos.Default_GunPos);
      if (stabbed) Invoke("TrueAgainMelee", kStepBackTime);
      SetAnimBool("MeeleAttack", false);
      SetAnimBool("MeleeAway", true);
      charStats->run = false;
      charStats->meeleRun = false;
      goToPos = false;
      return;
    }
    if (Distance >= kWarCryNear && Distance <= kWarCryFar && OnlyOnceMeleeAaaSound) {
      HideFacePartsAndLOD();
      Play(&SoundEffectsHelper::AaaMeleeSoundSoundEffect);
      SetFaceBool("AaaMelee", true);
      OnlyOnceMeleeAaaSound = false;
    }
    meleeWeaponPos.Apply(meleeWeaponPos.MeleeRun_GunPos);
    SetAnimBool("MeeleAttack", false);
    charStats->MoveToPosition(target->transform()->position());
    charStats->run = true;
    charStats->meeleRun = true;
    goToPos = true;
    return;
  }
  if (Distance < kStabReach) {
    if (engine::NavMeshAgent* agent = plControl->agent.get()) agent->SetDestination(transform()->position());
    HideFacePartsAndLOD();
    meleeWeaponPos.Apply(meleeWeaponPos.MeleeAttack_GunPos);
    FaceTheTarget();
    charStats->run = false;
    charStats->meeleRun = false;
    goToPos = false;
    SetAnimBool("MeeleAttack", true);
  }
  // Between the stab's reach and the run's start the soldier holds still.
}

void EnemyAI::TrueAgainMelee() {
  SetAnimBool("MeleeAway", false);
  SetAnimBool("MeeleAttack", false);
}

// ---- animation events of the melee clips ----

void EnemyAI::MeeleHitKar98FromAnimation() { Blow(*this, true, &SoundEffectsHelper::MeleeAttack1SoundEffect, 17, 2); }
void EnemyAI::MeeleHitFromAnimation() { Blow(*this, true, &SoundEffectsHelper::MeleeAttack1SoundEffect, 3, 1); }
void EnemyAI::MeeleHitFromAnimation2() { Blow(*this, false, &SoundEffectsHelper::MeleeAttack2SoundEffect, 4, 1); }

void EnemyAI::HittingMeleeMp40Face1() { FaceEvent(*this, &SoundEffectsHelper::MeleeStartHitSoundEffect1_MP40); }
void EnemyAI::HittingMeleeMp40Face2() { FaceEvent(*this, &SoundEffectsHelper::MeleeStartHitSoundEffect2_MP40); }
void EnemyAI::HittingMeleeFace2() { FaceEvent(*this, &SoundEffectsHelper::MeleeStartHitSoundEffect_Kar98); }

}  // namespace game
