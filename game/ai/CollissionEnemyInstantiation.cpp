/*
 * Turns the player's entry into a volume, the object's start or a delay into one hand-over of a
 * spawn list to InstantiatingEnemies. On entry it first switches scene objects, sends the listed
 * allies after the player and sweeps unwanted soldiers out of the EnemiesManager list; the truck
 * and the hand-over come last, so that new arrivals escape the sweep. OnlyOnce is the gate that
 * entry tests and each route clears. When the player leaves, the whole object is switched off.
 */
#include "game/ai/CollissionEnemyInstantiation.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/DogScript.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/InstantiatingEnemies.h"
#include "game/ai/KillContract.h"
#include "game/ai/SoldierContext.h"
#include "game/player/FPSPlayer.h"

namespace game {

bool CollissionEnemyInstantiation::GunInteriorSlowMooIsOnPriority = false;

// Repeats the value of the definition above, so the two have to be changed together.
KESTREL_STATICS(CollissionEnemyInstantiation) {
  CollissionEnemyInstantiation::GunInteriorSlowMooIsOnPriority = false;
}

namespace {
constexpr float kFarAway = 20;

// A soldier's character record; a soldier without one fails the step.
CharacterStats& StatsOf(EnemyAI& ai) {
  return *engine::Ref<CharacterStats>(ai.GetComponent<CharacterStats>());
}

// Scene references may be left unset; those are skipped.
void SetShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
  if (engine::GameObject* o = obj.get()) o->SetActive(shown);
}
}  // namespace

void CollissionEnemyInstantiation::Start() {
  // Done before the early return below, so the other volume is switched off in each start mode.
  SetShown(DeactiveOtherCollissionEnemyInstantiation, false);
  if (DelayInstantiation) {
    // The method is found by its name, so this string has to match the one registered at the end
    // of the component description. A delay takes precedence over OnStartInstantiation.
    Invoke("DelayInstantiationFunc", DelayTime);
    return;
  }
  if (OnStartInstantiation) {
    if (enemiesInstantiation.InstantiateEnemy) HandOver();
    OnlyOnce = false;
  }
}

void CollissionEnemyInstantiation::DelayInstantiationFunc() {
  if (enemiesInstantiation.InstantiateEnemy) HandOver();
  OnlyOnce = false;
}

void CollissionEnemyInstantiation::HandOver() {
  // ColInstantiateEnemiesFunc takes no argument; the spawner gets the volume through this field,
  // which therefore has to be set before the call.
  InstantiatingEnemies::Instance->colEnemyInstantiation = this;
  InstantiatingEnemies::Instance->ColInstantiateEnemiesFunc();
}

void CollissionEnemyInstantiation::RemoveFromDogSigth(engine::GameObject* obj) {
  // The game:: prefix is needed: without it the name would find this method itself, which has the
  // same parameter, and the call would recurse without end.
  if (DogScript::Instance) game::RemoveFromDogSigth(obj);
}

void CollissionEnemyInstantiation::Despawn(EnemyAI* enemy) {
  // No visible death and no objective report: the soldier is simply gone.
  KillOptions options;
  options.reportObjective = false;
  options.despawn = true;
  KillSoldier(&StatsOf(*enemy), options);
}

void CollissionEnemyInstantiation::OnTriggerEnter(engine::Collider* other) {
  if (!OnlyOnce || !other || !other->GetComponent<FPSPlayer>()) return;
  // A function-local static, so all volumes share one limiter for their failure messages.
  static engine::LogRateLimit failures;
  engine::Guarded(failures, this, "OnTriggerEnter", [&] {
    SetShown(DisableObj, false);
    SetShown(EnableObj, true);
    SetShown(EnableObj2, true);

    CharacterStats* player = soldier::PlayerStats();
    for (const engine::Ref<EnemyAI>& ally : AlertAllies) {
      EnemyAI* ai = ally.get();
      if (!ai) continue;
      CharacterStats& stats = StatsOf(*ai);
      // The state is written directly, so the ally goes into the chase with the player as target
      // without having to notice anything first.
      stats.alert = true;
      stats.alertLevel = 100;
      ai->target = player;
      ai->aiStates = EnemyAI::AIstates::chase;
    }

    EnemiesManager& manager = *EnemiesManager::Instance;
    std::vector<engine::Ref<EnemyAI>>& enemies = manager.AllEnemies;
    // Each despawn takes the soldier off the list, so the same position is examined again.
    auto sweep = [&](auto&& shouldGo) {
      for (std::size_t i = 0; i < enemies.size();) {
        // A copy rather than a reference to the element, because a despawn shifts the list and the
        // slot would then hold another soldier.
        EnemyObj = enemies[i];
        // A soldier destroyed without leaving the list is gone already.
        if (!EnemyObj) {
          enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(i));
          continue;
        }
        const std::size_t before = enemies.size();
        if (shouldGo(*EnemyObj)) Despawn(EnemyObj.get());
        // With A, B, C in the list, removing A shrinks it from 3 to 2 and i stays 0, where B now
        // stands. If the size has not changed, i moves on, so the loop ends even when a soldier
        // stays listed.
        if (enemies.size() == before) ++i;
      }
      EnemyObj = nullptr;
    };
    if (DisableAllActiveEnemies) {
      // Soldiers marked as a main objective are spared.
      sweep([](EnemyAI& enemy) { return !StatsOf(enemy).MainObjective; });
    }
    if (DisableFarAwayEnemies) {
      engine::Transform& body = *FPSPlayer::Instance->transform();
      const engine::Vector3 at = body.position();
      const engine::Vector3 facing = body.forward();
      sweep([&](EnemyAI& enemy) {
        const engine::Vector3 pos = enemy.transform()->position();
        // The dot product is positive for a soldier behind the player. With the player at z 0
        // facing +z, a soldier at z -25 gives 25 and goes, while one at z 25 gives -25 and stays.
        // Position alone decides here.
        return engine::Distance(at, pos) > kFarAway && engine::Dot(at - pos, facing) > 0;
      });
    }

    if (engine::GameObject* truck = enemiesInstantiation.Truck_with_Enemies.get()) {
      // Detached from any parent, the truck does not depend on this object, which OnTriggerExit
      // switches off.
      truck->transform()->SetParent(nullptr);
      truck->SetActive(true);
    }
    if (enemiesInstantiation.InstantiateEnemy) HandOver();
    // Cleared last, so an exception thrown by an earlier step leaves the gate open.
    OnlyOnce = false;
  });
}

void CollissionEnemyInstantiation::OnTriggerExit(engine::Collider* other) {
  // OnlyOnce is not consulted: the object goes inactive on exit whether or not the spawn list was
  // handed over.
  if (other && other->GetComponent<FPSPlayer>()) gameObject()->SetActive(false);
}

using Volume = CollissionEnemyInstantiation;
using VolumePoint = CollissionEnemyInstantiation::PointOfInterestEnemy;
using VolumeRecord = CollissionEnemyInstantiation::EnemiesInstantiation2;

KESTREL_DESCRIBE_NAMED(VolumePoint, "CollissionEnemyInstantiation.PointOfInterestEnemy", "") {
  t.Field("PointOfInterest", &VolumePoint::PointOfInterest);
  t.Field("EnemyCanBeAlertingOrSeePlayer", &VolumePoint::EnemyCanBeAlertingOrSeePlayer);
}

KESTREL_DESCRIBE_NAMED(VolumeRecord, "CollissionEnemyInstantiation.EnemiesInstantiation2", "") {
  t.Field("InstantiateEnemy", &VolumeRecord::InstantiateEnemy);
  t.Field("SlowMooEnable", &VolumeRecord::SlowMooEnable);
  t.Field("GunInteriorSlowMoo", &VolumeRecord::GunInteriorSlowMoo);
  t.Field("CanCrouch", &VolumeRecord::CanCrouch);
  t.Field("PositionsOfInstantiation", &VolumeRecord::PositionsOfInstantiation);
  t.Field("PointOfInterest", &VolumeRecord::PointOfInterest);
  t.Field("AirborneEnemy", &VolumeRecord::AirborneEnemy);
  t.Field("FullyAutomaticRifle", &VolumeRecord::FullyAutomaticRifle);
  t.Field("MeleeAttackOnStart", &VolumeRecord::MeleeAttackOnStart);
  t.Field("MeeleAttackWhenReload", &VolumeRecord::MeeleAttackWhenReload);
  t.Field("DelayBetweenInstantation", &VolumeRecord::DelayBetweenInstantation);
  t.Field("Truck_with_Enemies", &VolumeRecord::Truck_with_Enemies);
  t.Field("ParatroperSpeed", &VolumeRecord::ParatroperSpeed);
}

KESTREL_COMPONENT(CollissionEnemyInstantiation, Behaviour) {
  t.Field("enemiesInstantiation", &Volume::enemiesInstantiation);
  t.Field("OnlyOnce", &Volume::OnlyOnce);
  t.Field("OnStartInstantiation", &Volume::OnStartInstantiation);
  t.Field("DelayInstantiation", &Volume::DelayInstantiation);
  t.Field("DelayTime", &Volume::DelayTime);
  t.Field("DisableFarAwayEnemies", &Volume::DisableFarAwayEnemies);
  t.Field("DisableAllActiveEnemies", &Volume::DisableAllActiveEnemies);
  t.Field("DeactiveOtherCollissionEnemyInstantiation", &Volume::DeactiveOtherCollissionEnemyInstantiation);
  t.Field("AlertAllies", &Volume::AlertAllies);
  t.Field("EnableObj", &Volume::EnableObj);
  t.Field("EnableObj2", &Volume::EnableObj2);
  t.Field("DisableObj", &Volume::DisableObj);
  t.Field("EnemyObj", &Volume::EnemyObj);
  // Registered because Start invokes it by this string.
  t.Method("DelayInstantiationFunc", &Volume::DelayInstantiationFunc);
  t.Method("RemoveFromDogSigth", &Volume::RemoveFromDogSigth);
}

}  // namespace game
