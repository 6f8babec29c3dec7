// The reinforcement spawner's routines: the first-sight call, the trigger volume's slots and the
// way runs of one kind share the service.
#include <functional>

#include "engine/physics/SphereCollider.h"
#include "game/ai/AirborneLogic.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/CollissionEnemyInstantiation.h"
#include "game/ai/CoverPosition.h"
#include "game/ai/EnemySightSphere.h"
#include "spawner_rig.h"

namespace spawner_rig {
namespace {

using game::CollissionEnemyInstantiation;
using Slots = CollissionEnemyInstantiation::EnemiesInstantiation2;

// Adds the two steps the volume tests share: building a volume around a list, and handing a
// one-slot list to the spawner. The spawner takes its input from colEnemyInstantiation, so that
// field has to be set before ColInstantiateEnemiesFunc is called.
class SpawnerRoutinesTest : public SpawnerLevel {
 protected:
  // A volume (never entered) with the given list; its spawn points are made by the caller.
  CollissionEnemyInstantiation* Volume(const Slots& list) {
    return Obj("Volume").With<CollissionEnemyInstantiation>([&](CollissionEnemyInstantiation& v) {
      v.enemiesInstantiation = list;
      // Set after the copy, so the list's own flag is overridden. A test that wants a volume that
      // does not spawn has to clear it on the built component.
      v.enemiesInstantiation.InstantiateEnemy = true;
    }).Build()->GetComponent<CollissionEnemyInstantiation>();
  }

  // Hands a one-slot list over and returns the soldier made at once.
  GameObject* SpawnOne(Slots list) {
    // The default place, (2, 0, 8) turned by 45 degrees, is what the slot table checks position
    // and rotation against. The list is taken by value, so the added point does not reach the
    // caller's copy.
    if (list.PositionsOfInstantiation.empty()) list.PositionsOfInstantiation = {Point("Spawn", {2, 0, 8}, 45)};
    spawner->colEnemyInstantiation = Volume(list);
    spawner->ColInstantiateEnemiesFunc();
    return spawner->EnemyObj.get();
  }
};

// With a delay of 2 s and points A, null and B, the soldiers come at 0 s and 4 s, and one more
// wait would be over at 6 s. The checks sit just around those times: 3.9 s, 4.1 s and 6.2 s.
TEST_F(SpawnerRoutinesTest, FirstSightCallsChasingSoldiersAtEachPresentPoint) {
  GameObject* caller = Obj("Caller").With<EnemyAI>([](EnemyAI& ai) { ai.SetEnabled(false); }).Build();
  EnemyAI* callerAI = caller->GetComponent<EnemyAI>();
  GameObject* a = Point("A", {5, 0, 5}, 90);
  GameObject* b = Point("B", {-5, 0, 5});
  callerAI->enemiesInstantiation.PositionsOfInstantiation = {a, nullptr, b};
  callerAI->enemiesInstantiation.DelayBetweenInstantation = 2;
  spawner->EnemyRef = callerAI;
  w.StepFrames(1);  // the manager's first frame

  spawner->InstantiateEnemiesFunc();
  EXPECT_FALSE(game::EnemiesManager::RunUpdate);
  ASSERT_EQ(Spawned("Foot").size(), 1u);
  GameObject* first = spawner->EnemyObj.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform()->position(), a->transform()->position());
  EXPECT_EQ(first->transform()->rotation(), engine::kIdentity);  // no rotation, whatever the point's
  EnemyAI* ai = first->GetComponent<EnemyAI>();
  CharacterStats* stats = first->GetComponent<CharacterStats>();
  EXPECT_FALSE(ai->SlowMoo);
  EXPECT_EQ(ai->target.get(), playerStats);
  // The chase is still pending as a delayed call here, because no frame has passed since the
  // soldier was made.
  EXPECT_TRUE(ai->IsInvoking("AI_State_Chase"));
  EXPECT_TRUE(stats->alert);
  EXPECT_EQ(stats->alertLevel, 100);
  EXPECT_TRUE(stats->run);
  EXPECT_TRUE(Bool(first, "Alert"));

  // The missing point still takes its wait; the third soldier comes at 4 s.
  w.StepSeconds(3.9f);
  EXPECT_EQ(Spawned("Foot").size(), 1u);
  EXPECT_EQ(spawner->EnemyRef.get(), callerAI);
  w.StepSeconds(0.2f);
  ASSERT_EQ(Spawned("Foot").size(), 2u);
  w.StepSeconds(2.1f);
  EXPECT_FALSE(spawner->EnemyRef);
  EXPECT_FALSE(spawner->EnemyObj);
}

// Calling with the spawner inactive ends the run in progress instead of starting another: the
// second point, due at 1 s, gets no soldier in the 2 s that follow.
TEST_F(SpawnerRoutinesTest, FirstSightWithTheSpawnerOffStopsARunningCall) {
  GameObject* caller = Obj("Caller").With<EnemyAI>([](EnemyAI& ai) { ai.SetEnabled(false); }).Build();
  EnemyAI* callerAI = caller->GetComponent<EnemyAI>();
  callerAI->enemiesInstantiation.PositionsOfInstantiation = {Point("A", {1, 0, 1}), Point("B", {2, 0, 2})};
  callerAI->enemiesInstantiation.DelayBetweenInstantation = 1;
  spawner->EnemyRef = callerAI;
  spawner->InstantiateEnemiesFunc();
  ASSERT_EQ(Spawned("Foot").size(), 1u);
  spawner->gameObject()->SetActive(false);
  spawner->InstantiateEnemiesFunc();
  w.StepSeconds(2);
  EXPECT_EQ(Spawned("Foot").size(), 1u);
  // Without a caller nothing is spawned.
  spawner->gameObject()->SetActive(true);
  spawner->EnemyRef = nullptr;
  spawner->InstantiateEnemiesFunc();
  EXPECT_EQ(Spawned("Foot").size(), 1u);
}

// Each row fills one slot, spawns from it and compares the soldier with an Expect. All rows share
// one level, so what a row depends on (the player's position, the occupied flag, the template's
// MP40_Enemy) is written again before its spawn.
TEST_F(SpawnerRoutinesTest, VolumeSlotSetUp) {
  GameObject* landing = Point("Landing", {2, 0, 20});
  GameObject* goal = Point("Goal", {0, 0, 30});
  // A cover marker facing +z, 10 m ahead, with one spot on each side.
  GameObject* cover = Obj("Cover").At({0, 0, 10}).With<game::CoverPosition>().Children({
      Obj("Front").Children({Obj("Spot").At({0, 0, 1})}), Obj("Back").Children({Obj("Spot").At({0, 0, -1})})}).Build();
  auto* marker = cover->GetComponent<game::CoverPosition>();
  // The rows below hold the addresses of these elements and the test compares pointers, so the
  // soldier must be given the marker's own entry and the lists must not be replaced or resized
  // after this.
  marker->FrontPositions = {game::CoverBase{false, cover->transform()->GetChild(0)->GetChild(0), false}};
  marker->BackPositions = {game::CoverBase{false, cover->transform()->GetChild(1)->GetChild(0), true}};

  // The defaults describe the plain foot soldier; a row names only what differs. chase together
  // with patrol means the chase has been scheduled but the state has not changed yet.
  struct Expect {
    const char* from = "Foot";
    bool chase = true;  // targets the player, alerted and running
    AIstates state = AIstates::patrol;
    GameObject* poi = nullptr;
    const game::CoverBase* spot = nullptr;
    bool slowMoo = false;
    bool crouch = false;
    bool fullAuto = false;
    bool meleeFromStart = false;
    bool meleeWhenReload = false;
    // Any value from 0 up also marks the soldier as airborne in the checks; -1 means no descent is
    // expected.
    float descentSpeed = -1;  // paratroopers only
  };
  struct Row {
    const char* name;
    std::function<void(Slots&)> arrange;
    Expect expect;
    // Decides the side of the cover: the marker stands at z 10 facing +z, so a player at z 20 is
    // in front of it and one at z 0 behind.
    Vector3 playerAt{0, 0, 0};
    bool mp40 = false;
    bool spotTaken = false;
  };
  const Row rows[] = {
      {"foot soldier without a destination chases", [](Slots&) {}, {}, {0, 0, 0}, false, false},
      {"paratrooper keeps its template's state",
       [&](Slots& s) {
         s.AirborneEnemy = {landing};
         // Given as 2, this replaces the template's 0.5; left out, as in the next row, the soldier
         // keeps 0.5.
         s.ParatroperSpeed = 2;
       },
       {.from = "Para", .chase = false, .descentSpeed = 2}, {0, 0, 0}, false, false},
      {"paratrooper speed 0 keeps the template's", [&](Slots& s) { s.AirborneEnemy = {landing}; },
       {.from = "Para", .chase = false, .descentSpeed = 0.5f}, {0, 0, 0}, false, false},
      {"an empty landing element is a foot soldier", [&](Slots& s) { s.AirborneEnemy = {nullptr, landing}; }, {},
       {0, 0, 0}, false, false},
      {"point of interest", [&](Slots& s) { s.PointOfInterest = {{goal, false}}; },
       {.chase = false, .state = AIstates::moveToPos, .poi = goal}, {0, 0, 0}, false, false},
      {"cover with the player in front takes the front spot", [&](Slots& s) { s.PointOfInterest = {{cover, false}}; },
       {.state = AIstates::specifiedcover, .poi = cover, .spot = &marker->FrontPositions[0]},
       {0, 0, 20}, false, false},
      {"cover with the player behind takes the back spot", [&](Slots& s) { s.PointOfInterest = {{cover, false}}; },
       {.state = AIstates::specifiedcover, .poi = cover, .spot = &marker->BackPositions[0]}, {0, 0, 0}, false, false},
      {"an occupied spot gives none", [&](Slots& s) { s.PointOfInterest = {{cover, false}}; },
       {.state = AIstates::specifiedcover, .poi = cover, .spot = nullptr},
       {0, 0, 0}, false, true},
      {"slow motion and crouch per slot",
       [](Slots& s) {
         s.SlowMooEnable = {true};
         s.CanCrouch = {true};
       },
       {.slowMoo = true, .crouch = true}, {0, 0, 0}, false, false},
      {"full auto only for a machine-pistol soldier", [](Slots& s) { s.FullyAutomaticRifle = {true}; }, {},
       {0, 0, 0}, false, false},
      {"full auto on a machine-pistol soldier", [](Slots& s) { s.FullyAutomaticRifle = {true}; },
       {.fullAuto = true}, {0, 0, 0}, true, false},
      {"melee from the start",
       [](Slots& s) {
         s.MeleeAttackOnStart = {true};
         // CanCrouch is set here although the row expects no crouch: a soldier that starts with
         // melee does not take it over.
         s.CanCrouch = {true};
         s.MeeleAttackWhenReload = {true};
       },
       {.state = AIstates::onlymeeleattack, .meleeFromStart = true, .meleeWhenReload = true}, {0, 0, 0}, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    player->transform()->SetPosition(row.playerAt);
    marker->BackPositions[0].occupied = row.spotTaken;
    foot->GetComponent<game::AttackBehavior>()->MP40_Enemy = row.mp40;
    Slots list;
    row.arrange(list);
    GameObject* soldier = SpawnOne(list);
    ASSERT_NE(soldier, nullptr);
    const Expect& e = row.expect;
    EXPECT_EQ(soldier->GetName(), std::string(e.from) + "(Clone)");
    EXPECT_EQ(soldier->transform()->position(), Vector3(2, 0, 8));
    EXPECT_NEAR(soldier->transform()->eulerAngles().y, 45, 1e-3);  // the point's rotation
    EnemyAI* ai = soldier->GetComponent<EnemyAI>();
    CharacterStats* stats = soldier->GetComponent<CharacterStats>();
    auto* attack = soldier->GetComponent<game::AttackBehavior>();
    const bool meleeOrChase = e.chase || e.meleeFromStart;
    // Melee soldiers get the player as target as well, but not the alert and run that come with a
    // chase. Paratroopers and soldiers sent to a plain point of interest get no target.
    EXPECT_EQ(ai->target.get(), meleeOrChase ? playerStats : nullptr);
    // Compares the three signs as a group: for a row without chase it shows that they do not all
    // hold, not that each is off.
    EXPECT_EQ(stats->alertLevel == 100 && stats->run && Bool(soldier, "Alert"), e.chase);
    if (e.chase && e.state == AIstates::patrol) {
      EXPECT_TRUE(ai->IsInvoking("AI_State_Chase"));
    }
    EXPECT_EQ(ai->aiStates, e.state);
    EXPECT_EQ(ai->PointOfInterest.get(), e.poi);
    // The template's own value is true: the slot's false shows it was copied.
    EXPECT_EQ(ai->PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies, e.state != AIstates::moveToPos);
    if (e.state == AIstates::specifiedcover) {
      EXPECT_EQ(attack->currentCoverPosition, e.spot);
      EXPECT_TRUE(attack->findCoverPositions);
    }
    EXPECT_EQ(ai->SlowMoo, e.slowMoo);
    EXPECT_EQ(ai->Crouch_whenSeesPlayer, e.crouch);
    EXPECT_EQ(attack->FullyAutomaticRifle, e.fullAuto);
    EXPECT_EQ(ai->MeeleAttack_From_Start, e.meleeFromStart);
    EXPECT_EQ(stats->MeleeAttack, e.meleeFromStart);
    EXPECT_EQ(soldier->GetComponentInChildren<game::EnemySightSphere>()->enabled(), !e.meleeFromStart);
    EXPECT_EQ(ai->Enemy_Face_Animator->GetBool("MeleeAttack"), e.meleeFromStart);
    EXPECT_EQ(ai->MeeleAttack_When_Reload, e.meleeWhenReload);
    EXPECT_EQ(stats->airborne, e.descentSpeed >= 0);
    if (e.descentSpeed >= 0) {
      auto* descent = soldier->GetComponent<game::AirborneLogic>();
      EXPECT_EQ(descent->target.get(), landing->transform());
      EXPECT_EQ(descent->current->position(), Vector3(2, 0, 8));
      EXPECT_FLOAT_EQ(descent->moveSpeed, e.descentSpeed);
    }
    w.StepFrames(1);
  }
}

TEST_F(SpawnerRoutinesTest, OccupiedCoverSpotSendsTheSoldierAfterThePlayer) {
  GameObject* cover = Obj("Cover").At({0, 0, 10}).With<game::CoverPosition>().Build();
  auto* marker = cover->GetComponent<game::CoverPosition>();
  // The single back spot is taken and there is no front spot, so with the player at the origin,
  // behind the cover, the spawner finds nothing to assign.
  marker->BackPositions = {game::CoverBase{true, cover->transform(), true}};
  Slots list;
  list.PointOfInterest = {{cover, false}};
  GameObject* soldier = SpawnOne(list);
  auto* attack = soldier->GetComponent<game::AttackBehavior>();
  ASSERT_EQ(attack->currentCoverPosition, nullptr);
  // The attack behaviour is off in the template, so the link to the brain is filled in by hand
  // before its method is called directly.
  attack->enAI_main = soldier->GetComponent<EnemyAI>();
  attack->GoTowards_Specified_Cover();
  EXPECT_EQ(soldier->GetComponent<EnemyAI>()->aiStates, AIstates::chase);
}

// The rows are one sequence, not independent cases, because the static flag lives on from volume
// to volume. It starts false; the second row's explicit false raises it, the third, without an
// array, shows the shot because of it, the fourth has no slow motion and leaves it raised, the
// fifth clears it first and the last raises it again. Reordering rows changes their expected
// values.
TEST_F(SpawnerRoutinesTest, GunInteriorShotIsCarriedToLaterVolumesUntilPlayed) {
  struct Row {
    const char* name;
    std::vector<bool> slowMoo;
    std::vector<bool> gunInterior;
    bool clearFirst;  // the weapon played the shot before this volume
    bool show;
    bool priorityAfter;
  };
  const Row rows[] = {
      {"nothing carried yet", {true}, {}, false, false, false},
      {"a volume's own setting, false, still raises the carry", {true}, {false}, false, false, true},
      {"a later volume without the array inherits it", {true}, {}, false, true, true},
      {"no slow motion: no shot", {}, {}, false, false, true},
      {"after the shot played nothing is carried", {true}, {}, true, false, false},
      {"an explicit true shows and carries", {true}, {true}, false, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.clearFirst) CollissionEnemyInstantiation::GunInteriorSlowMooIsOnPriority = false;
    Slots list;
    list.SlowMooEnable = row.slowMoo;
    list.GunInteriorSlowMoo = row.gunInterior;
    EnemyAI* ai = SpawnOne(list)->GetComponent<EnemyAI>();
    EXPECT_EQ(ai->GunInteriorShow, row.show);
    EXPECT_EQ(ai->SlowMoo, !row.slowMoo.empty() && row.slowMoo[0]);
    EXPECT_EQ(CollissionEnemyInstantiation::GunInteriorSlowMooIsOnPriority, row.priorityAfter);
    w.StepFrames(1);
  }
}

// Slots are 2 s apart whatever becomes of them: A at 0 s, the missing B at 2 s, the failed C at 4
// s and D at 6 s, with a last wait until 8 s. The steps check at 4.1, 6.1 and 8.1 s.
TEST_F(SpawnerRoutinesTest, VolumeSlotsComeApartAndAFailedSlotStillWaits) {
  Slots list;
  list.PositionsOfInstantiation = {Point("A", {1, 0, 0}), nullptr, Point("C", {3, 0, 0}), Point("D", {4, 0, 0})};
  list.DelayBetweenInstantation = 2;
  list.AirborneEnemy = {nullptr, nullptr, Point("Landing", {0, 0, 9})};  // slot C: a paratrooper
  // Three entries cover indices 0 to 2, while D is index 3. The soldier exists before its set-up
  // fails, so D still counts as spawned.
  list.SlowMooEnable = {true, true, true};  // too short for slot D: its set-up fails
  GameObject* truck = Obj("Truck").Inactive().Build();
  list.Truck_with_Enemies = truck;
  CollissionEnemyInstantiation* volume = Volume(list);
  spawner->InstantiateAirborneEnemyObj = nullptr;  // slot C fails too
  spawner->colEnemyInstantiation = volume;
  spawner->ColInstantiateEnemiesFunc();
  EXPECT_TRUE(truck->activeSelf());
  EXPECT_EQ(Spawned("Foot").size(), 1u);
  w.StepSeconds(4.1f);  // B is missing, C could not be made
  EXPECT_EQ(Spawned("Foot").size(), 1u);
  EXPECT_EQ(spawner->colEnemyInstantiation.get(), volume);
  w.StepSeconds(2);
  EXPECT_EQ(Spawned("Foot").size(), 2u);  // D made, its set-up cut short
  w.StepSeconds(2);
  EXPECT_FALSE(spawner->colEnemyInstantiation);

  // A volume that does not spawn hands over nothing.
  auto* quiet = Volume(list);
  quiet->enemiesInstantiation.InstantiateEnemy = false;
  spawner->colEnemyInstantiation = quiet;
  spawner->ColInstantiateEnemiesFunc();
  EXPECT_EQ(Spawned("Foot").size(), 2u);
}

// Three slots and two slots must give five soldiers, with none lost or doubled when the second
// volume replaces the first in the spawner's field mid-run. Counting each run from its own start,
// slots fall due at 0, 1 and 2 s and at 0.5 and 1.5 s, so four have passed at 1.7 s.
TEST_F(SpawnerRoutinesTest, SecondHandOverDuringARunSpawnsBothListsOnce) {
  auto listOf = [&](const std::string& tag, int count) {
    Slots list;
    for (int i = 0; i < count; ++i) list.PositionsOfInstantiation.push_back(Point(tag + std::to_string(i), {0, 0, 0}));
    list.DelayBetweenInstantation = 1;
    return list;
  };
  CollissionEnemyInstantiation* first = Volume(listOf("A", 3));
  CollissionEnemyInstantiation* second = Volume(listOf("B", 2));
  spawner->colEnemyInstantiation = first;
  spawner->ColInstantiateEnemiesFunc();
  w.StepSeconds(0.5f);
  spawner->colEnemyInstantiation = second;
  spawner->ColInstantiateEnemiesFunc();
  w.StepSeconds(1.2f);  // both runs are one soldier from their ends
  EXPECT_EQ(Spawned("Foot").size(), 4u);
  w.StepSeconds(3);
  EXPECT_EQ(Spawned("Foot").size(), 5u);
  EXPECT_FALSE(spawner->colEnemyInstantiation);
}

}  // namespace
}  // namespace spawner_rig
