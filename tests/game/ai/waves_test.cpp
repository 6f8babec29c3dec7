// The mounted-gun waves with the shipped enemy soldier: waves in order once the field is clear,
// the templates in turn, the run order to each soldier's waypoint, and the level's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/ai/CommonBehavior.h"
#include "game/ai/MachineGunner_EnemiesManager.h"
#include "wave_rig.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::MachineGunner_EnemiesManager;
using testing_support::Obj;
using AIstates = game::EnemyAI::AIstates;

// Drives the spawner in a live world and compares it with the registry, which lists the soldiers
// still alive. Templates, marks and spawn points are built first, then MakeWaves hands them to the
// spawner, whose clock starts from there.
class WavesTest : public wave_rig::WaveField {
 protected:
  GameObject* templates = nullptr;  // inactive holder: the templates never act themselves
  std::vector<GameObject*> marks;
  MachineGunner_EnemiesManager* waves = nullptr;

  void SetUp() override {
    // The base set-up comes first because it creates the scene and the registry that everything
    // below is placed in.
    WaveField::SetUp();
    templates = Obj("Templates").Inactive().Build();
    // Five marks stand at x -8, -4, 0, 4 and 8, straight across the field from the spawn points
    // with the same index, a run of 22 m.
    for (int i = 0; i < 5; ++i) marks.push_back(Point("Mark " + std::to_string(i), {-8.0f + 4 * i, 0, 12}));
  }

  GameObject* Template(const std::string& name) {
    // A copy made under an inactive parent is inactive too, so templates do not show up among the
    // enemies. The name set here returns on each spawned soldier with "(Clone)" added.
    GameObject* t = engine::Instantiate(Prefab("soldiers/EnemySoldier"), templates->transform());
    t->SetName(name);
    return t;
  }

  // Waves of `points[n]` spawn points each, `delay` apart, with `waypoints[n]` waypoints.
  void MakeWaves(const std::vector<int>& points, const std::vector<int>& waypoints, float delay,
                 const std::vector<GameObject*>& soldierTemplates, GameObject* marker = nullptr) {
    waves = Obj("Waves").With<MachineGunner_EnemiesManager>([&](MachineGunner_EnemiesManager& m) {
      for (GameObject* t : soldierTemplates) m.InstantiateEnemyObj.push_back(t);
      m.SimpleEnemyHUD = marker;
      // Both lists are read with the same n, so `waypoints` needs at least as many entries as
      // `points`.
      for (std::size_t n = 0; n < points.size(); ++n) {
        MachineGunner_EnemiesManager::EnemiesInstantiation wave;
        wave.DelayBetweenInstantation = delay;
        for (int i = 0; i < points[n]; ++i)
          wave.PositionsOfInstantiation.push_back(
              Point("Spawn " + std::to_string(n) + "." + std::to_string(i), {-8.0f + 4 * i, 0, -10}, {0, 30.0f * i, 0}));
        for (int i = 0; i < waypoints[n]; ++i) {
          game::WaypointsBase wp;
          // Waves share the marks, and there are five of them, so no entry of `waypoints` may
          // exceed 5.
          wp.targetDestination = marks[static_cast<std::size_t>(i)]->transform();
          wp.waitTime = 1;
          wave.TargetWaypoint.push_back(wp);
        }
        m.enemiesInstantiation.push_back(wave);
      }
    }).Build()->GetComponent<MachineGunner_EnemiesManager>();
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (game::EnemyAI* ai : Enemies()) out.push_back(ai->GetName());
    return out;
  }
};

TEST_F(WavesTest, WavesComeInOrderOnceTheFieldIsClearAndTheLevelEndsTwoSecondsAfterTheLast) {
  // With two soldiers 0.5 s apart, the first wave starts at 1 s and ends at 2 s, a pause following
  // each soldier. Index counts finished waves, so at 2.1 s it reads 1.
  MakeWaves({2, 2, 2}, {2, 2, 2}, 0.5f, {Template("Rifleman")});
  w.StepSeconds(0.9f);
  EXPECT_TRUE(Enemies().empty()) << "the first wave comes after 1 s";
  w.StepSeconds(1.2f);
  EXPECT_EQ(Enemies().size(), 2u);
  EXPECT_EQ(waves->Index, 1);

  // Each row: who is left alive, how long the field is watched, what is there then.
  struct Row {
    const char* what;
    int spare;        // enemies left alive
    float watch;      // seconds
    int index;        // waves spawned by then
    std::size_t alive;
    int completions;
  };
  const Row rows[] = {
      {"one of wave 1 still alive: no new wave", 1, 5, 1, 1, 0},
      {"wave 1 cleared: wave 2 runs at once", 0, 1.2f, 2, 2, 0},
      {"wave 2 cleared: wave 3", 0, 1.2f, 3, 2, 0},
      {"one of the last wave alive: the level goes on", 1, 5, 3, 1, 0},
      {"the last one dies: not complete before 2 s", 0, 1.9f, 3, 0, 0},
      {"complete at 2 s", 0, 0.2f, 3, 0, 1},
      {"and only once", 0, 5, 3, 0, 1},
  };
  // The rows continue one another in the same world: a soldier spared in one row is the one killed
  // in the next. A wave lasts 2 x 0.5 = 1 s, so 1.2 s sees it through.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KillAll(row.spare);
    w.StepSeconds(row.watch);
    EXPECT_EQ(waves->Index, row.index);
    EXPECT_EQ(Enemies().size(), row.alive);
    EXPECT_EQ(Completions(), row.completions);
  }
}

TEST_F(WavesTest, AFieldClearedWhileAWaveIsStillSpawningDoesNotStartItAgain) {
  MakeWaves({1, 3, 1}, {1, 3, 1}, 2, {Template("Rifleman")});
  // One second before the first wave plus the 2 s pause after its only soldier.
  w.StepSeconds(3.1f);  // wave 1 over at 3 s
  ASSERT_EQ(waves->Index, 1);
  KillAll();
  w.StepSeconds(0.2f);
  ASSERT_EQ(Enemies().size(), 1u) << "wave 2 has begun";
  KillAll();  // its first soldier falls before the second comes
  w.StepSeconds(0.5f);
  EXPECT_TRUE(Enemies().empty());
  EXPECT_TRUE(waves->waveRunning);
  // Wave 2 takes 3 x 2 = 6 s from the moment the field was cleared, and 0.2 + 0.5 + 5.5 = 6.2 s
  // have then passed. A restart at the second clearing would show as extra soldiers or a skipped
  // index.
  w.StepSeconds(5.5f);  // the others 2 s and 4 s after the first, the wave's end 2 s later
  EXPECT_EQ(waves->Index, 2) << "wave 2 ran once, no wave skipped";
  EXPECT_EQ(Enemies().size(), 2u);
  EXPECT_EQ(waves->EnemyTargetPostion_Counter, 3);
  EXPECT_FALSE(waves->waveRunning);
  KillAll();
  w.StepSeconds(1);
  // The wave's only soldier is out, but its 2 s pause is still running, so the index has not moved
  // on.
  EXPECT_EQ(waves->Index, 2) << "wave 3 is spawning";
  EXPECT_EQ(Enemies().size(), 1u);
  EXPECT_EQ(Completions(), 0);
}

TEST_F(WavesTest, EachSoldierTakesTheNextTemplateItsPointsPlaceAndItsWaypoint) {
  GameObject* rifleman = Template("Rifleman");
  game::WaypointsBase patrol;  // the template's own patrol, overridden by the wave's waypoint
  patrol.targetDestination = marks[4]->transform();
  // Only the Rifleman gets a patrol entry, so its copies end with two waypoints and the Gunner's
  // with one; the list sizes checked below alternate for this reason.
  rifleman->GetComponent<game::CommonBehavior>()->waypoints.push_back(patrol);
  GameObject* marker = Obj("Marker").Build(templates->transform());
  MakeWaves({5, 3}, {5, 3}, 1, {rifleman, Template("Gunner")}, marker);

  // Each soldier as it comes: at its spawn point, turned as the point, with its marker.
  std::vector<GameObject*> spawned;
  // Soldiers appear at 1, 2, 3, 4 and 5 s, inside the six-second limit. Stepping single frames
  // catches each one before it has run away from its spawn point.
  for (int frame = 0; frame < 6 * 60 && spawned.size() < 5; ++frame) {
    w.StepFrames(1);
    GameObject* soldier = waves->EnemyObj.get();
    // EnemyObj keeps pointing at the latest soldier between spawns, so a frame counts only when
    // the object differs from the last one recorded.
    if (!soldier || (!spawned.empty() && spawned.back() == soldier)) continue;
    SCOPED_TRACE(spawned.size());
    const engine::Transform* spawn =
        waves->enemiesInstantiation[0].PositionsOfInstantiation[spawned.size()]->transform();
    // On its spawn point; its agent stands it on the walkable mesh just above.
    EXPECT_LT(engine::Distance(soldier->transform()->position(), spawn->position()), 0.15f);
    EXPECT_NEAR(soldier->transform()->eulerAngles().y, spawn->eulerAngles().y, 0.01f);
    engine::Transform* hud = soldier->transform()->Find("Marker(Clone)");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->localPosition(), Vector3(0, 1.899f, 0));
    spawned.push_back(soldier);
  }
  w.StepSeconds(0.5f);

  const std::vector<std::string> first = {"Rifleman(Clone)", "Gunner(Clone)", "Rifleman(Clone)", "Gunner(Clone)",
                                          "Rifleman(Clone)"};
  ASSERT_EQ(Names(), first);
  std::vector<game::EnemyAI*> soldiers = Enemies();
  for (std::size_t i = 0; i < soldiers.size(); ++i) {
    SCOPED_TRACE(i);
    game::EnemyAI* ai = soldiers[i];
    EXPECT_TRUE(ai->GetComponent<game::CharacterStats>()->run);
    EXPECT_TRUE(ai->GetComponent<engine::Animator>()->GetBool("Alert"));
    EXPECT_EQ(ai->aiStates, AIstates::patrol) << "running to its mark";
    const auto& list = ai->GetComponent<game::CommonBehavior>()->waypoints;
    ASSERT_EQ(list.size(), i % 2 == 0 ? 2u : 1u) << "appended to the template's list";
    // Front and back both name the soldier's mark: the wave's waypoint is added at the end, and
    // the first entry is redirected to the same place. For a Gunner the two are one entry.
    EXPECT_EQ(list.front().targetDestination.get(), marks[i]->transform()) << "and made its first";
    EXPECT_EQ(list.back().targetDestination.get(), marks[i]->transform());
  }
  const Vector3 from = waves->enemiesInstantiation[0].PositionsOfInstantiation[0]->transform()->position();
  // The run is 22 m long, so the first soldier must be less than 19 m from its mark by now.
  EXPECT_LT(engine::Distance(soldiers[0]->transform()->position(), marks[0]->transform()->position()),
            engine::Distance(from, marks[0]->transform()->position()) - 3)
      << "the first runs to its mark";
  EXPECT_EQ(waves->counter, 0);

  KillAll();
  // About half a second of wave 1's last pause is left, then three soldiers come 1 s apart, so the
  // third is out after roughly 2.5 s.
  w.StepSeconds(3.2f);
  // Had the rotation carried on from the five soldiers of wave 1, this wave would begin with the
  // Gunner.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Rifleman(Clone)", "Gunner(Clone)", "Rifleman(Clone)"}))
      << "each wave starts again at the first template";
  // The message is evaluated only when the check fails, and then there is at least one error to
  // index.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

TEST_F(WavesTest, SoldiersBeyondTheWaypointsOfTheirWaveStandWithoutOrders) {
  // Three soldiers share two waypoints. The third is still told to run, but gets no waypoint and
  // no "Alert", and the counter stays at 2 instead of reading past the list.
  MakeWaves({3}, {2}, 0.5f, {Template("Rifleman")});
  w.StepSeconds(3);
  std::vector<game::EnemyAI*> soldiers = Enemies();
  ASSERT_EQ(soldiers.size(), 3u);
  EXPECT_EQ(waves->Index, 1) << "the wave still ends";
  EXPECT_EQ(waves->EnemyTargetPostion_Counter, 2);
  const bool ordered[] = {true, true, false};
  for (std::size_t i = 0; i < soldiers.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(soldiers[i]->GetComponent<game::CharacterStats>()->run);
    EXPECT_EQ(soldiers[i]->GetComponent<game::CommonBehavior>()->waypoints.empty(), !ordered[i]);
    EXPECT_EQ(soldiers[i]->GetComponent<engine::Animator>()->GetBool("Alert"), ordered[i]);
  }
  KillAll();
  // The soldier without orders counts like the others: once all three are dead, the level
  // completes after the usual 2 s.
  w.StepSeconds(2.1f);
  EXPECT_EQ(Completions(), 1);
}

}  // namespace
