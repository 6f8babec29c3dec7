/*
 * Decides what a hit does to the soldier, scientist or gunner it struck. ResolveSoldierHit tries
 * the cases in a fixed order: body part, the struck object's own stats, head, then the two gunner
 * layers. The first two go through DamageOrKill, which takes health off and then picks a flinch or
 * the kill steps; a head shot kills without looking at health. KillOnce, read before the death
 * runs, keeps a body hit again from repeating the mission count and the objective report. Need
 * throws midway, so steps already done stay done.
 */
#include "game/weapons/SoldierHits.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/packages/hud_markers/HudMarkers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Format.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemyHead.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/ai/KillContract.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/EnemyCount1.h"
#include "game/missions/PointCollision.h"
#include "game/missions/ScorePoints.h"
#include "game/missions/XP_Handling.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"
#include "game/vehicles/RagdollEnable.h"
#include "game/vehicles/Turret.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

namespace hits {

// An existing mission is not enough: it must also have its counter object and be active in the
// scene.
bool MissionCounts() {
  auto* mission = KillAllEnemies_EnemiesInstantiatingMission::Instance.get();
  return mission && mission->EnemiesCounter && mission->gameObject()->activeInHierarchy();
}

// Does nothing while the mission is not counting. It does not check for repeats, so callers ask
// KillOnce first.
void CountMissionKill(EnemyAI& ai) {
  if (!MissionCounts()) return;
  auto* mission = KillAllEnemies_EnemiesInstantiatingMission::Instance.get();
  if (auto* marker = ai.GetComponentInChildren<engine::hud::HudMarker>()) marker->SetEnabled(false);
  mission->HowManyEnemies -= 1;
  // The number is shown by the counter's first child: with 5 enemies left, this kill writes "4".
  // The count has already dropped if that text is missing and Need throws.
  engine::Transform& counter = *mission->EnemiesCounter->transform();
  Need(counter.GetChild(0)->gameObject()->GetComponent<engine::Text>(), "text of the mission counter").text =
      std::to_string(mission->HowManyEnemies);
}

void DropWeapon(EnemyAI& ai) {
  if (ai.WeaponPickup) ai.WeaponPickup->SetActive(true);
}

// A missing head throws, but a head whose capsule is already gone is accepted.
void DestroyHeadCollider(EnemyAI& ai) {
  engine::GameObject& head = Need(ai.Head, "head of the soldier");
  if (auto* capsule = head.GetComponent<engine::CapsuleCollider>()) engine::Destroy(capsule);
}

void EnableAfterDeadColliders(EnemyAI& ai) {
  // An empty list is fine. A null entry or one without a capsule throws, leaving the earlier
  // capsules enabled and the later ones untouched.
  for (const auto& obj : ai.AfterDeadCollider) {
    Need(Need(obj, "after-death collider object").GetComponent<engine::CapsuleCollider>(), "after-death capsule")
        .SetEnabled(true);
  }
}

}  // namespace hits

namespace {

using engine::GameObject;
using engine::Transform;
using hits::CountMissionKill;
using hits::DestroyHeadCollider;
using hits::DropWeapon;
using hits::EnableAfterDeadColliders;
using hits::Need;

constexpr engine::Color kKillLineColour{0, 0, 0, 1};
constexpr engine::Color kHeadShotLineColour{1, 0, 0, 1};
constexpr int kHeadDepth = 8;  // the head collider sits this many levels below the soldier

// Zero levels gives the transform itself; a chain shorter than asked for throws instead of
// stopping at the root.
Transform& AncestorAt(Transform& t, int levels) {
  Transform* at = &t;
  for (int i = 0; i < levels; ++i) at = &Need(at->parent(), "parent of the struck collider");
  return *at;
}

void ReportObjective(CharacterStats& stats) {
  if (!stats.MainObjective) return;
  Need(stats.GetComponentInChildren<PointCollision>(), "objective point of a main-objective soldier")
      .BulletHitObjective();
}

KillOptions EnemiesLeft(bool bossRule, KillOptions::Speech speech) {
  KillOptions o;
  o.bossRule = bossRule;
  o.speech = speech;
  return o;
}

// The weapon in hand's damage; a scene without an armoury deals 200.
float HitDamage() {
  PlayerWeapons* armoury = PlayerWeapons::Instance.get();
  if (!armoury) return 200;
  // The fallback covers only a missing armoury; an armoury with no weapon in hand throws.
  return static_cast<float>(Need(armoury->CurrentWeaponBehaviorComponent, "weapon in hand").damage);
}

// A bullet hit: damage, alert, and the first hit's chase.
void Damage(const SoldierHit& hit, GameObject& soldier) {
  CharacterStats& stats = Need(soldier.GetComponent<CharacterStats>(), "stats of the soldier hit");
  // Health may go below zero: 100 with hits of 35 gives 65, 30, then -5, and the third hit kills.
  stats.health -= HitDamage();
  stats.alert = true;
  stats.alertLevel = 100;
  EnemyAI& ai = Need(soldier.GetComponent<EnemyAI>(), "brain of the soldier hit");
  // Runs once per soldier, and never for a PlayerSoldier or without a player. The flag is cleared
  // last, so later hits only take health and renew the alert. Allies are optional; the chase
  // starts without them too.
  if (ai.OnlyOnceChase && !ai.PlayerSoldier && hit.player) {
    if (auto* allies = soldier.GetComponent<AlliesBehavior>()) {
      allies->AlertEveryoneInsideRangeTowardsPlayer(40, hit.playerStats);
    }
    ai.target = hit.playerStats;
    ai.AI_State_Chase();
    ai.OnlyOnceChase = false;
  }
}

void HitReaction(GameObject& soldier) {
  EnemyAI& ai = Need(soldier.GetComponent<EnemyAI>(), "brain of the soldier hit");
  CharacterStats& stats = Need(ai.charStats, "stats of the soldier's brain");
  // A body does not flinch: the reaction would stand it up out of its death.
  if (stats.MeleeAttack || stats.dead || !stats.KillOnce) return;
  // Puts the gun back in its default position before the flinch plays; a soldier without that gun
  // skips this.
  if (ai.meleeWeaponPos.Gun) ai.meleeWeaponPos.Apply(ai.meleeWeaponPos.Default_GunPos);
  stats.BulletHit = true;
  engine::Animator& animator = Need(soldier.GetComponent<engine::Animator>(), "animator of the soldier hit");
  animator.applyRootMotion = true;
  animator.SetBool("BulletHit", true);
  if (ai.Enemy_Face_Animator) ai.Enemy_Face_Animator->SetBool("BulletHit", true);
  // Successive hits alternate between the two hit animations.
  const int n = animator.GetInteger("BulletHitNum");
  // 0 becomes 1 and 1 becomes 0; a larger number also falls back to 0.
  animator.SetInteger("BulletHitNum", n >= 1 ? 0 : n + 1);
}

// A lethal bullet hit. A soldier that died before keeps its counters and its objective report:
// only the feed shows the hit again.
void Kill(GameObject& soldier, const std::string& feedText, bool bodyPart) {
  CharacterStats& stats = Need(soldier.GetComponent<CharacterStats>(), "stats of the soldier killed");
  EnemyAI& ai = Need(soldier.GetComponent<EnemyAI>(), "brain of the soldier killed");
  // Kept from before the death runs, so the steps below all judge by the soldier's state at the
  // moment of the hit.
  const bool firstDeath = stats.KillOnce;
  // The sniper mission's soldiers stand at the top of the scene; a level's soldiers may sit in a
  // group, so the brain at the top is looked for only while that mission counts.
  if (bodyPart && firstDeath && hits::MissionCounts()) {
    CountMissionKill(Need(soldier.transform()->root()->gameObject()->GetComponent<EnemyAI>(), "brain at the root"));
  }
  // The feed is optional. Its text is empty when the body part has none of the three flags set.
  if (XP_Handling* feed = XP_Handling::Instance.get()) {
    feed->ReportLine(kKillLineColour, feedText, true);
    feed->CountKillInWindow();
  }
  // A hit on the soldier's own collider counts with the brain found on that object; body parts
  // were counted above through the root, so no kill is counted twice.
  if (!bodyPart && firstDeath) CountMissionKill(ai);
  Need(soldier.GetComponent<engine::Animator>(), "animator of the soldier killed").SetEnabled(true);
  RemoveFromDogSigth(&soldier);
  if (firstDeath) ReportObjective(stats);
  CountEnemyKill(&stats, EnemiesLeft(true, KillOptions::Speech::AfterDecrement));
  DropWeapon(ai);
  RemoveFromScheduler(&stats);
  stats.KillCharacter();
  // A soldier named "Boss" keeps its head collider, and so needs no head object here.
  if (soldier.GetName() != "Boss") DestroyHeadCollider(ai);
  EnableAfterDeadColliders(ai);
}

void DamageOrKill(const SoldierHit& hit, GameObject& soldier, const std::string& feedText, bool bodyPart) {
  Damage(hit, soldier);
  // Exactly zero is death: 50 health less 50 damage goes to Kill.
  if (soldier.GetComponent<CharacterStats>()->health > 0) {
    HitReaction(soldier);
  } else {
    Kill(soldier, feedText, bodyPart);
  }
}

// With several flags set, chest wins over arm and arm over leg.
std::string BodyPartText(const HitAtBodyPart& part) {
  if (part.ChestShoot) return "chestshoot";
  if (part.ArmShoot) return "armshoot";
  if (part.LegShoot) return "legshoot";
  return {};
}

void AwardHeadShot() {
  ScorePoints* score = ScorePoints::Instance.get();
  // The stored points grow even without a ScorePoints object, which only adds the head-shot tally
  // and the text on screen: 75 becomes 100.
  if (score) score->HeadShoots += 1;
  const float points = engine::PlayerPrefs::GetFloat("Points") + 25;
  engine::PlayerPrefs::SetFloat("Points", points);
  if (score && score->PointsText) score->PointsText->text = engine::ToString(points);
}

// Head shot in a scene with the first-person player: the soldier is the head's eighth ancestor.
void HeadShotKillWithPlayer(const SoldierHit& hit) {
  GameObject& soldier = *AncestorAt(*hit.struck.transform(), kHeadDepth).gameObject();
  CharacterStats& stats = Need(soldier.GetComponent<CharacterStats>(), "stats of the head's soldier");
  EnemyAI& ai = Need(soldier.GetComponent<EnemyAI>(), "brain of the head's soldier");
  const bool firstDeath = stats.KillOnce;
  if (firstDeath) CountMissionKill(ai);
  RemoveFromDogSigth(&soldier);
  // The soldier's allies are called towards the player before it dies, unless it is a
  // PlayerSoldier.
  if (auto* allies = soldier.GetComponent<AlliesBehavior>(); allies && !ai.PlayerSoldier) {
    allies->AlertEveryoneInsideRangeTowardsPlayer(40, hit.playerStats);
  }
  if (firstDeath) ReportObjective(stats);
  CountEnemyKill(&stats, EnemiesLeft(true, KillOptions::Speech::AfterDecrement));
  DropWeapon(ai);
  RemoveFromScheduler(&stats);
  // Set before KillCharacter so the death can tell a head shot from other kills.
  stats.KilledByHeadShoot = true;
  stats.KillCharacter();
  // Removes the capsule of the struck object itself, so ai.Head may be unset on this path.
  if (auto* capsule = hit.struck.GetComponent<engine::CapsuleCollider>()) engine::Destroy(capsule);
  EnableAfterDeadColliders(ai);
}

// Head shot without the player (sniper, turret and mounted-gun modes): the soldier is the root.
void HeadShotKillWithoutPlayer(const SoldierHit& hit) {
  GameObject& soldier = *hit.struck.transform()->root()->gameObject();
  CharacterStats* maybeStats = soldier.GetComponent<CharacterStats>();
  // Set ahead of KillCharacter. Missing stats are let pass until the Need below, so the marker,
  // the animator and the dog are dealt with first.
  if (maybeStats) maybeStats->DestroyTime = 5;
  EnemyAI& ai = Need(soldier.GetComponent<EnemyAI>(), "brain of the head's soldier");
  // This path does not call CountMissionKill, so it switches the marker off itself.
  if (auto* marker = ai.GetComponentInChildren<engine::hud::HudMarker>()) marker->SetEnabled(false);
  if (auto* animator = soldier.GetComponent<engine::Animator>()) animator->SetEnabled(true);
  RemoveFromDogSigth(&soldier);
  CharacterStats& stats = Need(maybeStats, "stats of the head's soldier");
  if (stats.KillOnce) ReportObjective(stats);
  CountEnemyKill(&stats, EnemiesLeft(false, KillOptions::Speech::BeforeDecrement));
  DropWeapon(ai);
  RemoveFromScheduler(&stats);
  stats.KilledByHeadShoot = true;
  stats.KillCharacter();
  if (soldier.GetName() != "Boss") DestroyHeadCollider(ai);
  EnableAfterDeadColliders(ai);
}

void HeadShot(const SoldierHit& hit) {
  if (auto* head = hit.struck.GetComponent<EnemyHead>()) head->HitOnHead = true;
  if (XP_Handling* feed = XP_Handling::Instance.get()) feed->ReportLine(kHeadShotLineColour, "headshoot1", false);
  // Points come before the kill steps, so they stay awarded if a missing object ends the hit
  // there. The sound comes last and plays only when the kill went through.
  AwardHeadShot();
  if (hit.player) {
    HeadShotKillWithPlayer(hit);
  } else {
    HeadShotKillWithoutPlayer(hit);
  }
  Need(SoundEffectsHelper::Instance, "sound service").HeadShootEffect();
}

Transform& TwoLevelsUp(GameObject& obj) {
  return AncestorAt(*obj.transform(), 2);
}

void GunnerDeath(GameObject& gunner) {
  Need(gunner.GetComponent<RagdollEnable>(), "ragdoll of the gunner").EnableRagdoll();
}

// Layer 28: a gunner counted by the mounted-gun counter.
void CountedGunnerHit(GameObject& gunner) {
  // A "MachineGunner" must have a turret two levels up; for other names it is optional. The caller
  // has checked the first parent, so only the second can be null.
  if (gunner.GetName() == "MachineGunner") {
    engine::Destroy(&Need(TwoLevelsUp(gunner).GetComponent<Turret>(), "turret of the gunner"));
  } else if (Transform* up = gunner.transform()->parent()->parent()) {
    if (auto* turret = up->GetComponent<Turret>()) engine::Destroy(turret);
  }
  GunnerDeath(gunner);
  if (EnemyCount1* counter = EnemyCount1::Instance.get()) {
    CharacterStats& stats = Need(gunner.GetComponent<CharacterStats>(), "stats of the gunner");
    // Clearing EnemyNotDied makes one gunner count once, even when its body is hit again in the 14
    // seconds before it is removed.
    if (stats.EnemyNotDied && counter->KillAllEnemies) {
      stats.EnemyNotDied = false;
      counter->CountDown();
    }
  }
  engine::Destroy(&gunner, 14);
}

// Layer 29: a gunner no counter counts.
void UncountedGunnerHit(GameObject& gunner) {
  // Here the turret is required whatever the name, and a missing one throws before the ragdoll
  // starts.
  engine::Destroy(&Need(TwoLevelsUp(gunner).GetComponent<Turret>(), "turret of the gunner"));
  GunnerDeath(gunner);
  engine::Destroy(&gunner, 14);
}

}  // namespace

GameObject* ResolveSoldierHit(const SoldierHit& hit) {
  GameObject& obj = hit.struck;
  // This does not end the resolution: the scientist still runs through the cases below.
  if (obj.GetName() == "Scientist") {
    Need(obj.GetComponentInChildren<PointCollision>(), "objective point of the scientist").BulletHitObjective();
    Need(obj.GetComponentInChildren<engine::Animator>(), "animator of the scientist").Play("death_from_the_front");
    obj.transform()->GetChild(1)->gameObject()->SetActive(false);
  }

  HitAtBodyPart* part = obj.GetComponent<HitAtBodyPart>();
  // Recorded even when the dog is attacking and the body-part case is passed over.
  if (part) hit.effects.hitAtBodyPart = part;
  // While the dog attacks the soldier this case is skipped, and the struck object is tried against
  // the later ones.
  if (part && !Need(Need(part->ParentObj, "soldier of the body part").GetComponent<CharacterStats>(),
                    "stats of the body part's soldier")
                   .DogAttacking) {
    // The collider sits on ParentObj, so this is ParentObj itself; the lookup makes a collider
    // there a requirement.
    GameObject& soldier =
        *Need(part->ParentObj->GetComponent<engine::Collider>(), "collider of the body part's soldier").gameObject();
    DamageOrKill(hit, soldier, BodyPartText(*part), true);
    return &soldier;
  }
  CharacterStats* own = obj.GetComponent<CharacterStats>();
  // Needs living stats, so a corpse struck on its own collider takes nothing here, while a body
  // part can still reach Kill again.
  if (hit.player && own && !own->DogAttacking && own->health > 0) {
    DamageOrKill(hit, obj, "kill", false);
  } else if (obj.GetName() == "Head") {
    HeadShot(hit);
  } else if (obj.layer == 28 && obj.transform()->parent()) {
    CountedGunnerHit(obj);
  } else if (obj.layer == 29) {
    UncountedGunnerHit(obj);
  }
  return nullptr;
}

}  // namespace game
