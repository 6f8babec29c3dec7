// One shot's resolution: the walk along the ray, the player's damage, the other side's damage, the
// kill and the victim turning on the shooter.
#include "enemy_ai_rig.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/SeededRandom.h"

namespace soldier_rig {
namespace {

// Fires single shots along a prepared lane and checks who is hurt and how the victim reacts.
// Shooter and Victim place soldiers that are no longer stepped by the scheduler, Volumes adds
// obstacles, and Fire resolves one shot at once through BulletHit, without aiming or burst clocks.
// Results are read from health, alertLevel, target and state right after the shot. Tests with
// several rows switch off the old victim or move to a new lane, because anything left on the ray
// would change the next result.
class AttackHitsTest : public Battlefield {
 protected:
  Soldier shooter;

  void SetUp() override {
    Battlefield::SetUp();
    AttackBehavior::baseOffset = 0;  // every shot flies straight at the aim point
  }

  // A shooter at the origin aiming down +z at chest height (1.1 m, the height the shot leaves at).
  void Shooter(bool ally = false) {
    shooter = AddSoldier({.name = "Shooter", .team = ally ? 0 : 1, .ally = ally, .state = AIstates::onAlertBehaviours});
    shooter.attack->MagazineCapacity = 100;
    StepByHand();
    Frames(1);
    // BulletHit aims half a metre above this point, so 0.6 gives 1.1 and a level ray; a slanted
    // one could pass over or under the colliders.
    shooter.ai->lastKnownPosition = {0, 0.6f, 30};
  }

  // The defaults describe someone the shooter can hurt: the opposite team and the soldiers' layer
  // 15. The sight radius of 1 keeps the sight sphere small.
  Soldier Victim(float z, int team = 0, int layer = 15, std::function<void(EnemyAI&)> setup = {}) {
    Soldier v = AddSoldier({.name = "Victim", .position = {0, 0, z}, .team = team, .state = AIstates::onAlertBehaviours,
                            .sightRadius = 1, .setup = setup});
    v.obj->layer = layer;
    StepByHand();
    Frames(1);
    return v;
  }

  void Fire(Soldier& s) {
    // Objects are added, moved and switched off between shots, so the physics has to catch up
    // before the ray is cast.
    Sync();
    s.attack->BulletHit();
  }

  // Trigger volumes across the lane: hits of nobody that do not stop the bullet.
  std::vector<GameObject*> Volumes(int count) {
    std::vector<GameObject*> volumes;
    for (int i = 0; i < count; ++i) {
      GameObject* v = AddWall({0, 1, 2.0f + static_cast<float>(i)}, {2, 3, 0.1f}, "Volume");
      // AddWall builds a solid box that would stop the bullet; as a trigger it only uses up one of
      // the five misses.
      v->GetComponent<engine::BoxCollider>()->isTrigger = true;
      volumes.push_back(v);
    }
    Sync();
    return volumes;
  }
};

// Five hits of nobody end the shot; a solid one (a wall) stops it at once.
TEST_F(AttackHitsTest, FiveMissesEndTheShotAndAWallStopsIt) {
  struct Row {
    int volumes;
    bool dogSight;  // one of the misses is the dog's sight trigger
    bool wall;      // a solid wall in front of the victim
    bool hit;
  };
  // Four volumes leave the victim as the fifth hit, five end the shot before it. The dog's sight
  // counts as one more: 3 + 1 still reaches the victim, 4 + 1 does not.
  const Row rows[] = {{0, false, false, true}, {4, false, false, true}, {5, false, false, false},
                      {3, true, false, true},  {4, true, false, false}, {0, false, true, false}};
  Shooter();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.volumes + (row.dogSight ? 10 : 0) + (row.wall ? 100 : 0));
    Soldier v = Victim(12);
    std::vector<GameObject*> lane = Volumes(row.volumes);
    if (row.wall) lane.push_back(AddWall({0, 1, 9}, {2, 3, 0.1f}));
    lane.push_back(v.obj);
    if (row.dogSight) {
      // This box is not marked as a trigger and its object carries CharacterStats, yet the shot
      // flies through it and counts it as a miss.
      GameObject* dog = Obj("DogSight").At({0, 1, 8}).With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {2, 3, 0.1f}; })
                .With<CharacterStats>().Build();
      lane.push_back(dog);
    }
    Fire(shooter);
    EXPECT_FLOAT_EQ(v.stats->health, row.hit ? 50 : 100);
    for (GameObject* go : lane) go->SetActive(false);  // clear the lane for the next row
  }
}

TEST_F(AttackHitsTest, OwnBodyOnTheRayIsSkippedWithoutUsingTheAllowance) {
  Shooter();
  Obj("Rifle").At({0, 1.1f, 0.7f}).With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {0.2f, 0.2f, 0.2f}; })
      .Build(shooter.obj->transform());
  // Four is the most that still lets the shot through. If the rifle counted as well, it would make
  // five and the victim would keep its 100.
  Volumes(4);
  Soldier v = Victim(12);
  Fire(shooter);
  EXPECT_FLOAT_EQ(v.stats->health, 50);
  EXPECT_FLOAT_EQ(shooter.stats->health, 100);
}

TEST_F(AttackHitsTest, OnlySoldiersOfTheOtherSideAreHurt) {
  struct Row {
    const char* name;
    int team;
    int layer;
    float health;
  };
  const Row rows[] = {{"other side, soldiers' layer", 0, 15, 50}, {"same side", 1, 15, 100}, {"other side, other layer", 0, 0, 100}};
  Shooter();
  float z = 5;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Soldier v = Victim(z, row.team, row.layer);
    Fire(shooter);
    EXPECT_FLOAT_EQ(v.stats->health, row.health);
    // Damage and alarm go together: a soldier that is not hurt is not alerted by the shot either.
    EXPECT_EQ(v.stats->alertLevel, row.health < 100 ? 100 : 0);
    v.obj->SetActive(false);
  }
}

TEST_F(AttackHitsTest, EachCharacterOnTheRayTakesFiftyOnce) {
  Shooter();
  Soldier first = Victim(6);
  // One limb in front of the body and one behind it put several colliders of the same soldier on
  // the ray. Counted separately, they would take more than 50.
  for (float dz : {-0.3f, 0.3f}) {
    Obj("Limb").At({0, 1.1f, dz}).With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {0.3f, 0.3f, 0.1f}; })
        .Build(first.obj->transform());
  }
  Soldier second = Victim(12);
  Fire(shooter);
  EXPECT_FLOAT_EQ(first.stats->health, 50) << "several colliders, one hit";
  EXPECT_FLOAT_EQ(second.stats->health, 50) << "the shot goes on through";
}

TEST_F(AttackHitsTest, ASightSphereOnTheRayIsNoHit) {
  Shooter();
  // Far enough that the shot starts outside its sphere and flies through it, wide of its body.
  Soldier bystander = AddSoldier({.name = "Bystander", .position = {6, 0, 40}, .team = 0,
                                  .state = AIstates::onAlertBehaviours, .sightRadius = 20});
  // Switched on by hand so that the ray really has a sphere to cross; without it the test would
  // prove nothing.
  bystander.obj->GetComponentInChildren<engine::SphereCollider>()->SetEnabled(true);
  StepByHand();
  Frames(1);
  Soldier v = Victim(20);
  Fire(shooter);
  EXPECT_FLOAT_EQ(bystander.stats->health, 100) << "the shot only crossed its sight sphere";
  EXPECT_FLOAT_EQ(v.stats->health, 50);
}

TEST_F(AttackHitsTest, KillRunsOnceAndACorpseIsPassedOver) {
  Shooter();
  Soldier v = Victim(10);
  // One hit takes 50, so this shot brings the health to exactly 0.
  v.stats->health = 50;
  ASSERT_EQ(manager->AllEnemies.size(), 2u);
  Fire(shooter);
  EXPECT_FLOAT_EQ(v.stats->health, 0);
  EXPECT_EQ(v.stats->alertLevel, 100) << "set on the victim even as it dies";
  ASSERT_EQ(manager->AllEnemies.size(), 1u) << "the dead soldier leaves the scheduler";
  EXPECT_EQ(manager->AllEnemies[0].get(), shooter.ai);

  // Clears what the first hit had set, so that any reaction of the corpse to the second shot would
  // show up.
  v.stats->alertLevel = 0;
  v.ai->target = nullptr;
  v.ai->aiStates = AIstates::dead;
  Fire(shooter);
  EXPECT_FLOAT_EQ(v.stats->health, 0);
  EXPECT_EQ(v.stats->alertLevel, 0);
  EXPECT_FALSE(v.ai->target);
  EXPECT_EQ(v.ai->aiStates, AIstates::dead);
}

TEST_F(AttackHitsTest, VictimTurnsOnTheShooter) {
  struct Row {
    const char* name;
    bool sniperPref;
    AIstates before;
    AIstates after;
    bool retargeted;
  };
  // Only the sniper-mode victim that is already chasing keeps its old target; the alert flag is
  // set in every row.
  const Row rows[] = {
      {"attacking someone else", false, AIstates::attack, AIstates::chase, true},
      {"sniper mode, on patrol", true, AIstates::patrol, AIstates::hastarget, true},
      {"sniper mode, already chasing", true, AIstates::chase, AIstates::chase, false},
  };
  Shooter();
  // Stands 30 m to the side, off the ray, and serves only as the target the victim had before.
  GameObject* someone = Obj("Someone").At({30, 0, 0}).With<CharacterStats>().Build();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::PlayerPrefs::SetInt("SniperMode", row.sniperPref ? 1 : 0);
    Soldier v = Victim(10);
    v.ai->aiStates = row.before;
    v.ai->target = someone->GetComponent<CharacterStats>();
    Fire(shooter);
    EXPECT_EQ(v.ai->aiStates, row.after);
    EXPECT_EQ(v.ai->target.get() == shooter.stats, row.retargeted);
    EXPECT_TRUE(v.stats->alert);
    v.obj->SetActive(false);
  }
}

TEST_F(AttackHitsTest, PlayerOnTheRayIsHurtOncePerShot) {
  struct Row {
    const char* name;
    bool allyShooter;
    bool sprinting;
    float damage;
  };
  const Row rows[] = {{"enemy shot", false, false, 1.5f},
                      {"enemy shot, sprinting", false, true, 6},
                      {"allied shot passing through", true, false, 1.5f},
                      {"allied shot, sprinting", true, true, 6}};
  // Close in front, so even an ally's wide spread passes through the player.
  AddPlayer({0, 0, 1.5f});
  // A second collider of the player's on the same ray.
  Obj("Chest").At({0, 1.1f, -0.3f}).With<engine::SphereCollider>([](engine::SphereCollider& c) { c.radius = 0.2f; })
      .Build(player->transform());
  // Kept inactive because only its sprintActive flag is needed, not a walking player.
  GameObject* walkerObj = Obj("Walker").Inactive().With<game::FPSRigidBodyWalker>().Build();
  auto* walker = walkerObj->GetComponent<game::FPSRigidBodyWalker>();
  fps->FPSWalkerComponent = walker;
  float x = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    player->transform()->SetPosition({x, 0, 1.5f});
    Soldier s = AddSoldier({.name = "Shooter", .position = {x, 0, 0}, .team = row.allyShooter ? 0 : 1, .ally = row.allyShooter,
                            .state = AIstates::onAlertBehaviours});
    StepByHand();
    Frames(1);
    // With the aim point 40 m away, an ally's offset of 5 m shifts the ray by only about 0.2 m at
    // the player's 1.5 m.
    s.ai->lastKnownPosition = {x, 0.6f, 40};
    walker->sprintActive = row.sprinting;
    fps->hitPoints = 100;
    Fire(s);
    // Both of the player's colliders lie on the ray, but the damage counts once: 98.5 after a
    // plain shot, not 97. Sprinting makes it four times as much.
    EXPECT_FLOAT_EQ(fps->hitPoints, 100 - row.damage);
    EXPECT_FLOAT_EQ(playerStats->health, 100) << "the player's record is not a soldier's";
    x += 20;
  }
}

}  // namespace
}  // namespace soldier_rig
