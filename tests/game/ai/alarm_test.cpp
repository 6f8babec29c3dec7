// Alarms between soldiers: the close-range alarm when a soldier opens fire, the spread of a burst,
// the alarm toward the player after a hit, the listed soldiers, the level-wide alert, turrets, and
// the master switch.
#include <string>
#include <vector>

#include "enemy_ai_rig.h"
#include "game/ai/KillContract.h"
#include "game/sniper/Gun.h"
#include "game/vehicles/Turret.h"

namespace soldier_rig {
namespace {

using game::AlliesBehavior;
using game::Turret;

// Places soldiers at measured distances, sounds one alarm by a direct call and reads who changed
// state, target or alert level. SetUp puts the player 40 m off, so a soldier that has the player
// as its target was given it by an alarm or by the test. The order matters: build the soldiers and
// turrets, call Settle, then set states and targets by hand, and only then sound the alarm. Tables
// that reuse the same ground switch a row's soldiers off before the next one.
class AlarmTest : public Battlefield {
 protected:
  void SetUp() override {
    Battlefield::SetUp();
    AddPlayer({0, 0, -40});
    pointOfInterest = Obj("Point of interest").At({0, 0, -20}).Build();
  }

  // Soldiers are built first and then left alone: each test calls the alarms itself.
  void Settle() {
    // The frame runs while nobody has a target or a special state yet, so the soldiers get through
    // their first frame without acting on what a test sets afterwards.
    Frames(1);
    StepByHand();
    Sync();
  }

  Turret* AddTurret(Vector3 at, int layer = 15) {
    GameObject* gun = Obj("Turret").Layer(layer).At(at)
                          .With<engine::BoxCollider>()
                          .With<Turret>()
                          .Build();
    Sync();
    return gun->GetComponent<Turret>();
  }

  // The real spread, past the rig's counting stand-in.
  static void Spread(const Soldier& s, float range) { s.allies->AlliesBehavior::AlertEveryoneInsideRange(range); }
  // Naming the class in the call turns virtual dispatch off, so the base version runs even though
  // the rig's object overrides it.
  static void TowardsPlayer(const Soldier& s, float range, CharacterStats* player) {
    s.allies->AlliesBehavior::AlertEveryoneInsideRangeTowardsPlayer(range, player);
  }

  // The level is part of the test because alarms leave different marks: a neighbour gets 10, while
  // the level-wide alert gives 100. The target has to be the one the caller was after, since the
  // alarm passes it on.
  static bool AlertedByNeighbour(const Soldier& s, const CharacterStats* target) {
    return s.ai->aiStates == AIstates::hastarget && s.ai->target.get() == target && s.stats->alertLevel == 10;
  }

  GameObject* pointOfInterest = nullptr;
};

// The caller has a point of interest, which makes neighbours answer whatever they are doing;
// without one the second alarm would pass over the soldier set to attack.
TEST_F(AlarmTest, OpeningFireTwiceListsAndAlertsTheSameNeighboursTwice) {
  Soldier caller = AddSoldier({.name = "Caller", .setup = [this](EnemyAI& ai) { ai.PointOfInterest = pointOfInterest; }});
  Soldier near = AddSoldier({.name = "Near", .position = {2, 0, 0}});
  Soldier farther = AddSoldier({.name = "Farther", .position = {0, 0, 4}});
  Soldier outside = AddSoldier({.name = "Outside", .position = {6, 0, 0}});
  Soldier ally = AddSoldier({.name = "Ally", .position = {-1, 0, 1}, .team = 0, .ally = true});
  Settle();
  caller.ai->target = playerStats;

  caller.allies->AlertAllies();
  // The distances are 2 and 4 m, inside the range of 5, with the next soldier at 6. The ally
  // stands about 1.4 m away and would head the list if its side counted.
  const std::vector<EnemyAI*> once = {near.ai, farther.ai};
  std::vector<EnemyAI*> listed;
  for (auto& r : caller.ai->AlliesNear) listed.push_back(r.get());
  EXPECT_EQ(listed, once) << "the neighbours within 5 m, nearest first; no allies";
  EXPECT_TRUE(AlertedByNeighbour(near, playerStats));
  EXPECT_TRUE(AlertedByNeighbour(farther, playerStats));
  EXPECT_EQ(outside.ai->aiStates, AIstates::patrol);
  EXPECT_EQ(ally.ai->aiStates, AIstates::patrol);

  // Undoes part of the first alarm on both neighbours, a different part on each, so that the
  // checks below can pass only if the second one reached them.
  near.stats->alertLevel = 0;
  near.ai->aiStates = AIstates::attack;
  farther.ai->target = nullptr;
  caller.allies->AlertAllies();
  listed.clear();
  for (auto& r : caller.ai->AlliesNear) listed.push_back(r.get());
  EXPECT_EQ(listed, (std::vector<EnemyAI*>{near.ai, farther.ai, near.ai, farther.ai})) << "the list only grows";
  EXPECT_TRUE(AlertedByNeighbour(near, playerStats)) << "alerted again, whatever it was doing";
  EXPECT_TRUE(AlertedByNeighbour(farther, playerStats));
}

// Without a point of interest only a patrolling neighbour answers, and the caller's cover makes no
// difference. With one, a busy neighbour answers too, but not while the caller is in cover or when
// the caller may not be alerted.
TEST_F(AlarmTest, OpeningFireAlertsNeighboursByThePointOfInterestRules) {
  const struct {
    const char* name;
    bool callerAlly;
    bool hasPoint;
    bool mayBeAlerted;
    bool inCover;
    AIstates neighbour;
    bool alerted;
  } rows[] = {
      {"without a point of interest: a patrolling neighbour", false, false, true, false, AIstates::patrol, true},
      {"without a point of interest: a busy neighbour", false, false, true, false, AIstates::attack, false},
      {"without a point of interest, from cover", false, false, true, true, AIstates::patrol, true},
      {"with a point of interest: any neighbour", false, true, true, false, AIstates::attack, true},
      {"with a point of interest, from cover", false, true, true, true, AIstates::patrol, false},
      {"with a point of interest that may not be alerted", false, true, false, false, AIstates::patrol, false},
      {"an allied soldier alerts none of its neighbours", true, false, true, false, AIstates::patrol, false},
  };
  // Each row has its own pair 2 m apart, and the pairs stand 20 m from each other, so an alarm
  // with a range of 5 m stays within its row.
  float x = 0;
  std::vector<Soldier> callers, neighbours;
  for (const auto& row : rows) {
    callers.push_back(AddSoldier({.name = row.name, .position = {x, 0, 0}, .team = row.callerAlly ? 0 : 1,
                                  .ally = row.callerAlly, .setup = [&](EnemyAI& ai) {
                                    if (row.hasPoint) ai.PointOfInterest = pointOfInterest;
                                    ai.PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies = row.mayBeAlerted;
                                  }}));
    neighbours.push_back(AddSoldier({.name = "Neighbour", .position = {x + 2, 0, 0}}));
    x += 20;
  }
  Settle();
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    Soldier& caller = callers[i];
    Soldier& neighbour = neighbours[i];
    caller.ai->target = playerStats;
    caller.stats->hasCover = rows[i].inCover;
    neighbour.ai->aiStates = rows[i].neighbour;
    caller.allies->AlertAllies();
    // Listing and alerting are separate steps: even the allied caller and the one that may not be
    // alerted list their neighbour, and the rules decide only whether it is roused.
    EXPECT_EQ(caller.ai->AlliesNear.size(), 1u) << "the neighbour is listed in any case";
    EXPECT_EQ(AlertedByNeighbour(neighbour, playerStats), rows[i].alerted);
    if (!rows[i].alerted) {
      EXPECT_EQ(neighbour.ai->aiStates, rows[i].neighbour);
    }
  }
}

// The range is 10, and two soldiers stand at 9.3 and 10.7 to bracket it. The others are well
// inside, so what keeps them quiet is their layer, their side or what they are doing, not the
// distance.
TEST_F(AlarmTest, ABurstAlertsPatrollingSoldiersOfItsLayerInRangeAndAimsTurrets) {
  Soldier shooter = AddSoldier({.name = "Shooter"});
  Soldier inRange = AddSoldier({.name = "In range", .position = {9.3f, 0, 0}});
  Soldier outOfRange = AddSoldier({.name = "Just outside", .position = {-10.7f, 0, 0}});
  Soldier otherLayer = AddSoldier({.name = "Other layer", .position = {0, 0, 5}});
  Soldier ally = AddSoldier({.name = "Ally", .position = {3, 0, 0}, .team = 0, .ally = true});
  Soldier busy = AddSoldier({.name = "Busy", .position = {0, 0, -5}});
  Turret* turret = AddTurret({-5, 1, 0});
  // Changed before Settle, so the new layer is in place by the time the alarm searches.
  otherLayer.obj->layer = 9;
  Settle();
  shooter.ai->target = playerStats;
  busy.ai->aiStates = AIstates::attack;

  Spread(shooter, 10);
  EXPECT_TRUE(AlertedByNeighbour(inRange, playerStats));
  for (const Soldier* quiet : {&outOfRange, &otherLayer, &ally}) {
    SCOPED_TRACE(quiet->obj->GetName());
    EXPECT_EQ(quiet->ai->aiStates, AIstates::patrol);
    EXPECT_FALSE(quiet->ai->target);
  }
  EXPECT_EQ(busy.ai->aiStates, AIstates::attack) << "only a patrolling soldier answers";
  EXPECT_EQ(turret->target.get(), player->transform());
}

// Cover works the other way round from the alarm on opening fire. Here a shooter in cover without
// a point of interest rouses nobody, while one with a point of interest still rouses its
// neighbour.
TEST_F(AlarmTest, ABurstAlertsByThePointOfInterestRules) {
  const struct {
    const char* name;
    bool hasPoint;
    bool mayBeAlerted;
    bool inCover;
    AIstates neighbour;
    bool alerted;
  } rows[] = {
      {"without a point of interest: a patrolling soldier", false, true, false, AIstates::patrol, true},
      {"without a point of interest: a busy soldier", false, true, false, AIstates::cover, false},
      {"without a point of interest, from cover", false, true, true, AIstates::patrol, false},
      {"with a point of interest: any soldier", true, true, false, AIstates::cover, true},
      {"with a point of interest, from cover", true, true, true, AIstates::cover, true},
      {"with a point of interest that may not be alerted", true, false, false, AIstates::patrol, false},
  };
  // Rows stand 30 m apart against a range of 10, so a burst cannot reach the next row's soldiers.
  float x = 0;
  std::vector<Soldier> shooters, neighbours;
  for (const auto& row : rows) {
    shooters.push_back(AddSoldier({.name = row.name, .position = {x, 0, 0}, .setup = [&](EnemyAI& ai) {
                                     if (row.hasPoint) ai.PointOfInterest = pointOfInterest;
                                     ai.PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies = row.mayBeAlerted;
                                   }}));
    neighbours.push_back(AddSoldier({.name = "Neighbour", .position = {x, 0, 4}}));
    x += 30;
  }
  Settle();
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    shooters[i].ai->target = playerStats;
    shooters[i].stats->hasCover = rows[i].inCover;
    neighbours[i].ai->aiStates = rows[i].neighbour;
    Spread(shooters[i], 10);
    EXPECT_EQ(AlertedByNeighbour(neighbours[i], playerStats), rows[i].alerted);
    EXPECT_NE(shooters[i].ai->aiStates, AIstates::hastarget) << "a soldier does not alert itself";
  }
}

TEST_F(AlarmTest, AHitSendsSoldiersOfTheLayerAfterThePlayerAndAllLayersInSniperMode) {
  const struct {
    const char* name;
    bool sniper;
    bool hasPoint;
    bool mayBeAlerted;
    // The busy result covers two soldiers, one already chasing and one merely flagged alert. They
    // answer only when the victim has a point of interest and may be alerted; sniper mode widens
    // the layers but does not add them.
    bool idleAlerted, busyAlerted, otherLayerAlerted;
    // Else at the victim's target. A victim that alerts itself, nearest of all, has turned on the
    // player before the turret is reached.
    bool turretAtPlayer;
  } rows[] = {
      {"outside sniper mode", false, false, true, true, false, false, true},
      {"in sniper mode", true, false, true, true, false, true, true},
      {"a victim with a point of interest", false, true, true, true, true, false, true},
      {"a victim with a point of interest that may not be alerted", false, true, false, false, false, false, false},
  };
  GameObject* rifle = Obj("Sniper rifle").With<game::Gun>().Build();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    StepByHand();
    // Sniper mode is simply whether a Gun instance is set. It is shared by everything in the
    // process, so each row sets or clears it, and the last row leaves it null.
    game::Gun::Instance = row.sniper ? rifle->GetComponent<game::Gun>() : nullptr;
    Soldier victim = AddSoldier({.name = "Victim", .setup = [&](EnemyAI& ai) {
                                   if (row.hasPoint) ai.PointOfInterest = pointOfInterest;
                                   ai.PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies = row.mayBeAlerted;
                                 }});
    Soldier idle = AddSoldier({.name = "Idle", .position = {4, 0, 0}});
    Soldier chasing = AddSoldier({.name = "Chasing", .position = {-4, 0, 0}});
    Soldier wary = AddSoldier({.name = "Wary", .position = {0, 0, 4}});
    Soldier otherLayer = AddSoldier({.name = "Other layer", .position = {0, 0, -4}});
    Soldier ally = AddSoldier({.name = "Ally", .position = {3, 0, 3}, .team = 0, .ally = true});
    Soldier shooter = AddSoldier({.name = "Shooter", .position = {40, 0, 0}, .team = 0});
    Turret* turret = AddTurret({-3, 1, -3});
    otherLayer.obj->layer = 9;
    Settle();
    // The victim's target differs from the player passed to the alarm, so the turret's aim tells
    // which of the two it was given.
    victim.ai->target = shooter.stats;
    chasing.ai->aiStates = AIstates::chase;
    chasing.ai->target = shooter.stats;
    wary.stats->alert = true;

    TowardsPlayer(victim, 20, playerStats);
    // All three signs are needed because two soldiers start with one of them: the chasing one
    // already has the state and the wary one the alert flag. For the chasing soldier, the change
    // of target from the shooter to the player is what counts.
    auto sentAfterPlayer = [&](const Soldier& s) {
      return s.ai->aiStates == AIstates::chase && s.ai->target.get() == playerStats && s.stats->alert;
    };
    EXPECT_EQ(sentAfterPlayer(idle), row.idleAlerted);
    EXPECT_EQ(sentAfterPlayer(chasing), row.busyAlerted) << "one already chasing";
    EXPECT_EQ(sentAfterPlayer(wary), row.busyAlerted) << "one already alert";
    EXPECT_EQ(sentAfterPlayer(otherLayer), row.otherLayerAlerted);
    EXPECT_EQ(sentAfterPlayer(victim), row.idleAlerted) << "the victim is among the soldiers found";
    EXPECT_EQ(ally.ai->aiStates, AIstates::patrol);
    EXPECT_FALSE(ally.ai->target);
    // The turret is about 4.4 m from the victim, farther than the soldiers around it. In the first
    // three rows the victim has by then turned on the player, so the turret does too; in the last
    // nobody is alerted and it gets the shooter.
    EXPECT_EQ(turret->target.get(), row.turretAtPlayer ? player->transform() : shooter.obj->transform());
    // The next row builds its soldiers on the same spots, so these must be out of the search
    // before its alarm sounds.
    for (Soldier* s : {&victim, &idle, &chasing, &wary, &otherLayer, &ally, &shooter}) s->obj->SetActive(false);
    turret->gameObject()->SetActive(false);
  }
}

TEST_F(AlarmTest, WithTheMasterSwitchOffNobodyIsAlertedAndNoTurretAimed) {
  const struct {
    const char* name;
    std::function<void(const Soldier&, CharacterStats*)> alarm;
  } rows[] = {
      {"opening fire", [](const Soldier& s, CharacterStats*) { s.allies->AlertAllies(); }},
      {"a burst", [](const Soldier& s, CharacterStats*) { Spread(s, 10); }},
      {"a hit", [](const Soldier& s, CharacterStats* player) { TowardsPlayer(s, 20, player); }},
  };
  game::TempGameManager* level = Obj("Level").With<game::TempGameManager>().Build()->GetComponent<game::TempGameManager>();
  // Everything an alarm could act on is made ready, from the level-wide alert to a near neighbour,
  // a listed soldier and a turret, so that the switch alone accounts for the silence.
  level->AlertAllEnemies = true;
  Soldier caller = AddSoldier({.name = "Caller"});
  Soldier neighbour = AddSoldier({.name = "Neighbour", .position = {2, 0, 0}});
  Soldier listed = AddSoldier({.name = "Listed", .position = {30, 0, 0}});
  Turret* turret = AddTurret({-2, 1, 0});
  Settle();
  caller.allies->EnemiesYouWantToBeAlerted = {listed.ai};
  caller.ai->target = playerStats;
  AlliesBehavior::AlertAlliesbool = false;
  // The rows share one set of soldiers with no reset, which works because an alarm that does
  // nothing leaves nothing behind. If one row fails, the later ones may fail only because of it.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.alarm(caller, playerStats);
    for (const Soldier* s : {&caller, &neighbour, &listed}) {
      EXPECT_EQ(s->ai->aiStates, AIstates::patrol) << s->obj->GetName();
      EXPECT_EQ(s->stats->alertLevel, 0) << s->obj->GetName();
    }
    EXPECT_FALSE(turret->target);
    EXPECT_TRUE(caller.ai->AlliesNear.empty());
    // The single sending of the listed soldiers has not been used up by an alarm that was switched
    // off.
    EXPECT_TRUE(caller.allies->OnlyOnce);
  }
}

TEST_F(AlarmTest, ListedSoldiersWithoutATargetAreSentOnceByTheFirstAlarm) {
  const struct {
    const char* name;
    std::function<void(const Soldier&)> alarm;
    int level;
    // Tells what an alarm does to OnlyOnce when nobody is listed: a burst clears it all the same,
    // while opening fire leaves it set.
    bool emptyListClearsOnce;
  } rows[] = {
      {"opening fire", [](const Soldier& s) { s.allies->AlertAllies(); }, 100, false},
      {"a burst", [](const Soldier& s) { Spread(s, 10); }, 10, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    StepByHand();
    Soldier caller = AddSoldier({.name = "Caller"});
    Soldier free = AddSoldier({.name = "Free", .position = {30, 0, 0}});
    Soldier busy = AddSoldier({.name = "Busy", .position = {-30, 0, 0}});
    Soldier emptyCaller = AddSoldier({.name = "Nobody listed", .position = {0, 0, 30}});
    Settle();
    caller.ai->target = playerStats;
    busy.ai->aiStates = AIstates::cover;
    busy.ai->target = caller.stats;
    // The empty entry comes first, so the alarm has to step over it to reach the others. The
    // listed soldiers stand 30 m away, beyond the burst's range of 10, so it is the list that
    // reaches them.
    caller.allies->EnemiesYouWantToBeAlerted = {nullptr, free.ai, busy.ai};

    row.alarm(caller);
    EXPECT_EQ(free.ai->aiStates, AIstates::chase);
    EXPECT_EQ(free.ai->target.get(), playerStats);
    EXPECT_EQ(free.stats->alertLevel, row.level);
    EXPECT_EQ(busy.ai->aiStates, AIstates::cover) << "one with a target of its own is left alone";
    EXPECT_EQ(busy.ai->target.get(), caller.stats);
    EXPECT_FALSE(caller.allies->OnlyOnce);

    // Puts the soldier back on patrol with its level at zero, so that a second sending would show.
    free.ai->AI_State_Normal();
    free.stats->alertLevel = 0;
    row.alarm(caller);
    EXPECT_EQ(free.ai->aiStates, AIstates::patrol) << "only the first alarm sends them";

    row.alarm(emptyCaller);
    EXPECT_EQ(emptyCaller.allies->OnlyOnce, !row.emptyListClearsOnce);
    for (Soldier* s : {&caller, &free, &busy, &emptyCaller}) s->obj->SetActive(false);
  }
}

TEST_F(AlarmTest, ALevelThatAlertsEveryoneTurnsEveryEnemyOnThePlayer) {
  game::TempGameManager* level = Obj("Level").With<game::TempGameManager>().Build()->GetComponent<game::TempGameManager>();
  level->AlertAllEnemies = true;
  Soldier caller = AddSoldier({.name = "Caller"});
  Soldier far = AddSoldier({.name = "Far away", .position = {50, 0, 50}});
  Soldier ally = AddSoldier({.name = "Ally", .position = {-50, 0, 0}, .team = 0, .ally = true});
  Settle();
  far.ai->aiStates = AIstates::cover;
  // The caller's target is deliberately not the player, which shows that this alert sends everyone
  // after the player instead of passing the caller's target on. The caller itself is turned as
  // well.
  caller.ai->target = ally.stats;

  caller.allies->AlertAllies();
  for (const Soldier* s : {&caller, &far}) {
    SCOPED_TRACE(s->obj->GetName());
    EXPECT_TRUE(s->stats->alert);
    EXPECT_EQ(s->stats->alertLevel, 100);
    EXPECT_EQ(s->ai->target.get(), playerStats);
  }
  EXPECT_EQ(far.ai->aiStates, AIstates::cover) << "its state is its own";
  EXPECT_FALSE(ally.ai->target);
}

// The first alarm fills the caller's list, then one neighbour dies and another is destroyed. The
// list is not emptied between alarms, so the next one still meets both entries.
TEST_F(AlarmTest, NeighboursThatDiedOrWentSinceAreNotAlertedAndDoNotStopTheAttack) {
  Soldier caller = AddSoldier({.name = "Caller", .setup = [this](EnemyAI& ai) { ai.PointOfInterest = pointOfInterest; }});
  Soldier fallen = AddSoldier({.name = "Fallen", .position = {2, 0, 0}});
  Soldier gone = AddSoldier({.name = "Gone", .position = {-2, 0, 0}});
  Soldier standing = AddSoldier({.name = "Standing", .position = {0, 0, 3}});
  Settle();
  caller.ai->target = playerStats;
  caller.allies->AlertAllies();
  ASSERT_EQ(caller.ai->AlliesNear.size(), 3u);

  fallen.stats->health = 0;
  game::KillSoldier(fallen.stats);
  fallen.ai->aiStates = AIstates::dead;
  // Wipes the target left by the first alarm, so that one found later could only come from the
  // second.
  fallen.ai->target = nullptr;
  engine::Destroy(gone.obj);
  // Moved off the state the first alarm gave it, so its return to that state proves it was reached
  // after the two entries that can no longer answer.
  standing.ai->aiStates = AIstates::cover;
  Frames(1);

  // The second alarm comes through the attack state itself and not by a direct call, so an alarm
  // that broke off on a stale entry would also keep the soldier from attacking.
  caller.ai->AI_State_Attack();
  EXPECT_EQ(caller.ai->aiStates, AIstates::attack) << "the soldier still opens fire";
  EXPECT_EQ(fallen.ai->aiStates, AIstates::dead) << "the dead stay dead";
  EXPECT_FALSE(fallen.ai->target);
  EXPECT_TRUE(AlertedByNeighbour(standing, playerStats));
}

}  // namespace
}  // namespace soldier_rig
