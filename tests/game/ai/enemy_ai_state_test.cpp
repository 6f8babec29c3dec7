// The soldier's state machine: state operations, the range gate, the step per state and the
// first-frame set-up.
#include <optional>

#include "enemy_ai_rig.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ai/EnemyAI_Optimization.h"
#include "game/ai/MachineGunner_EnemiesManager.h"
#include "game/player/InputControl.h"

namespace soldier_rig {
namespace {

// Exercises the soldier's state machine from single operations up to chains of steps. Most tests
// place shipped soldiers, often parked in onAlertBehaviours so that nothing moves before the test
// is ready, then set a state and look at what one step or a stretch of time makes of it. Soldiers
// run either on the scheduler through Frames or, after StepByHand, through Tick, which lets a test
// see the moment between a step and the delayed calls it queued. Many tests use alertMultiplier
// going from 0 to 1 as the sign that a patrol step ran.
class EnemyAIStateTest : public Battlefield {};

// What an operation does to the target: keeps it, clears it or replaces it with the player.
enum class TargetAfter { Kept, Dropped, Player };

// One state operation with the state and flags it must leave behind. An empty optional does not
// mean the same in every field.
struct OperationRow {
  const char* name;
  void (EnemyAI::*op)();
  AIstates state;
  TargetAfter target;
  // Empty means the flag is not checked for this operation.
  std::optional<bool> alert;
  bool freshOrders;  // goToPos and the patrol's set-up cleared
  // Empty means the operation must leave the flag as it was. The test sets it to true first, so it
  // is then expected to be true still; coverAnim works the same way.
  std::optional<bool> hasCover;
  std::optional<bool> coverAnim;
  // Empty means not checked, as with alert.
  std::optional<bool> run;
};

TEST_F(EnemyAIStateTest, StateOperationsEnterTheirStateWithTheirFlags) {
  const OperationRow rows[] = {
      {"AI_State_Normal", &EnemyAI::AI_State_Normal, AIstates::patrol, TargetAfter::Dropped, false, true, false, false, {}},
      {"AI_Running_To_Pos", &EnemyAI::AI_Running_To_Pos, AIstates::patrol, TargetAfter::Dropped, true, true, false, {}, {}},
      {"AI_State_Chase", &EnemyAI::AI_State_Chase, AIstates::chase, TargetAfter::Kept, {}, true, false, false, {}},
      {"AI_State_Search", &EnemyAI::AI_State_Search, AIstates::chase, TargetAfter::Player, {}, true, false, false, {}},
      {"AI_State_HasTarget", &EnemyAI::AI_State_HasTarget, AIstates::hastarget, TargetAfter::Kept, true, true, false, false, {}},
      {"AI_State_DecideByStats", &EnemyAI::AI_State_DecideByStats, AIstates::deciding, TargetAfter::Kept, {}, true, false, false, false},
      {"AI_State_Cover", &EnemyAI::AI_State_Cover, AIstates::cover, TargetAfter::Kept, {}, true, {}, {}, true},
      {"AI_State_OnAlert_RunListOfBehaviours", &EnemyAI::AI_State_OnAlert_RunListOfBehaviours, AIstates::onAlertBehaviours,
       TargetAfter::Kept, {}, true, false, false, true},
      {"AI_State_Attack", &EnemyAI::AI_State_Attack, AIstates::attack, TargetAfter::Kept, {}, false, {}, {}, {}},
  };
  AddPlayer({0, 0, 40});
  // A second character as the starting target, so that a kept target can be told from one replaced
  // by the player.
  Soldier other = AddSoldier({.name = "Other", .position = {5, 0, 0}, .team = 0});
  std::vector<Soldier> soldiers;
  for (const OperationRow& row : rows) {
    // A fresh soldier for each row, so no flag carries over from one operation to the next.
    soldiers.push_back(AddSoldier({.name = row.name, .state = AIstates::onAlertBehaviours}));
  }
  // Taken off the scheduler before their first frame, the soldiers get their set-up but no step,
  // so the changes seen below come from the operation.
  StepByHand();
  Frames(1);

  for (size_t i = 0; i < std::size(rows); ++i) {
    const OperationRow& row = rows[i];
    Soldier& s = soldiers[i];
    SCOPED_TRACE(row.name);
    // No row ends in moveToPos, so starting from it makes each state change visible.
    s.ai->aiStates = AIstates::moveToPos;
    s.ai->target = other.stats;
    s.ai->goToPos = true;
    auto* patrol = s.obj->GetComponent<game::CommonBehavior>();
    patrol->_initCheck = true;
    s.stats->hasCover = true;
    s.body->SetBool("Cover", true);
    // Alert and run start as the opposite of what the row expects; a flag that is already right
    // would prove nothing.
    s.stats->alert = !row.alert.value_or(true);
    s.stats->run = !row.run.value_or(true);
    // Set for every row because entering cover is the one operation here that must clear it.
    s.attack->findCoverPositions = true;

    (s.ai->*row.op)();

    EXPECT_EQ(s.ai->aiStates, row.state);
    switch (row.target) {
      case TargetAfter::Kept: EXPECT_EQ(s.ai->target.get(), other.stats); break;
      case TargetAfter::Dropped: EXPECT_FALSE(s.ai->target); break;
      case TargetAfter::Player: EXPECT_EQ(s.ai->target.get(), playerStats); break;
    }
    if (row.alert) {
      EXPECT_EQ(s.stats->alert, *row.alert);
    }
    // Orders count as fresh when goToPos and _initCheck have both been cleared. AI_State_Attack is
    // the row that leaves them set.
    EXPECT_EQ(s.ai->goToPos, !row.freshOrders);
    EXPECT_EQ(patrol->_initCheck, !row.freshOrders);
    EXPECT_EQ(s.stats->hasCover, row.hasCover.value_or(true));
    EXPECT_EQ(s.body->GetBool("Cover"), row.coverAnim.value_or(true));
    if (row.run) {
      EXPECT_EQ(s.stats->run, *row.run);
    }
    EXPECT_EQ(s.attack->findCoverPositions, row.state != AIstates::cover);
  }
}

TEST_F(EnemyAIStateTest, ChaseOnAChasingEnemyChangesNothing) {
  Soldier s = AddSoldier({});
  Frames(1);
  s.ai->aiStates = AIstates::chase;
  // These are flags that AI_State_Chase clears when it comes from another state, so finding them
  // untouched shows that the call returned without effect.
  s.stats->hasCover = true;
  s.body->SetBool("Cover", true);
  s.ai->goToPos = true;
  s.ai->AI_State_Chase();
  EXPECT_EQ(s.ai->aiStates, AIstates::chase);
  EXPECT_TRUE(s.stats->hasCover);
  EXPECT_TRUE(s.body->GetBool("Cover"));
  EXPECT_TRUE(s.ai->goToPos);
}

TEST_F(EnemyAIStateTest, AllyWithATargetChasesStraightIntoHasTarget) {
  AddPlayer({0, 0, 40});
  Soldier enemy = AddSoldier({.name = "Enemy", .position = {0, 0, 10}});
  Soldier ally = AddSoldier({.name = "Ally", .team = 0, .ally = true, .state = AIstates::onAlertBehaviours});
  Frames(1);
  // The same call has two outcomes for an ally: hastarget while it holds a target, and chase once
  // the target is null.
  ally.ai->target = enemy.stats;
  ally.ai->AI_State_Chase();
  EXPECT_EQ(ally.ai->aiStates, AIstates::hastarget);
  ally.ai->target = nullptr;
  ally.ai->AI_State_Chase();
  EXPECT_EQ(ally.ai->aiStates, AIstates::chase);
}

TEST_F(EnemyAIStateTest, PatrolThatSeesItsTargetIsInHasTargetOnTheNextStep) {
  AddPlayer({0, 0, 10});
  Soldier s = AddSoldier({});
  s.ai->target = playerStats;
  StepByHand();
  Frames(1);  // its first frame
  // One step by hand with no frame after it, so the delayed call that the sighting queued has not
  // run yet.
  s.ai->Tick();
  EXPECT_EQ(s.ai->aiStates, AIstates::patrol) << "the change comes through a delayed call";
  // The multiplier is set inside the step, which proves that the step ran although the state has
  // not changed.
  EXPECT_FLOAT_EQ(s.ai->alertMultiplier, 1);
  // The frame runs the delayed calls but does not step the soldier, so hastarget can be seen
  // before a step moves on from it.
  Frames(1);
  EXPECT_EQ(s.ai->aiStates, AIstates::hastarget);
  EXPECT_TRUE(s.stats->alert);
  EXPECT_TRUE(s.face->GetBool("AggressiveFace"));
  Step(s);
  EXPECT_EQ(s.ai->aiStates, AIstates::deciding) << "still in sight, the next step decides how to fight";
}

TEST_F(EnemyAIStateTest, PatrolBehindAWallStaysOnPatrol) {
  AddPlayer({0, 0, 10});
  // The wall covers x -2 to 2 and y -1 to 3, halfway between soldier and player.
  AddWall({0, 1, 5}, {4, 4, 0.2f});
  Soldier s = AddSoldier({});
  s.ai->target = playerStats;
  // Without the wall one step and a frame are enough to leave patrol, so five frames leave ample
  // room for a wrong sighting.
  Frames(5);
  EXPECT_EQ(s.ai->aiStates, AIstates::patrol);
}

// One combination of distance and level flags, and whether a soldier is stepped under it.
struct RangeRow {
  const char* name;
  // False clears FPSPlayer::Instance for the row; the player object itself stays in the scene.
  bool player;
  float distance;
  bool cutsceneOver;
  bool activeDiying;
  bool gunnerWaves;
  bool stepped;
};

TEST_F(EnemyAIStateTest, RangeGateStepsOnlyTheSoldiersItShould) {
  // The range is 60, so 59 and 61 lie just on either side of it. The rows at 61 then change one
  // condition at a time to show what lets a distant soldier be stepped anyway.
  const RangeRow rows[] = {
      {"near, after the intro", true, 59, true, false, false, true},
      {"61 m, after the intro", true, 61, true, false, false, false},
      {"61 m, during the intro", true, 61, false, false, false, true},
      {"61 m, stepped at any distance", true, 61, true, true, false, true},
      {"no player, mounted-gun waves", false, 61, true, false, true, true},
      {"no player, no waves", false, 61, true, false, false, false},
  };
  // One battlefield; each row moves the soldier and sets the level's flags.
  AddPlayer({0, 0, 0});
  Soldier s = AddSoldier({.position = {0, 0, 59}, .state = AIstates::onAlertBehaviours});
  StepByHand();
  Frames(1);
  GameObject* waves = Obj("Waves").With<game::MachineGunner_EnemiesManager>().Build();
  for (const RangeRow& row : rows) {
    SCOPED_TRACE(row.name);
    s.obj->transform()->SetPosition({0, 0, row.distance});
    game::TempGameManager::CutsceneOver = row.cutsceneOver;
    s.ai->ActiveDiyingEnemy = row.activeDiying;
    game::FPSPlayer::Instance = row.player ? fps : nullptr;
    game::MachineGunner_EnemiesManager::Instance =
        row.gunnerWaves ? waves->GetComponent<game::MachineGunner_EnemiesManager>() : nullptr;
    // An earlier far row switches the animator and the agent off, so both are turned on again
    // before each row is judged.
    s.body->SetEnabled(true);
    s.obj->GetComponent<engine::NavMeshAgent>()->SetEnabled(true);
    // A patrol step raises the multiplier to 1, so resetting it to 0 makes it a marker for whether
    // this Tick got past the gate.
    s.ai->aiStates = AIstates::patrol;
    s.ai->alertMultiplier = 0;

    s.ai->Tick();

    EXPECT_EQ(s.ai->alertMultiplier == 1, row.stepped);
    // Being skipped and being switched off are different things. With a player out of range the
    // components go off, but in the last row, without a player, the soldier is skipped and they
    // stay on.
    const bool switchedOff = row.player && !row.stepped;
    EXPECT_EQ(s.body->enabled(), !switchedOff);
    EXPECT_EQ(s.obj->GetComponent<engine::NavMeshAgent>()->enabled(), !switchedOff);
  }
}

TEST_F(EnemyAIStateTest, FarSoldierIsSwitchedBackOnWhenItComesInRange) {
  AddPlayer({0, 0, 0});
  Soldier s = AddSoldier({.position = {0, 0, 70}, .state = AIstates::onAlertBehaviours});
  // The soldier is on the every-cycle list, so it is the scheduler's steps that switch it off at
  // 70 m.
  Frames(2);
  ASSERT_FALSE(s.body->enabled());
  s.obj->transform()->SetPosition({0, 0, 30});
  Frames(1);
  EXPECT_TRUE(s.body->enabled());
  EXPECT_TRUE(s.obj->GetComponent<engine::NavMeshAgent>()->enabled());
}

TEST_F(EnemyAIStateTest, NearSoldierWithoutTargetJoinsTheEveryCycleListOnce) {
  AddPlayer({0, 0, 0});
  // Placed with everyCycle off, so the rig does not list either soldier and an entry found later
  // was added by the code under test.
  Soldier near = AddSoldier({.name = "Near", .position = {0, 0, 8}, .state = AIstates::onAlertBehaviours, .everyCycle = false});
  Soldier far = AddSoldier({.name = "Far", .position = {0, 0, 12}, .state = AIstates::onAlertBehaviours, .everyCycle = false});
  // Several steps, so a soldier that joined again on each of them would push the size above one.
  Frames(3);
  ASSERT_EQ(manager->overrideUpdateOrder.size(), 1u);
  EXPECT_EQ(manager->overrideUpdateOrder[0].get(), near.ai);
  (void)far;
}

TEST_F(EnemyAIStateTest, IdleStatesDoNothingButThePreambleRuns) {
  for (AIstates state : {AIstates::onAlertBehaviours, AIstates::dead}) {
    Soldier s = AddSoldier({.state = state});
    Frames(1);
    s.body->SetEnabled(false);
    // Called directly with the animator switched off by hand, so the call alone must account for
    // it being on again.
    s.ai->LessUpdate();
    EXPECT_EQ(s.ai->aiStates, state);
    EXPECT_TRUE(s.body->enabled()) << "the preamble switches the animator back on";
  }
}

TEST_F(EnemyAIStateTest, TruckJumpEndsInChaseOnlyWhenAskedFor) {
  struct Row {
    AIstates after;
    AIstates expected;
  };
  // Chase is the one state honoured after the jump. The patrol and attack rows both end in
  // moveToPos instead.
  const Row rows[] = {{AIstates::chase, AIstates::chase}, {AIstates::patrol, AIstates::moveToPos},
                      {AIstates::attack, AIstates::moveToPos}};
  AddPlayer({0, 0, 30});
  GameObject* truck = Obj("Truck").At({0, 2, 5}).Build();
  for (const Row& row : rows) {
    Soldier s = AddSoldier({.state = AIstates::jumpingFromTruck, .setup = [&](EnemyAI& ai) {
                              ai.JumpFromTruckLookPos = truck;
                              ai.AfterJumpFromTruckStateName = row.after;
                            }});
    Seconds(0.9f);
    EXPECT_EQ(s.ai->aiStates, AIstates::jumpingFromTruck);
    EXPECT_FALSE(s.ai->JumpingFromTruckOnce);
    // The checks stand at about 0.9 and 1.2 seconds, so the jump has to end between them.
    Seconds(0.3f);
    EXPECT_EQ(s.ai->aiStates, row.expected);
    if (row.expected == AIstates::chase) {
      // Landing in chase also leaves the soldier fully alerted and running, and tells the animator
      // so.
      EXPECT_EQ(s.stats->alertLevel, 100);
      EXPECT_TRUE(s.stats->run);
      EXPECT_TRUE(s.body->GetBool("Alert"));
    }
    // Holds this row's soldier back from the scheduler before the next one is placed.
    StepByHand();
  }
}

TEST_F(EnemyAIStateTest, NoGermanSoldierPreferenceDressesTheOtherModel) {
  for (int japanese : {0, 1}) {
    SCOPED_TRACE(japanese);
    // Stored before the soldier is placed, so its first frame already finds the value.
    engine::PlayerPrefs::SetInt("NoGermanSoldier", japanese);
    GameObject* german = Obj("German").Build();
    GameObject* japaneseModel = Obj("Japanese").Build();
    GameObject* germanGun = Obj("GermanGun").Build();
    // The two models and the German gun start active and this gun inactive, so both runs have
    // something to switch: with 0 the Japanese model must go off, with 1 the gun must come on.
    GameObject* japaneseGun = Obj("JapaneseGun").Inactive().Build();
    GameObject* otherFace = Obj("JapaneseFace").With<engine::Animator>().Build();
    Soldier s = AddSoldier({.setup = [&](EnemyAI& ai) {
      ai.GermanSoldier = german;
      ai.JapaneseSoldier = japaneseModel;
      ai.GermanGun = germanGun;
      ai.JapaneseGun = japaneseGun;
      ai.JapaneseEnemy_Face_Animator = otherFace->GetComponent<engine::Animator>();
      // An unmistakable position: it may turn up in meleeWeaponPos in the run with the preference
      // at 1, and must not in the other.
      ai.meleeWeaponPos_Japanese.Default_GunPos.Positin = {1, 2, 3};
    }});
    Frames(1);
    EXPECT_EQ(german->activeSelf(), japanese == 0);
    EXPECT_EQ(germanGun->activeSelf(), japanese == 0);
    EXPECT_EQ(japaneseModel->activeSelf(), japanese == 1);
    EXPECT_EQ(japaneseGun->activeSelf(), japanese == 1);
    EXPECT_EQ(s.ai->Enemy_Face_Animator.get() == otherFace->GetComponent<engine::Animator>(), japanese == 1);
    EXPECT_EQ(s.ai->meleeWeaponPos.Default_GunPos.Positin == Vector3(1, 2, 3), japanese == 1);
    StepByHand();
  }
}

TEST_F(EnemyAIStateTest, FirstFrameRegistersAndSetsTheSharedValues) {
  // A wrong value on purpose, so that the 60 below can be seen to come from the soldiers' first
  // frame.
  EnemyAI::ActiveRange = 40;
  Soldier enemy = AddSoldier({.name = "Enemy", .sightRadius = 25});
  Soldier ally = AddSoldier({.name = "Ally", .ally = true});
  Frames(1);
  EXPECT_FLOAT_EQ(EnemyAI::ActiveRange, 60);
  // The enemy has a sight radius of 25 and the ally, placed after it, the default 20. The value is
  // shared by all soldiers, so the later start overwrites the earlier one.
  EXPECT_FLOAT_EQ(EnemyAI::sightDistance, 20) << "the last soldier to start wins";
  EXPECT_EQ(EnemyAI::PlayerSoldr.get(), ally.obj);
  // Both soldiers carry the default team 1, so the split between the two lists does not come from
  // the team number.
  ASSERT_EQ(manager->AllEnemies.size(), 1u);
  EXPECT_EQ(manager->AllEnemies[0].get(), enemy.ai);
  ASSERT_EQ(manager->Allies.size(), 1u);
  EXPECT_EQ(manager->Allies[0].get(), ally.ai);
  EXPECT_TRUE(enemy.ai->canChase);
  EXPECT_FALSE(enemy.stats->alert);
  EXPECT_EQ(enemy.attack->enAI_main.get(), enemy.ai);
}

TEST_F(EnemyAIStateTest, AFailedStepIsSwallowedAndTheNextStepRuns) {
  AddPlayer({0, 0, 0});
  Soldier s = AddSoldier({.state = AIstates::moveToPos});
  Frames(1);
  // The point is 20 m off, well beyond the arrival distance, so the step really tries to move.
  s.ai->PointOfInterest = Obj("Point").At({0, 0, 20}).Build();
  s.ai->chaseBehavior = nullptr;  // the move step has nothing to run
  EXPECT_NO_THROW(s.ai->Tick());
  // Back to a state that does not need the missing behaviour, to show that the failed step left
  // the soldier able to run.
  s.ai->aiStates = AIstates::patrol;
  s.ai->alertMultiplier = 0;
  s.ai->Tick();
  EXPECT_FLOAT_EQ(s.ai->alertMultiplier, 1);
}

TEST_F(EnemyAIStateTest, OptimizationGroupTicksItsSoldiersAfterASecond) {
  AddPlayer({0, 0, 0});
  GameObject* group = Obj("Group").With<game::EnemyAI_Optimization>().Build();
  Soldier a = AddSoldier({.name = "A", .position = {0, 0, 20}, .state = AIstates::onAlertBehaviours});
  Soldier b = AddSoldier({.name = "B", .position = {0, 0, 30}, .state = AIstates::onAlertBehaviours});
  // The soldiers are merely parented to the group; the size check at the end shows that the group
  // gathered them itself.
  a.obj->transform()->SetParent(group->transform(), true);
  b.obj->transform()->SetParent(group->transform(), true);
  manager->Paused = true;  // only the group steps them
  Frames(1);
  // Patrol is set after the first frame, so the multiplier stays 0 until the group takes its first
  // step.
  a.ai->aiStates = b.ai->aiStates = AIstates::patrol;
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(a.ai->alertMultiplier, 0);
  // The two waits come to about 1.1 seconds after the first frame, so the group's step has to fall
  // between 0.9 and 1.1.
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(a.ai->alertMultiplier, 1);
  EXPECT_FLOAT_EQ(b.ai->alertMultiplier, 1);
  EXPECT_EQ(group->GetComponent<game::EnemyAI_Optimization>()->Enemies.size(), 2u);
}

TEST_F(EnemyAIStateTest, FaceTargetRuleTurnsOnlySteppedSoldiersThePlayerFaces) {
  AddPlayer({0, 0, 0});
  // The rule reads the player's facing from this object, which is why the last part of the test
  // turns it and not the player.
  GameObject* input = Obj("Input").With<game::InputControl>().Build();
  game::InputControl::Instance = input->GetComponent<game::InputControl>();
  Soldier near = AddSoldier({.name = "Near", .position = {0, 0, 20}, .state = AIstates::onAlertBehaviours});
  Soldier far = AddSoldier({.name = "Far", .position = {0, 0, 70}, .state = AIstates::onAlertBehaviours});
  Frames(1);
  for (Soldier* s : {&near, &far}) {
    s->ai->target = playerStats;
    s->attack->VisibleToSigth = true;
    // A marker value: whatever replaces it was written by the rule.
    s->ai->lastKnownPosition = {9, 9, 9};
  }
  Frames(1);
  // The player stands at the origin, so the rule stores its position raised by 0.2.
  EXPECT_EQ(near.ai->lastKnownPosition, Vector3(0, 0.2f, 0));
  EXPECT_EQ(near.stats->lookPosition, Vector3(0, 0.2f, 0));
  auto* ik = near.obj->GetComponent<game::AI::IKHandler>();
  EXPECT_EQ(ik->overrideLookTarget.get(), player->transform());
  EXPECT_EQ(far.ai->lastKnownPosition, Vector3(9, 9, 9)) << "an out-of-range soldier is not turned";

  // Behind the player's back the rule does nothing.
  input->transform()->SetLocalEulerAngles({0, 180, 0});
  near.ai->lastKnownPosition = {9, 9, 9};
  Frames(1);
  EXPECT_EQ(near.ai->lastKnownPosition, Vector3(9, 9, 9));
}

}  // namespace
}  // namespace soldier_rig

namespace soldier_rig {
namespace {

// Tests which state follows which when soldiers are stepped while holding the player as target.
class EnemyAITransitionTest : public Battlefield {};

TEST_F(EnemyAITransitionTest, StepsLeadFromStateToState) {
  struct Row {
    const char* name;
    AIstates from;
    std::function<void(EnemyAI&)> setup;
    // Number of steps by hand after the first frame, counting the one whose result is checked.
    int steps;
    AIstates to;
    bool atOnce = false;  // seen right after the last step, before the frame's delayed calls
  };
  // Each soldier is stepped by hand, each step followed by a frame's delayed calls, so the state a
  // delayed change leads to is seen before the next step acts on it. A sighting becomes hastarget
  // through such a call.
  GameObject* farPoint = Obj("Far point").At({0, 0, -20}).Build();
  GameObject* nearPoint = Obj("Near point").At({0, 0, 3}).Build();
  // Cover needs five steps because four of them are searches that find no marker. The near point
  // is 3 m away, inside the 3.5 m arrival distance, while the far one at 20 m keeps the soldier on
  // its way.
  const Row rows[] = {
      {"specified cover without a spot chases", AIstates::specifiedcover, {}, 1, AIstates::chase},
      {"cover without markers fights in the open after four searches", AIstates::cover, {}, 5, AIstates::attack},
      {"chasing enemy that sees its target", AIstates::chase, {}, 1, AIstates::hastarget},
      // The switch comes in the step itself (the sighting's delayed call of that step follows it).
      {"chase with the bayonet from the start", AIstates::chase,
       [](EnemyAI& ai) { ai.MeeleAttack_From_Start = true; }, 1, AIstates::onlymeeleattack, true},
      {"attack with the bayonet from the start", AIstates::attack,
       [](EnemyAI& ai) { ai.MeeleAttack_From_Start = true; }, 1, AIstates::onlymeeleattack},
      {"going to a point while watching", AIstates::moveToPos,
       [farPoint](EnemyAI& ai) { ai.PointOfInterest = farPoint; }, 1, AIstates::hastarget},
      {"going to a point, eyes down", AIstates::moveToPos,
       [farPoint](EnemyAI& ai) {
         ai.PointOfInterest = farPoint;
         // With its eyes down the soldier ignores the player 10 m ahead; the row above, which
         // leaves this flag alone, ends in hastarget.
         ai.PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies = false;
       },
       2, AIstates::moveToPos},
      {"arriving within 3.5 m of the point searches", AIstates::moveToPos,
       [nearPoint](EnemyAI& ai) {
         ai.PointOfInterest = nearPoint;
         ai.PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies = false;
       },
       1, AIstates::chase},
  };
  AddPlayer({0, 0, 10});
  float x = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StepByHand();
    // The player and both points move along with the row's x, so each soldier meets the same
    // layout on fresh ground.
    player->transform()->SetPosition({x, 0, 10});
    farPoint->transform()->SetPosition({x, 0, -20});
    nearPoint->transform()->SetPosition({x, 0, 3});
    Soldier s = AddSoldier({.name = row.name, .position = {x, 0, 0}, .state = row.from, .setup = row.setup});
    s.ai->target = playerStats;
    StepByHand();
    Frames(1);  // its first frame
    // The last step is kept apart from the others so that a row marked atOnce can be checked
    // before a frame runs the delayed calls. With one step this line does nothing.
    Step(s, row.steps - 1);
    s.ai->Tick();
    if (!row.atOnce) Frames(1);
    EXPECT_EQ(s.ai->aiStates, row.to);
    // A finished soldier is removed from play so it cannot disturb the rows after it.
    s.obj->SetActive(false);
    x += 20;
  }
}

TEST_F(EnemyAITransitionTest, ChaserThatLostItsTargetRunsToTheSpotAndSearchesAfterThreeSeconds) {
  AddPlayer({0, 0, 10});
  GameObject* wall = AddWall({0, 1, 5}, {4, 4, 0.2f});
  Soldier s = AddSoldier({.state = AIstates::chase});
  s.ai->target = playerStats;
  // The first frames cover the soldier's set-up and a chase step that finds the wall in the way.
  Frames(2);
  EXPECT_FALSE(s.ai->target) << "out of sight, the target is dropped";
  EXPECT_EQ(s.ai->lastKnownPosition, Vector3(0, 0, 10)) << "its exact position is kept";
  EXPECT_TRUE(s.stats->run);
  EXPECT_EQ(s.stats->alertLevel, 100);
  EXPECT_TRUE(s.body->GetBool("Alert"));

  // Standing within 2 m of that spot (the walk itself is the navigation's).
  s.obj->transform()->SetPosition({0, 0, 8.5f});
  wall->SetActive(false);
  // About 49 m from the soldier: beyond its sight radius of 20, so it is not spotted again, but
  // within the active range of 60, so the soldier is still stepped.
  player->transform()->SetPosition({30, 0, -30});
  Frames(1);
  EXPECT_TRUE(s.ai->goToPos) << "a move order to the last known position";
  Seconds(2.9f);
  EXPECT_FALSE(s.ai->target);
  float waited = 2.9f;
  // Goes on frame by frame to catch the moment the search starts. The bound of 3.5 ends the loop
  // if it does not come.
  while (!s.ai->target && waited < 3.5f) {
    Frames(1);
    waited += w.dt();
  }
  // The player is out of sight here, so this target comes from starting the search and not from a
  // sighting.
  EXPECT_EQ(s.ai->target.get(), playerStats) << "the search takes the player again";
  EXPECT_NEAR(waited, 3.0f, 0.05f);
  EXPECT_EQ(s.ai->aiStates, AIstates::chase);
}

}  // namespace
}  // namespace soldier_rig

namespace soldier_rig {
namespace {

// Covers the soldier's delayed calls: named state changes, the alert and hiding the pistol.
class EnemyAICallsTest : public Battlefield {};

TEST_F(EnemyAICallsTest, ChangeBehaviourByNameIgnoresItsDelayAndAlertComesAfterAFifth) {
  Soldier s = AddSoldier({.state = AIstates::onAlertBehaviours});
  StepByHand();
  Frames(1);
  // The 5 would hold the change back for five seconds if it were used, yet a single frame is
  // enough below.
  s.ai->ChangeAIBehaviour("AI_State_Chase", 5);
  EXPECT_EQ(s.ai->aiStates, AIstates::onAlertBehaviours) << "never inline";
  Frames(1);
  EXPECT_EQ(s.ai->aiStates, AIstates::chase);

  s.ai->AlertEnemy();
  Seconds(0.15f);
  EXPECT_FALSE(s.stats->alert);
  // Together with the wait before it this makes about 0.25 seconds, so the alert has to arrive
  // between 0.15 and 0.25.
  Seconds(0.1f);
  EXPECT_TRUE(s.stats->alert);
}

TEST_F(EnemyAICallsTest, PistolIsHiddenAfterTheStartAndShownWithATarget) {
  AddPlayer({0, 0, 10});
  GameObject* pistol = Obj("Pistol").With<engine::MeshRenderer>().Build();
  GameObject* weapons = Obj("Weapons").With<game::AI::weaponmanager>().Build();
  // Inside this test the name hides the fixture's scheduler, which goes on stepping the soldier.
  auto* manager = weapons->GetComponent<game::AI::weaponmanager>();
  manager->Weapons.resize(1);
  manager->Weapons[0].weaponModel = pistol;
  Soldier s = AddSoldier({.state = AIstates::onAlertBehaviours, .setup = [&](EnemyAI& ai) {
                            ai.Weaponmanager = manager;
                            ai.PistolEnemy = true;
                            ai.DeativePistolAtStart = true;
                            // No target is handed over in this test; this flag is what makes the
                            // soldier take the player in its first frame.
                            ai.AlarmEnemies = true;
                          }});
  Frames(1);
  EXPECT_EQ(s.ai->target.get(), playerStats) << "an alarmed soldier starts with the player as target";
  auto* mesh = pistol->GetComponent<engine::MeshRenderer>();
  Seconds(0.25f);
  EXPECT_FALSE(mesh->enabled());
  // Set directly, so that the next scheduled step runs hastarget, which shows the pistol again.
  s.ai->aiStates = AIstates::hastarget;
  Frames(1);
  EXPECT_TRUE(mesh->enabled());
}

}  // namespace
}  // namespace soldier_rig
