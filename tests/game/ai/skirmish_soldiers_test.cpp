// The shipped soldiers fighting in the shipped Skirmish and Convoy scenes, ticked by the real
// scheduler and dispatchers: what a corpse, an ally's burst, an ally's aim, a shot's trail, a
// wall and a truck's landing do in a level.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/KillContract.h"
#include "game/player/FPSPlayer.h"
#include "game/vehicles/TruckEnemyInstantiation.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::CharacterStats;
using game::EnemyAI;
using AIstates = EnemyAI::AIstates;

class ShippedLevel : public ::testing::Test {
 protected:
  testing_support::TestWorld w;  // the source tree's content
  testing_support::MemoryPrefs prefs;

  void Load(const char* scene) {
    w.world().LoadSceneNow(scene);
    w.StepFrames(1);
  }
  static EnemyAI* Soldier(const std::string& name) {
    GameObject* obj = GameObject::Find(name);
    return obj ? obj->GetComponent<EnemyAI>() : nullptr;
  }
  static engine::NavMeshAgent* Agent(EnemyAI* ai) { return ai->GetComponent<engine::NavMeshAgent>(); }
  static game::FPSPlayer* Player() { return game::FPSPlayer::Instance.get(); }
  // Steps frame by frame until `done` holds (true) or the time runs out (false).
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      w.StepFrames(1);
    }
    return done();
  }
  static float Flat(const Vector3& a, const Vector3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
};

// A soldier killed while its sighting's delayed state call is still pending stays a corpse: its
// agent stays off, so it is no invisible obstacle, and it takes no fighting state.
TEST_F(ShippedLevel, ACorpseTakesNoStateFromAPendingCall) {
  Load("Skirmish");
  EnemyAI* enemy = Soldier("Enemy 1");
  ASSERT_NE(enemy, nullptr);
  ASSERT_TRUE(StepUntil([&] { return enemy->IsInvoking("AI_State_HasTarget"); }, 2)) << "it sees the player";
  game::KillSoldier(enemy->charStats.get());
  ASSERT_FALSE(Agent(enemy)->enabled());
  w.StepFrames(3);
  EXPECT_FALSE(enemy->IsInvoking("AI_State_HasTarget"));
  EXPECT_FALSE(Agent(enemy)->enabled()) << "the corpse's agent was switched back on";
  EXPECT_NE(enemy->aiStates, AIstates::hastarget);
}

// An ally's bursts alarm no enemy: a patrolling enemy within 10 m of a firing ally never takes
// the ally's target (another enemy) as its own.
TEST_F(ShippedLevel, AnAllysBurstAlertsNoEnemy) {
  Load("Skirmish");
  const engine::Ref<EnemyAI> ally = Soldier("Ally 1");
  EnemyAI* bystander = Soldier("Enemy 3");
  ASSERT_TRUE(ally && bystander);
  // The ally off to the side, out of the enemies' line of fire at the player; the bystander
  // 9 m behind it, facing away, beyond the 20 m that a hit enemy's alarm reaches.
  ally->transform()->SetPosition({-8, 0, -5});
  bystander->transform()->SetPositionAndRotation({-9, 0, -14}, engine::LookRotation(Vector3{0, 0, -1}));
  w.StepFrames(2);
  ASSERT_EQ(bystander->aiStates, AIstates::patrol);

  int bursts = 0;
  bool wasShooting = false;
  for (int i = 0; i < 60 * 12 && ally && !ally->IsDead(); ++i) {
    w.StepFrames(1);
    const bool shooting = ally->attackBehavior->startShooting;
    bursts += shooting && !wasShooting;
    wasShooting = shooting;
    CharacterStats* taken = bystander->target.get();
    ASSERT_FALSE(taken && taken->team == bystander->charStats->team)
        << "at " << i / 60.0f << " s the enemy targets its comrade " << taken->gameObject()->GetName();
  }
  EXPECT_GE(bursts, 2) << "the ally kept firing";
}

// An ally that takes a target keeps its agent stopped from the moment it enters `hastarget`.
TEST_F(ShippedLevel, AnAllyWithATargetStaysStopped) {
  Load("Skirmish");
  EnemyAI* ally = Soldier("Ally 1");
  ASSERT_NE(ally, nullptr);
  int framesWithTarget = 0;
  for (int i = 0; i < 60 * 3; ++i) {
    w.StepFrames(1);
    if (ally->aiStates != AIstates::hastarget) continue;
    ++framesWithTarget;
    ASSERT_TRUE(Agent(ally)->isStopped()) << "frame " << framesWithTarget << " in hastarget";
  }
  EXPECT_GT(framesWithTarget, 60);
}

// The soldiers' shots draw trails from pool entry 20, from the muzzle of the soldier that fired.
TEST_F(ShippedLevel, SoldiersShotsDrawTrails) {
  Load("Skirmish");
  GameObject* pool = GameObject::Find("Object Pool");
  ASSERT_NE(pool, nullptr);
  std::vector<Vector3> muzzles;
  for (const char* name : {"Enemy 1", "Enemy 2", "Ally 1", "Ally 2"}) {
    EnemyAI* s = Soldier(name);
    ASSERT_TRUE(s && s->attackBehavior->StartingPos_BulletTrail) << name;
  }
  bool seen = false, fromAMuzzle = false;
  StepUntil([&] {
    for (engine::LineRenderer* line : pool->GetComponentsInChildren<engine::LineRenderer>()) {
      if (line->gameObject()->GetName() != "BulletTrail(Clone)") continue;
      seen = true;
      for (const char* name : {"Enemy 1", "Enemy 2", "Ally 1", "Ally 2"}) {
        const Vector3 muzzle = Soldier(name)->attackBehavior->StartingPos_BulletTrail->transform()->position();
        fromAMuzzle |= glm::length(line->GetPosition(0) - muzzle) < 0.5f;
      }
    }
    return seen;
  }, 10);
  EXPECT_TRUE(seen) << "no trail was shown";
  EXPECT_TRUE(fromAMuzzle);
}

// A shot whose trail cannot be drawn (no muzzle point, no pool) still flies and hurts.
TEST_F(ShippedLevel, AShotWithoutItsTrailStillHurts) {
  for (bool noPool : {false, true}) {
    SCOPED_TRACE(noPool ? "the pool is gone" : "the soldiers have no muzzle point");
    Load("Skirmish");
    if (noPool) {
      engine::DestroyImmediate(GameObject::Find("Object Pool"));
    } else {
      for (const char* name : {"Enemy 1", "Enemy 2"}) Soldier(name)->attackBehavior->StartingPos_BulletTrail = nullptr;
    }
    ASSERT_NE(Player(), nullptr);
    const float full = Player()->hitPoints;
    EXPECT_TRUE(StepUntil([&] { return Player()->hitPoints < full; }, 20)) << "no shot reached the player";
  }
}

// Enemy fire stops at a wall: a wall that rises between the player and an enemy in mid-burst
// takes every shot of that burst, although the burst aims on at the player behind it.
TEST_F(ShippedLevel, AWallStopsEnemyFire) {
  Load("Skirmish");
  for (const char* name : {"Ally 1", "Ally 2"}) engine::DestroyImmediate(GameObject::Find(name));
  game::AttackBehavior::baseOffset = 0;  // every shot flies at the last known position
  EnemyAI* enemy = Soldier("Enemy 2");
  game::AttackBehavior* gun = enemy->attackBehavior.get();
  ASSERT_TRUE(StepUntil([&] {
    return enemy->aiStates == AIstates::attack && gun->startShooting && gun->timesShot == 0 && gun->timesToShoot >= 3;
  }, 40)) << "no long burst";

  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition(Player()->transform()->position() + Vector3{0, 1, 1.2f});
  wall->AddComponent<engine::BoxCollider>()->size = {12, 4, 0.3f};
  const float full = Player()->hitPoints;
  StepUntil([&] { return !gun->startShooting && !gun->IsInvoking("BulletHit"); }, 3);
  const int shots = gun->timesShot;
  w.StepSeconds(0.15f);
  EXPECT_GE(shots, 3) << "the burst went on behind the wall";
  EXPECT_EQ(Player()->hitPoints, full) << "a shot went through the wall";
}

// A truck's rider lands on the truck's first spawn point when its jump ends, then walks on to
// its destination.
TEST_F(ShippedLevel, ATruckRiderLandsOnTheTrucksFirstSpawnPointAndWalks) {
  Load("Convoy");
  const auto trucks = engine::FindObjectsOfType<game::TruckEnemyInstantiation>(true);
  ASSERT_EQ(trucks.size(), 1u);
  GameObject* truck = trucks.front()->gameObject();
  truck->SetActive(true);  // as the ambush volume does
  w.StepFrames(1);
  EnemyAI* rider = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    for (EnemyAI* ai : engine::FindObjectsOfType<EnemyAI>())
      if (ai->aiStates == AIstates::jumpingFromTruck) rider = ai;
    return rider != nullptr;
  }, 1));
  Vector3 riding{0, 0, 0};
  ASSERT_TRUE(StepUntil([&] {
    if (rider->aiStates == AIstates::jumpingFromTruck) riding = rider->transform()->position();
    return rider->aiStates != AIstates::jumpingFromTruck;
  }, 3));
  EXPECT_EQ(rider->aiStates, AIstates::moveToPos);

  const Vector3 spawn = truck->transform()->Find("Spawn 1")->position();
  engine::NavMeshHit onMesh;
  ASSERT_TRUE(engine::NavMesh::SamplePosition(spawn, onMesh, 2.5f, engine::NavMesh::AllAreas));
  EXPECT_LT(Flat(rider->transform()->position(), onMesh.position), 0.1f) << "landed on the first spawn point";
  EXPECT_GT(Flat(riding, onMesh.position), 0.2f) << "which is not where its ride ended";
  ASSERT_TRUE(Agent(rider)->enabled() && Agent(rider)->isOnNavMesh());

  ASSERT_TRUE(rider->PointOfInterest);
  const Vector3 goal = rider->PointOfInterest->transform()->position();
  EXPECT_TRUE(StepUntil([&] { return Flat(rider->transform()->position(), goal) < 3.5f; }, 15)) << "it walked on";
}

}  // namespace
