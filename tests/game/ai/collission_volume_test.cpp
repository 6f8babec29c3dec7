// The trigger volume that hands soldiers to the spawner: when it fires, what the player's entry
// does (shown and hidden objects, alerts, both despawn rules) and its switching off on exit.
#include <set>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/CollissionEnemyInstantiation.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/missions/EnemyCount.h"
#include "game/missions/PointCollision.h"
#include "spawner_rig.h"

namespace spawner_rig {
namespace {

using game::CollissionEnemyInstantiation;

// Checks the trigger volume from three sides: left alone for its first frames, entered through a
// direct OnTriggerEnter call, and crossed by a player with a rigidbody. Results are read from the
// number of spawned "Foot" soldiers and from OnlyOnce, which is true while the volume is still
// armed and false once it has fired. The despawn test also fills the manager's enemy list and the
// static counter and dog objects, which every row has to set up afresh. The two spies stand in for
// the objective classes, one counting reports and the other keeping the panel out of the test.
struct SpyPoint : game::PointCollision {
  int reports = 0;
  void BulletHitObjective() override { ++reports; }
};

// Only the panel call is emptied; Counter and the rest of the counting stay those of the real
// class, which is what the despawn test reads.
struct SpyCount : game::EnemyCount {
  void ActiveObjectivePanel() override {}
};

class VolumeTest : public SpawnerLevel {
 protected:
  // A 4 m trigger box 10 m ahead with one spawn slot.
  CollissionEnemyInstantiation* Volume(std::function<void(CollissionEnemyInstantiation&)> setup = {}) {
    GameObject* spawn = Point("Spawn", {0, 0, 20});
    GameObject* obj = Obj("Volume").At({0, 0, 10})
                          .With<engine::BoxCollider>([](engine::BoxCollider& b) {
                            b.size = {4, 4, 4};
                            b.isTrigger = true;
                          })
                          .With<CollissionEnemyInstantiation>([&](CollissionEnemyInstantiation& v) {
                            v.enemiesInstantiation.InstantiateEnemy = true;
                            v.enemiesInstantiation.PositionsOfInstantiation = {spawn};
                            // The caller's changes come last, so they can override the defaults
                            // above, for example to switch spawning off again.
                            if (setup) setup(v);
                          })
                          .Build();
    return obj->GetComponent<CollissionEnemyInstantiation>();
  }

  // The player is put at the new place in one jump, not moved along the way; the frames after it
  // give the physics time to notice the entry or the exit.
  void Walk(Vector3 to, int frames = 3) {
    player->transform()->SetPosition(to);
    w.StepFrames(frames);
  }
};

TEST_F(VolumeTest, FiresOnItsFirstFrameAfterItsDelayOrNot) {
  struct Row {
    const char* name;
    bool onStart;
    bool delay;
    bool spawns;
    // Zero means spawned by the first frame, a positive number is the delay, and -1 means that
    // time alone never brings the soldier.
    float at;          // seconds after the first frame when the soldier is there
    bool onlyOnceAfter;
  };
  const Row rows[] = {
      {"on start", true, false, true, 0, false},
      {"on start with nothing to spawn", true, false, false, 0, false},
      {"after its delay", false, true, true, 1.5f, false},
      {"the delay wins over on start", true, true, true, 1.5f, false},
      {"waits for the player", false, false, true, -1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Soldiers of earlier rows are still in the level, so each row compares against this count and
    // not against zero.
    const std::size_t before = Spawned("Foot").size();
    GameObject* other = Obj("Other volume").Build();
    auto* v = Volume([&](CollissionEnemyInstantiation& c) {
      c.OnStartInstantiation = row.onStart;
      c.DelayInstantiation = row.delay;
      c.DelayTime = 1.5f;
      c.enemiesInstantiation.InstantiateEnemy = row.spawns;
      c.DeactiveOtherCollissionEnemyInstantiation = other;
    });
    w.StepFrames(1);
    // Holds in every row, including the one that spawns nothing and the one that waits for the
    // player: switching off the other volume does not depend on firing.
    EXPECT_FALSE(other->activeSelf());
    const bool now = row.spawns && row.at == 0;
    EXPECT_EQ(Spawned("Foot").size(), before + (now ? 1 : 0));
    if (row.at > 0) {
      // Brackets the 1.5 s delay: no soldier and still armed at 1.4 s, one soldier at 1.6 s.
      w.StepSeconds(row.at - 0.1f);
      EXPECT_EQ(Spawned("Foot").size(), before);
      EXPECT_TRUE(v->OnlyOnce);
      w.StepSeconds(0.2f);
      EXPECT_EQ(Spawned("Foot").size(), before + 1);
    }
    // Two more seconds would reveal a second hand-over, or a late one in the rows that expect
    // none.
    w.StepSeconds(2);
    EXPECT_EQ(v->OnlyOnce, row.onlyOnceAfter);
    EXPECT_EQ(Spawned("Foot").size(), before + (row.spawns && row.at >= 0 ? 1 : 0));
    v->gameObject()->SetActive(false);
  }
}

TEST_F(VolumeTest, PlayerStandingInsideOnTheFirstFrameGetsOneHandOver) {
  // The player gets a rigidbody only in the tests where its own position has to set off the
  // trigger; the others call OnTriggerEnter themselves.
  player->AddComponent<engine::Rigidbody>()->isKinematic = true;
  player->transform()->SetPosition({0, 0, 10});
  // Two causes meet here, the start flag and the player's overlap with the box, and whichever
  // comes first must use up the single hand-over.
  Volume([](CollissionEnemyInstantiation& c) { c.OnStartInstantiation = true; });
  w.StepSeconds(1);
  EXPECT_EQ(Spawned("Foot").size(), 1u);
}

TEST_F(VolumeTest, EntryShowsHidesAlertsAndHandsOverOnce) {
  GameObject* shown = Obj("Shown").Inactive().Build();
  GameObject* shown2 = Obj("Shown 2").Inactive().Build();
  GameObject* hidden = Obj("Hidden").Build();
  GameObject* carrier = Obj("Carrier").Build();
  // The truck starts as an inactive child of the carrier, so the checks below can show that it is
  // both switched on and cut loose from its parent.
  GameObject* truck = Obj("Truck").Inactive().Build(carrier->transform());
  // With its component disabled the sentry does not step on its own, so the chase state and the
  // target seen later come from the alert.
  GameObject* ally = Obj("Sentry").With<CharacterStats>().With<EnemyAI>([](EnemyAI& ai) { ai.SetEnabled(false); }).Build();
  auto* v = Volume([&](CollissionEnemyInstantiation& c) {
    c.EnableObj = shown;
    c.EnableObj2 = shown2;
    c.DisableObj = hidden;
    c.enemiesInstantiation.Truck_with_Enemies = truck;
    // The empty entry comes first on purpose of the check: it must be skipped without keeping the
    // alert from the ally after it.
    c.AlertAllies = {nullptr, ally->GetComponent<EnemyAI>()};
  });
  GameObject* stranger = Obj("Stranger").With<engine::BoxCollider>().Build();
  // A collider that is not the player's changes nothing and does not use up the one firing.
  v->OnTriggerEnter(stranger->GetComponent<engine::BoxCollider>());
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_TRUE(v->OnlyOnce);

  v->OnTriggerEnter(playerBody);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_TRUE(shown2->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_TRUE(truck->activeSelf());
  EXPECT_EQ(truck->transform()->parent(), nullptr);
  EnemyAI* sentry = ally->GetComponent<EnemyAI>();
  EXPECT_EQ(sentry->aiStates, AIstates::chase);
  EXPECT_EQ(sentry->target.get(), playerStats);
  EXPECT_TRUE(ally->GetComponent<CharacterStats>()->alert);
  EXPECT_EQ(ally->GetComponent<CharacterStats>()->alertLevel, 100);
  EXPECT_EQ(Spawned("Foot").size(), 1u);
  EXPECT_FALSE(v->OnlyOnce);
  v->OnTriggerEnter(playerBody);
  w.StepSeconds(1);
  EXPECT_EQ(Spawned("Foot").size(), 1u);
}

TEST_F(VolumeTest, FailedEntryKeepsTheVolumeArmed) {
  GameObject* hidden = Obj("Hidden").Build();
  auto* v = Volume([&](CollissionEnemyInstantiation& c) {
    c.DisableObj = hidden;
    // This option needs the manager, so with Instance set to null the entry breaks off there:
    // after the object is hidden and before any soldier is spawned.
    c.DisableAllActiveEnemies = true;
  });
  game::EnemiesManager::Instance = nullptr;
  v->OnTriggerEnter(playerBody);
  EXPECT_FALSE(hidden->activeSelf());  // done before the failure
  // OnlyOnce falls only when an entry has run to its end, which is why the second entry below can
  // still hand over its soldier.
  EXPECT_TRUE(v->OnlyOnce);
  EXPECT_EQ(Spawned("Foot").size(), 0u);
  game::EnemiesManager::Instance = manager;
  v->OnTriggerEnter(playerBody);
  EXPECT_FALSE(v->OnlyOnce);
  EXPECT_EQ(Spawned("Foot").size(), 1u);
}

TEST_F(VolumeTest, DespawnRules) {
  struct Enemy {
    const char* name;
    Vector3 at;
    bool objective;
  };
  // The player stands at the origin looking down +z.
  const Enemy enemies[] = {
      {"near in front", {0, 0, 5}, false},   {"far behind", {0, 0, -30}, false},
      {"far beside", {25, 0, 0}, false},     {"far behind, objective", {3, 0, -30}, true},
      {"far ahead, objective", {0, 0, 30}, true}, {"near behind, objective", {0, 0, -5}, true},
      {"far behind, a destroyed entry", {0, 0, -40}, false},
  };
  struct Row {
    const char* name;
    bool all;
    bool far;
    std::set<std::string> gone;
  };
  const Row rows[] = {
      {"neither", false, false, {}},
      {"every non-objective enemy", true, false, {"near in front", "far behind", "far beside"}},
      {"far and behind, objectives too", false, true, {"far behind", "far behind, objective"}},
      {"both", true, true, {"near in front", "far behind", "far beside", "far behind, objective"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    w.ClearLogs();
    auto* count = Obj("Counter").With<SpyCount>([](SpyCount& c) {
      // Ten is more than the four enemies the largest row removes, so the counter never gets down
      // to zero: with both rules on it ends at 6.
      c.Counter = 10;
      c.KillAllEnemies = true;
    }).Build()->GetComponent<SpyCount>();
    game::EnemyCount::Instance = count;
    GameObject* dog = Obj("Dog").With<game::DogScript>().With<game::DogSigth>().Build();
    game::DogScript::Instance = dog->GetComponent<game::DogScript>();
    game::DogSigth::Instance = dog->GetComponent<game::DogSigth>();
    // This list is static and would carry the entries of the row before into this one.
    game::DogSigth::trackingTargets.clear();
    manager->AllEnemies.clear();
    std::vector<GameObject*> made;
    for (const Enemy& e : enemies) {
      GameObject* obj = Obj(e.name).Layer(15).At(e.at)
                            .With<CharacterStats>([&](CharacterStats& s) { s.MainObjective = e.objective; })
                            .With<EnemyAI>([](EnemyAI& ai) { ai.SetEnabled(false); })
                            .Children({Obj("Objective").With<SpyPoint>()})
                            .Build();
      made.push_back(obj);
      manager->AllEnemies.push_back(obj->GetComponent<EnemyAI>());
      game::DogSigth::trackingTargets.push_back(obj->GetComponent<CharacterStats>());
    }
    // Destroyed only after it was listed, so the manager and the dog each hold an entry whose
    // object is gone, and the sweep has to get past it.
    engine::DestroyImmediate(made.back());
    made.pop_back();
    game::DogScript::Instance->Target = made[1];  // the dog was after "far behind"

    auto* v = Volume([&](CollissionEnemyInstantiation& c) {
      c.enemiesInstantiation.InstantiateEnemy = false;
      c.DisableAllActiveEnemies = row.all;
      c.DisableFarAwayEnemies = row.far;
    });
    v->OnTriggerEnter(playerBody);
    EXPECT_FALSE(v->OnlyOnce);
    EXPECT_EQ(count->Counter, 10 - static_cast<int>(row.gone.size()));
    for (GameObject* obj : made) {
      SCOPED_TRACE(obj->GetName());
      const bool gone = row.gone.count(obj->GetName()) > 0;
      auto* stats = obj->GetComponent<CharacterStats>();
      bool listed = false;
      // The list holds references, so each is compared with this enemy's component; an entry whose
      // object is destroyed matches none of them.
      for (auto& r : manager->AllEnemies) listed = listed || r.get() == obj->GetComponent<EnemyAI>();
      bool tracked = false;
      for (auto& r : game::DogSigth::trackingTargets) tracked = tracked || r.get() == stats;
      EXPECT_EQ(listed, !gone);
      EXPECT_EQ(tracked, !gone);
      EXPECT_EQ(stats->NoDeadSound, gone);
      EXPECT_EQ(stats->DestroyTime, gone ? 1 : 10);
      EXPECT_EQ(obj->GetComponentInChildren<SpyPoint>()->reports, 0);  // no objective report, by design
    }
    EXPECT_EQ(game::DogScript::Instance->Target.get() == nullptr, row.gone.count("far behind") > 0);
    EXPECT_FALSE(v->EnemyObj);
    // From here on objects may disappear, so the raw pointers in made must not be used any more; a
    // Ref turns false once its object is destroyed.
    std::vector<engine::Ref<GameObject>> refs(made.begin(), made.end());
    // Just past the shortened DestroyTime of 1 and far from the usual 10, so only the despawned
    // enemies are gone by now.
    w.StepSeconds(1.1f);
    for (auto& r : refs) {
      if (r) {
        EXPECT_EQ(row.gone.count(r->GetName()), 0u) << r->GetName();
      }
    }
    int alive = 0;
    for (auto& r : refs) alive += r ? 1 : 0;
    // Six enemies were left after the destroyed one, so the row with both rules keeps two.
    EXPECT_EQ(alive, static_cast<int>(refs.size() - row.gone.size()));
    for (auto& r : refs) {
      if (r) engine::DestroyImmediate(r.get());
    }
    engine::DestroyImmediate(dog);
    engine::DestroyImmediate(count->gameObject());
    v->gameObject()->SetActive(false);
  }
}

TEST_F(VolumeTest, PlayerWalkingThroughFiresItAndLeavingSwitchesItOff) {
  player->AddComponent<engine::Rigidbody>()->isKinematic = true;
  auto* v = Volume();
  // The box reaches from z = 8 to z = 12 and the player is still outside, so these frames show
  // that the volume does not fire by itself.
  w.StepFrames(2);
  EXPECT_EQ(Spawned("Foot").size(), 0u);
  Walk({0, 0, 10});
  EXPECT_EQ(Spawned("Foot").size(), 1u);
  // Firing alone leaves the object active; it is the exit that switches it off.
  EXPECT_TRUE(v->gameObject()->activeSelf());
  Walk({0, 0, 30});
  EXPECT_FALSE(v->gameObject()->activeSelf());
}

}  // namespace
}  // namespace spawner_rig
