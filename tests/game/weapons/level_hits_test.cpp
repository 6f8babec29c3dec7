// Player hits on the soldiers of the shipped level scene "1" (level 5, whose soldiers stand in the
// "Level_5" group): kills by body part and by head shot reach the enemies-left counter, and a
// dead soldier stays dead whatever hits it next.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/missions/EnemyCount.h"
#include "game/weapons/ExplosiveObject.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponPickup2.h"
#include "game/weapons/WeaponEffects.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;

// Paths from the soldier's root down its skeleton. The arm and the head both hang below the chest,
// but a hit names the exact collider, so the three count as separate body parts.
constexpr const char* kArm = "Rig/Armature/Hips/Spine/Chest/UpperChest/LeftShoulder/LeftUpperArm";
constexpr const char* kChest = "Rig/Armature/Hips/Spine/Chest/UpperChest";
constexpr const char* kHead = "Rig/Armature/Hips/Spine/Chest/UpperChest/Neck/Head";

class LevelFiveHits : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mode and level must be stored before the scene loads, because the scene picks its level
    // group from them while it starts.
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", 5);
    w.world().LoadSceneNow("1");
    // The level runs for a second before anything is read, so the singletons exist and the counter
    // holds its starting value when startCount is taken.
    w.StepSeconds(1);
    ASSERT_TRUE(WeaponEffects::Instance);
    ASSERT_TRUE(EnemyCount::Instance);
    enemy = GameObject::Find("Level_5")->transform()->Find("Enemies/Enemy 1")->gameObject();
    ASSERT_NE(enemy, nullptr);
    stats = enemy->GetComponent<CharacterStats>();
    startCount = EnemyCount::Instance->Counter;
  }

  // One player bullet on the soldier's collider at `path`, as the weapon's hit hands it on.
  bool Shoot(const std::string& path) {
    // The path must lead to an object that has a collider. The collider's own position serves as
    // the hit point.
    engine::Collider* col = enemy->transform()->Find(path)->gameObject()->GetComponent<engine::Collider>();
    return WeaponEffects::Instance->ImpactEffects(col, col->transform()->position(), false, false, {0, 0, -1});
  }

  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  // The Ref tests false once its object is destroyed, which lets a test check that a body is still
  // there. The plain stats pointer belongs to this soldier and must be fetched again whenever
  // enemy is pointed at another one.
  engine::Ref<GameObject> enemy;
  CharacterStats* stats = nullptr;
  int startCount = 0;
};

TEST_F(LevelFiveHits, ABodyPartKillInsideTheLevelGroupCountsAndDropsTheWeapon) {
  ASSERT_GT(startCount, 0);
  // One point of health left makes a single arm hit deadly.
  stats->health = 1;
  EXPECT_TRUE(Shoot(kArm)) << "the hit runs to its end";
  EXPECT_EQ(EnemyCount::Instance->Counter, startCount - 1);
  EXPECT_FALSE(stats->EnemyNotDied);
  EXPECT_FALSE(stats->KillOnce);
  EXPECT_TRUE(enemy->GetComponent<EnemyAI>()->WeaponPickup->activeSelf());
  // The message after the check is evaluated only when the check fails, so front() is not called
  // on an empty list.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

TEST_F(LevelFiveHits, AHeadShotSoldierStaysDeadWhenItsBodyIsShotAfterwards) {
  engine::Animator* anim = enemy->GetComponent<engine::Animator>();
  // Health is left as the level set it: a single head shot must kill at full strength, unlike the
  // body hits in the other tests.
  ASSERT_TRUE(Shoot(kHead));
  EXPECT_EQ(EnemyCount::Instance->Counter, startCount - 1);
  w.StepFrames(2);
  for (const char* part : {kChest, kArm, kChest}) {
    SCOPED_TRACE(part);
    // The result is ignored, because what matters is the state ten frames later: no health, no hit
    // reaction and the animator still in the head-shot state.
    Shoot(part);
    w.StepFrames(10);
    EXPECT_LE(stats->health, 0) << "a dead soldier has no health left";
    EXPECT_FALSE(stats->BulletHit) << "no hit reaction on a corpse";
    EXPECT_FALSE(anim->GetBool("BulletHit"));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("headshot"));
  }
  // Checked once more after the three extra hits, as any of them could have taken a second soldier
  // off the counter.
  EXPECT_EQ(EnemyCount::Instance->Counter, startCount - 1) << "counted once";
}

TEST_F(LevelFiveHits, AKilledSoldierReadsDeadWhateverKilledIt) {
  enum class Killer { BodyPart, HeadShot, Blast };
  struct Case {
    const char* name;
    const char* soldier;
    Killer killer;
  };
  // Every killer gets a soldier of its own from the same loaded level, so no case starts with a
  // body left by another.
  const Case cases[] = {{"body part", "Enemy 3", Killer::BodyPart},
                        {"head shot", "Enemy 2", Killer::HeadShot},
                        {"blast", "Enemy 5", Killer::Blast}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enemy = GameObject::Find("Level_5")->transform()->Find(std::string("Enemies/") + c.soldier)->gameObject();
    stats = enemy->GetComponent<CharacterStats>();
    stats->health = 1;
    if (c.killer == Killer::Blast) {
      // The drum stands 1.5 units beside the soldier, near enough for its blast to reach him.
      GameObject* drum = engine::Instantiate(w.world().LoadPrefab("props/ExplosiveDrum"),
                                             enemy->transform()->position() + engine::Vector3{1.5f, 0, 0},
                                             engine::kIdentity);
      // Physics must learn the new drum's position before it explodes, or the blast could be
      // worked out from stale collider places.
      engine::Physics::SyncTransforms();
      w.StepFrames(1);
      drum->GetComponent<ExplosiveObject>()->ApplyDamage(1000);
      // The blast gets 0.3 s to take effect, whereas a bullet's result is there as soon as the
      // call returns.
      w.StepSeconds(0.3f);
      EXPECT_TRUE(stats->BlastDeath);
    } else {
      ASSERT_TRUE(Shoot(c.killer == Killer::HeadShot ? kHead : kChest));
    }
    // Kill flag, dead flag, health and AI state must agree, whichever path the death took.
    EXPECT_FALSE(stats->KillOnce);
    EXPECT_TRUE(stats->dead);
    EXPECT_LE(stats->health, 0);
    EXPECT_EQ(enemy->GetComponent<EnemyAI>()->aiStates, EnemyAI::AIstates::dead);
  }
}

TEST_F(LevelFiveHits, TakingADeadSoldiersWeaponLeavesTheBodyAndTheWeaponCanBeSeen) {
  for (const char* who : {"Enemies/Enemy 4", "Allies/Ally 1"}) {
    SCOPED_TRACE(who);
    enemy = GameObject::Find("Level_5")->transform()->Find(who)->gameObject();
    stats = enemy->GetComponent<CharacterStats>();
    stats->health = 1;
    ASSERT_TRUE(Shoot(kChest));
    // Held as a Ref because the pick-up destroys the object; the check further down needs it to
    // read as gone instead of dangling.
    engine::Ref<GameObject> dropped = enemy->GetComponent<EnemyAI>()->WeaponPickup;
    // Active in the hierarchy also demands active parents, so a weapon switched on below a hidden
    // object would not pass.
    ASSERT_TRUE(dropped && dropped->activeInHierarchy());
    auto* renderer = dropped->GetComponentInChildren<engine::MeshRenderer>();
    EXPECT_NE(renderer, nullptr) << "the dropped weapon is drawn";
    if (renderer) {
      EXPECT_TRUE(renderer->enabled());
      auto* filter = renderer->GetComponent<engine::MeshFilter>();
      EXPECT_TRUE(filter && filter->sharedMesh);
    }
    auto* pickup = dropped->GetComponentInChildren<WeaponPickup2>();
    ASSERT_NE(pickup, nullptr);
    w.StepFrames(2);

    WeaponBehavior& weapon =
        *PlayerWeapons::Instance->weaponOrder.at(pickup->weaponNumber)->GetComponent<WeaponBehavior>();
    // Both values are saved before the pick-up changes them, as the expected outcome depends on
    // whether the player already had this weapon.
    const bool carried = weapon.haveWeapon;
    const int ammo = weapon.ammo;
    pickup->PickUpItem();
    w.StepSeconds(1);
    // A weapon already carried gains ammo, or sits at its maximum when there was no room for more.
    // One not carried before must now be owned.
    EXPECT_TRUE(carried ? weapon.ammo > ammo || weapon.ammo == weapon.maxAmmo : weapon.haveWeapon);
    EXPECT_FALSE(dropped) << "the pick-up is gone";
    ASSERT_TRUE(enemy) << "the body stays";
    EXPECT_TRUE(enemy->GetComponent<CharacterStats>()->dead);
  }
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A killed soldier falls: its body lies down within a second, whichever death it dies, and stays
// down.
TEST_F(LevelFiveHits, AKilledSoldiersBodyLiesDown) {
  // The head shot uses the fixture's Enemy 1; the end of the loop body then moves on to Enemy 2,
  // so the chest shot meets a soldier who is still standing.
  for (const char* part : {kHead, kChest}) {
    SCOPED_TRACE(part);
    stats->health = 1;
    ASSERT_TRUE(Shoot(part));
    engine::Transform* body = enemy->transform()->Find("GermanSoldier/Body");
    ASSERT_NE(body, nullptr);
    w.StepSeconds(1);
    const engine::Vector3 up = body->up();
    // The y part of the up axis is 1 for an upright body and 0 for a flat one, so 0.2 allows about
    // 11.5 degrees of tilt from the horizontal. The absolute value accepts a fall to either side.
    EXPECT_LT(std::fabs(up.y), 0.2f) << "the body's long axis lies flat, not upright";
    EXPECT_LT(body->position().y, 0.5f);
    // Looks again four seconds after the shot, to catch a body that gets back up once the death
    // animation has ended.
    w.StepSeconds(3);
    EXPECT_LT(std::fabs(body->up().y), 0.2f) << "and stays down";
    enemy = GameObject::Find("Level_5")->transform()->Find("Enemies/Enemy 2")->gameObject();
    stats = enemy->GetComponent<CharacterStats>();
  }
}

}  // namespace
}  // namespace game
