// The mounted machine gun: its fire loop and heat gauge, the casing pool, and what a shot does to
// what it hits (soldiers, scientists, emplacement gunners, aircraft, objective models) and to the
// enemies around.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Time.h"
#include "engine/ui/PointerHandlers.h"
#include "game/ai/EnemyAI.h"
#include "game/missions/PointsCollection.h"
#include "game/player/FPSPlayer.h"
#include "game/vehicles/Aircraft.h"
#include "game/vehicles/Turret.h"
#include "game/vehicles/MountedGunRig.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using gun_rig::Gun;
using testing_support::Obj;

std::string State(engine::Animator* a) {
  const auto info = a->GetCurrentAnimatorStateInfo(0);
  return info.IsName("RecoilAnimation") ? "RecoilAnimation" : info.IsName("Empty") ? "Empty" : "(none)";
}

TEST(MountedGunButton, PressAndReleaseHoldTheFireFlag) {
  testing_support::TestWorld w;
  w.world().CreateScene("hud");
  GameObject* button = Obj("Fire").With<game::FireMachineGun>().Build();
  engine::SendPointerDown(*button);
  EXPECT_TRUE(game::FireMachineGun::Fire);
  engine::SendPointerUp(*button);
  EXPECT_FALSE(game::FireMachineGun::Fire);
}

// Frames of 0.25 s, one shot every 0.5 s: a shot frame, then the timer runs out over two frames.
TEST(MountedGunFire, TheGaugeDrainsPerShotRefillsWhenIdleAndNeverStopsTheGun) {
  struct Case {
    const char* name;
    float speed;      // gauge units per second
    int heldFrames;
    int shots;
    float fillAfter;  // the gauge at the end of the hold
  };
  const Case cases[] = {
      {"a cool gun fires on frames 1, 4 and 7", 0.4f, 7, 3, 1 - 3 * 0.1f},
      {"a shot that empties the gauge does not stop the next one", 4.0f, 7, 3, 0},
      {"one frame held is one shot", 0.4f, 1, 1, 0.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gun g(c.speed);
    g.w.StepFrames(1);
    g.Hold(c.heldFrames);
    EXPECT_EQ(g.Shots(), c.shots);
    EXPECT_NEAR(g.gauge->fillAmount(), c.fillAfter, 1e-5f);
    EXPECT_TRUE(g.fire->OnlyOnceEmptyGunClip);
    // Button up: the gauge refills a frame's worth each frame, the recoil rests, no more shots.
    g.w.StepFrames(1);
    EXPECT_NEAR(g.gauge->fillAmount(), std::min(1.0f, c.fillAfter + c.speed * 0.25f), 1e-5f);
    EXPECT_EQ(State(g.recoil), "Empty");
    g.w.StepFrames(20);
    EXPECT_EQ(g.Shots(), c.shots);
    EXPECT_FLOAT_EQ(g.gauge->fillAmount(), 1);
    EXPECT_EQ(g.fire->timer, 0) << "an idle gun is ready at once";
  }
}

TEST(MountedGunFire, AShotPlaysTheRecoilAndAReleasedTimerKeepsRunningDown) {
  Gun g;
  g.w.StepFrames(1);
  game::FireMachineGun::Fire = true;
  g.w.StepFrames(1);
  EXPECT_EQ(State(g.recoil), "RecoilAnimation");
  EXPECT_FLOAT_EQ(g.fire->timer, 0.5f);
  game::FireMachineGun::Fire = false;
  g.w.StepFrames(1);
  EXPECT_FLOAT_EQ(g.fire->timer, 0.25f);
  // Pressed again before the interval is over: still no shot until it is.
  game::FireMachineGun::Fire = true;
  g.w.StepFrames(1);
  EXPECT_EQ(g.Shots(), 1);
  g.w.StepFrames(1);
  EXPECT_EQ(g.Shots(), 2);
}

TEST(MountedGunCasings, TenPooledCasingsAreEjectedInTurnAlongTheBarrelsRightAxis) {
  Gun g;
  g.mount->turretBarrels->SetLocalRotation(engine::Euler(0, 30, 0));
  g.mount->turnRate = 0;  // the barrels stay where they point
  g.w.StepFrames(1);
  for (GameObject* c : g.casings) EXPECT_FALSE(c->activeSelf()) << "the pool starts put away";
  const Vector3 right = g.mount->turretBarrels->right();
  for (int i = 0; i < 10; ++i) {
    g.Shot();
    EXPECT_TRUE(g.casings[i]->activeSelf()) << i;
    if (i + 1 < 10) {
      EXPECT_FALSE(g.casings[i + 1]->activeSelf()) << "taken in list order";
    }
  }
  // The ejection impulse: 3.5, 3 or 2.5 along the barrels' right axis (bodies of mass 1, no gravity).
  for (GameObject* c : g.casings) {
    const Vector3 v = c->GetComponent<engine::Rigidbody>()->velocity;
    const float along = engine::Dot(v, right);
    EXPECT_TRUE(std::abs(along - 3.5f) < 0.05f || std::abs(along - 3.0f) < 0.05f || std::abs(along - 2.5f) < 0.05f)
        << c->GetName() << " " << along;
    EXPECT_LT(engine::Magnitude(v - right * along), 0.05f);
  }
  // All ten in the air: a shot ejects none, and still fires its ray.
  GameObject* wall = Obj("Wall").At({0, 1, 10}).Build();
  wall->AddComponent<engine::BoxCollider>()->size = Vector3{40, 4, 1};
  g.w.StepFrames(1);
  g.Shot();
  ASSERT_EQ(g.impacts->hits.size(), 1u);
  EXPECT_EQ(g.impacts->hits[0].object, "Wall");
  // A casing put away is the next one used, at the spawn point's pose.
  g.casings[3]->SetActive(false);
  g.casings[3]->transform()->SetPosition({50, 50, 50});
  g.fire->Fire();
  EXPECT_TRUE(g.casings[3]->activeSelf());
  EXPECT_LT(engine::Distance(g.casings[3]->transform()->position(), g.fire->caseSpawn->position()), 1e-4f);
  (void)wall;
}

// Soldiers take 50 a hit; the kill counts once, however often the body is hit again.
TEST(MountedGunHits, TheShippedSoldierDiesOnTheSecondHitAndIsCountedOnce) {
  Gun g;
  GameObject* counterObj = Obj("EnemyCount").Children({Obj("a"), Obj("b")}).Build();
  auto* counter = counterObj->AddComponent<gun_rig::SpyEnemyCount>();
  auto soldier = g.SoldierAhead("Enemy", 10);
  g.Target("Wall", 20);
  g.w.StepFrames(1);
  counter->Counter = 2;
  counter->KillAllEnemies = true;
  soldier.stats->alert = false;

  g.Shot();
  EXPECT_FLOAT_EQ(soldier.stats->health, 50);
  EXPECT_FALSE(soldier.stats->dead);
  EXPECT_TRUE(soldier.stats->alert);
  EXPECT_EQ(soldier.stats->alertLevel, 100);
  EXPECT_EQ(soldier.brain->target.get(), g.gunStats) << "alerted soldiers chase the gun";
  EXPECT_EQ(counter->Counter, 2);

  g.Shot();
  EXPECT_TRUE(soldier.stats->dead);
  EXPECT_EQ(soldier.stats->DestroyTime, 5);
  EXPECT_FALSE(soldier.stats->EnemyNotDied);
  EXPECT_EQ(counter->Counter, 1);
  g.Shot();  // the body is hit again
  EXPECT_EQ(counter->Counter, 1);
  EXPECT_EQ(counter->panels, 0);
  EXPECT_EQ(g.impacts->hits.size(), 3u) << "every hit shows its impact";
  for (const auto& hit : g.impacts->hits) EXPECT_FALSE(hit.npc || hit.melee);
  const engine::Ref<GameObject> body(soldier.root);  // a reference tells when the object is gone
  g.w.StepSeconds(5.5f);
  EXPECT_FALSE(body) << "removed 5 s after its death";
}

TEST(MountedGunHits, ASoldierUnderADogAttackOrAlreadyDeadIsNotHurtButTheShotStillLands) {
  for (bool dogAttack : {true, false}) {
    SCOPED_TRACE(dogAttack ? "dog attack" : "no health");
    Gun g;
    auto soldier = g.SoldierAhead("Enemy", 10);
    g.w.StepFrames(1);
    soldier.stats->DogAttacking = dogAttack;
    soldier.stats->health = dogAttack ? 100 : 0;
    soldier.stats->alert = false;
    g.fire->Temp = Vector3{0, 0.5f, 0};
    g.Shot();
    EXPECT_FLOAT_EQ(soldier.stats->health, dogAttack ? 100 : 0);
    EXPECT_TRUE(soldier.stats->alert) << "the sweep around the gun still alerts";
    ASSERT_EQ(g.impacts->hits.size(), 1u);
    EXPECT_NEAR(g.impacts->hits[0].point.y, 1.5f, 1e-4f) << "the offset moves every hit point";
  }
}

// The alert sweeps: 20 m around the gun in the close levels, 28 m elsewhere, 10 m around a layer-24
// hit. Soldiers already alert keep their targets; emplacements always turn to the gun.
TEST(MountedGunHits, TheAlertSweepsReachByLevelAndLayer) {
  struct Case {
    int level;
    int hitLayer;
    float soldierX;  // the soldier stands aside, off the ray
    bool alerted;
  };
  const Case cases[] = {
      {3, 0, 24, true},   {5, 0, 24, false}, {16, 0, 24, false}, {17, 0, 24, true},
      {5, 0, 19, true},   {3, 0, 30, false}, {3, 24, 0, true},   {3, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", layer " + std::to_string(c.hitLayer) + ", x " +
                 std::to_string(c.soldierX));
    Gun g;
    engine::PlayerPrefs::SetInt("LevelSelected", c.level);
    g.Target("Wall", 40, c.hitLayer);
    // A soldier 8 m short of the wall is inside the layer-24 sweep when it stands on the line.
    const Vector3 at = c.soldierX == 0 ? Vector3{0.0f, 0.0f, 32.0f} : Vector3{c.soldierX, 0.0f, 0.0f};
    auto soldier = g.Shipped("Enemy", at + Vector3{0, -5, 0});  // below the ray
    g.w.StepFrames(1);
    soldier.stats->alert = false;
    g.Shot();
    EXPECT_EQ(soldier.stats->alert, c.alerted);
    EXPECT_EQ(soldier.brain->target.get() == g.gunStats, c.alerted);
  }
}

TEST(MountedGunHits, AlertSoldiersKeepTheirTargetsAndEmplacementsTurnToTheGun) {
  Gun g;
  g.Target("Wall", 40);
  auto soldier = g.Shipped("Enemy", {5, -5, 0});
  GameObject* emplacement = Obj("Emplacement").At({-6, 0, 0}).With<game::Turret>().Build();
  emplacement->AddComponent<engine::BoxCollider>();
  GameObject* other = Obj("Other").Build();
  g.w.StepFrames(1);
  auto* otherStats = other->AddComponent<game::CharacterStats>();
  soldier.stats->alert = true;
  soldier.brain->target = otherStats;
  g.Shot();
  EXPECT_EQ(soldier.brain->target.get(), otherStats);
  EXPECT_EQ(emplacement->GetComponent<game::Turret>()->target.get(), g.gunObj->transform());
}

TEST(MountedGunHits, AShotDownsAircraftAndBlowsTankersOnwardToTheNextPoint) {
  Gun g;
  GameObject* plane = g.Target("Plane", 30);
  plane->AddComponent<game::Aircraft>();
  g.w.StepFrames(1);
  g.Shot();
  EXPECT_TRUE(plane->GetComponent<game::Aircraft>()->Rotate);

  engine::DestroyImmediate(plane);
  GameObject* tanker = g.Target("Tanker", 30);
  auto* model = tanker->AddComponent<gun_rig::SpyModel>();
  model->Tanker = true;
  GameObject* chain = Obj("Point").With<gun_rig::SpyPoint>().Build();
  auto* point = chain->GetComponent<gun_rig::SpyPoint>();
  game::PointCollision::Instance = point;
  GameObject* next = Obj("Next Point").Inactive().Build();
  game::PointCollision::NextObj = next;
  g.w.StepFrames(1);
  g.Shot();
  EXPECT_EQ(model->destroyed, 1);
  ASSERT_EQ(point->completedBy.size(), 1u);
  EXPECT_EQ(point->completedBy[0], tanker);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_EQ(game::PointsCollection::Object.get(), next);

  // A model that is no tanker is only an impact.
  model->Tanker = false;
  g.Shot();
  EXPECT_EQ(model->destroyed, 1);
  EXPECT_EQ(g.impacts->hits.size(), 3u);
}

TEST(MountedGunHits, AScientistDropsAndReportsTheObjective) {
  Gun g;
  GameObject* scientist = g.Target("Scientist", 20);
  scientist->AddComponent<engine::CapsuleCollider>()->radius = 0.1f;
  GameObject* model = Obj("Model").Build(scientist->transform());
  auto controller = gun_rig::Controller({{"Idle", "death_from_the_front"}});
  auto* anim = model->AddComponent<engine::Animator>();
  anim->controller = controller.get();
  auto* point = Obj("Objective").With<gun_rig::SpyPoint>().Build(scientist->transform())->GetComponent<gun_rig::SpyPoint>();
  g.w.StepFrames(1);
  g.Shot();
  EXPECT_EQ(scientist->GetComponent<engine::CapsuleCollider>(), nullptr);
  EXPECT_EQ(point->objectiveHits, 1);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("death_from_the_front"));
}

// An emplacement gunner: two levels below its emplacement, on layer 28 (counted) or 29.
TEST(MountedGunHits, AGunnerSilencesItsEmplacementFallsAndIsCountedOnceOnLayer28) {
  struct Case {
    int layer;
    bool counterExists;
    int counterAfter;
  };
  const Case cases[] = {{28, true, 2}, {29, true, 3}, {28, false, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("layer " + std::to_string(c.layer) + (c.counterExists ? " with counter" : " without counter"));
    Gun g;
    GameObject* emplacement = Obj("Emplacement").With<game::Turret>().Children({Obj("Seat")}).Build();
    GameObject* gunner = g.Target("Gunner", 15, c.layer, emplacement->transform()->Find("Seat"));
    auto* ragdoll = gunner->AddComponent<gun_rig::SpyRagdoll>();
    gunner->AddComponent<game::CharacterStats>()->health = 0;  // the gunner's stats only count it
    gun_rig::SpyGunnerCount* counter = nullptr;
    if (c.counterExists) {
      counter = Obj("Gunners").Children({Obj("1"), Obj("2"), Obj("3")}).Build()->AddComponent<gun_rig::SpyGunnerCount>();
      counter->KillAllEnemies = true;
    }
    g.w.StepFrames(1);
    g.Shot();
    g.w.StepFrames(1);
    EXPECT_EQ(emplacement->GetComponent<game::Turret>(), nullptr) << "the emplacement falls silent";
    EXPECT_EQ(ragdoll->deaths, 1);
    g.Shot();  // hit again while it lies there
    if (counter) {
      EXPECT_EQ(counter->Counter, c.counterAfter);
    }
    EXPECT_EQ(g.impacts->hits.size(), 2u);
    const engine::Ref<GameObject> body(gunner);  // a reference tells when the object is gone
    g.w.StepSeconds(13.0f);
    EXPECT_TRUE(body);
    g.w.StepSeconds(1.5f);
    EXPECT_FALSE(body) << "removed 14 s after the first hit";
  }
}

// A gunner thrown off its seat has no grandparent: the hit still alerts and shows its impact.
TEST(MountedGunHits, AGunnerWithoutItsEmplacementStillTakesTheShot) {
  Gun g;
  GameObject* gunner = g.Target("Gunner", 15, 28);
  gunner->AddComponent<gun_rig::SpyRagdoll>();
  auto soldier = g.Shipped("Enemy", {5, -5, 0});
  g.w.StepFrames(1);
  soldier.stats->alert = false;
  g.Shot();
  EXPECT_EQ(gunner->GetComponent<gun_rig::SpyRagdoll>()->deaths, 1);
  EXPECT_TRUE(soldier.stats->alert);
  EXPECT_EQ(g.impacts->hits.size(), 1u);
}

TEST(MountedGunHits, AHeadHitKillsTheSoldierAndCountsItOnce) {
  Gun g;
  GameObject* banner = Obj("HeadShoot").Inactive().Build();
  g.sounds->HeadShootObj = banner;
  GameObject* counterObj = Obj("EnemyCount").Children({Obj("a")}).Build();
  auto* counter = counterObj->AddComponent<gun_rig::SpyEnemyCount>();
  auto soldier = g.Shipped("Enemy", {0, -5, 20});
  GameObject* head = g.Target("mixamorig:Head", 20, 0, soldier.root->transform());
  head->transform()->SetPosition({0, 1, 20});
  g.w.StepFrames(1);
  ASSERT_TRUE(engine::Alive(head));
  counter->Counter = 1;
  counter->KillAllEnemies = true;
  g.Shot();
  EXPECT_FLOAT_EQ(soldier.stats->health, 0);
  EXPECT_EQ(soldier.stats->DestroyTime, 5);
  EXPECT_EQ(counter->Counter, 0);
  EXPECT_EQ(counter->panels, 1);
  EXPECT_TRUE(banner->activeSelf()) << "the head-shot banner";
  g.Shot();  // the head again, on a dead soldier
  EXPECT_EQ(counter->Counter, 0);
}

}  // namespace
