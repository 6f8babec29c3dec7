// A character's set-up, its death by its own tick, what a death switches off, and the actions that
// waypoints and other components call on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ai/CoverBase.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyHead.h"
#include "game/ai/EnemySightSphere.h"
#include "game/ai/PlayerStart.h"
#include "game/ai/POI_Deadbody.h"
#include "game/missions/EnemyCount.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"
#include "stats_rig.h"

namespace {

using ai_rig::Soldier;
using ai_rig::SoldierWorld;
using engine::GameObject;
using engine::Ref;
using game::CharacterStats;
using game::EnemiesManager;

// Callers pass the state opposite to the one they expect later, so a passing check proves the
// object was switched and did not merely start that way.
GameObject* Shown(const std::string& name, bool active) {
  GameObject* go = GameObject::Create(name);
  go->SetActive(active);
  return go;
}

// ---- set-up ----

TEST(CharacterInit, HealthComesFromTheNameAndThePartsAreSetUpInOrder) {
  SoldierWorld rig;
  Soldier boss = rig.Make("Boss");
  Soldier grunt = rig.Make("Grunt");
  // Both start at 35, a value neither name yields, so the 200 and 100 below can only have been
  // written by Init.
  boss.stats->health = 35;
  grunt.stats->health = 35;
  boss.stats->Init();
  grunt.stats->Init();
  EXPECT_EQ(boss.stats->health, 200);
  EXPECT_EQ(grunt.stats->health, 100);
  EXPECT_EQ(grunt.stats->plControl, grunt.unit);
  EXPECT_EQ(grunt.stats->ikHandler, grunt.ik);
  EXPECT_EQ(grunt.stats->weaponManager, grunt.weapons);
  EXPECT_EQ(grunt.stats->enAI, static_cast<game::EnemyAI*>(grunt.ai));
  EXPECT_EQ(grunt.stats->controllerCollider, static_cast<engine::Collider*>(grunt.capsule));
  // maxStance stands in for "Init reached this part": it reads 0 on a unit control that was not
  // initialised, as the next test checks.
  EXPECT_EQ(grunt.unit->maxStance, 1) << "the unit control was initialised";
  EXPECT_EQ(grunt.ik->states, grunt.stats) << "the IK handler was initialised";
}

TEST(CharacterInit, StopsAtTheFirstMissingPart) {
  // The flags say how far Init got before it gave up. Without weapons neither part is initialised;
  // without the IK handler the unit control already is, so the unit control comes before the IK
  // handler.
  struct Row {
    const char* missing;
    bool unitInitialised, ikInitialised;
  };
  for (const Row& r : {Row{"weapons", false, false}, Row{"unit", false, false}, Row{"ik", true, false}}) {
    SCOPED_TRACE(r.missing);
    SoldierWorld rig;
    Soldier s = rig.Make("Grunt");
    const std::string missing = r.missing;
    // DestroyImmediate removes the component at once, so Init in the same frame can't find it. The
    // raw pointer in the Soldier dangles from here on, which is why the checks below skip the part
    // that was removed.
    if (missing == "weapons") engine::DestroyImmediate(s.weapons);
    if (missing == "unit") engine::DestroyImmediate(s.unit);
    if (missing == "ik") engine::DestroyImmediate(s.ik);
    s.stats->Init();
    if (missing != "unit") {
      EXPECT_EQ(s.unit->maxStance, r.unitInitialised ? 1 : 0);
    }
    if (missing != "ik") {
      EXPECT_EQ(static_cast<bool>(s.ik->states), r.ikInitialised);
    }
    // Stopping early must also be reported: at least one error has to be logged.
    EXPECT_FALSE(rig.w.Errors().empty());
    // The tick then passes over what is missing.
    s.stats->Tick();
    EXPECT_FALSE(s.stats->dead);
  }
}

// ---- the death by the character's own tick ----

// The shipped enemy soldier, registered by its first frame with the level's manager and put on
// its other two lists as a soldier near the player is; nobody steps it (there is no player).
class CharacterDeathTest : public ::testing::Test {
 protected:
  // The manager has to exist before the soldier's first frame, because that frame puts the soldier
  // in AllEnemies. The other two lists are filled by hand, so a death has three lists to leave.
  void SetUp() override {
    manager = GameObject::Create("Enemy Manager")->AddComponent<EnemiesManager>();
    counter = GameObject::Create("Counter")->AddComponent<game::EnemyCount>();
    counter->KillAllEnemies = true;
    // With the count at 3 and KillAllEnemies on, a death that reached the counter would show as a
    // changed number.
    counter->Counter = 3;
    s = rig.Shipped("Enemy");
    rig.w.StepFrames(1);
    ASSERT_EQ(manager->AllEnemies.size(), 1u);
    manager->overrideUpdateOrder.push_back(s.brain);
    manager->toTick.push_back(s.brain);
  }
  // Declared first, so the world is built before SetUp creates objects in it. The pointers below
  // own nothing; the objects belong to the world.
  SoldierWorld rig{ai_rig::ShippedContent{}};
  EnemiesManager* manager = nullptr;
  game::EnemyCount* counter = nullptr;
  Soldier s;
};

// Health 1 survives a tick and -5 does not, and the tick road brings the negative value up to 0.
// KillOnce is true while the death is still to come and false once it has run.
TEST_F(CharacterDeathTest, TickKillsAtZeroHealthAndLeavesTheSchedulerButCountsNothing) {
  s.stats->health = 1;
  s.stats->Tick();
  EXPECT_FALSE(s.stats->dead);
  s.stats->health = -5;
  s.stats->Tick();
  EXPECT_TRUE(s.stats->dead);
  EXPECT_EQ(s.stats->health, 0);
  EXPECT_EQ(s.brain->aiStates, game::EnemyAI::AIstates::dead);
  EXPECT_FALSE(s.stats->KillOnce);
  EXPECT_TRUE(manager->AllEnemies.empty());
  EXPECT_TRUE(manager->overrideUpdateOrder.empty());
  EXPECT_TRUE(manager->toTick.empty());
  EXPECT_EQ(counter->Counter, 3);
  EXPECT_TRUE(s.stats->EnemyNotDied);
  // The death only asks for the clip; the animator has to run a frame before its state can be
  // read.
  rig.w.StepFrames(1);
  EXPECT_EQ(SoldierWorld::State(s.anim), "death_from_back_headshot");
}

// Three ticks at -10 leave an immortal character alive with KillOnce unspent, yet a direct
// KillCharacter goes through. That road leaves health at -10, where a death by tick would end at
// 0.
TEST_F(CharacterDeathTest, ImmortalBlocksOnlyTheTickRoad) {
  s.stats->immortal = true;
  s.stats->health = -10;
  for (int i = 0; i < 3; ++i) s.stats->Tick();
  EXPECT_FALSE(s.stats->dead);
  EXPECT_TRUE(s.stats->KillOnce);
  s.stats->KillCharacter();
  EXPECT_FALSE(s.stats->KillOnce);
  EXPECT_TRUE(s.stats->dead) << "a direct kill is a death too";
  EXPECT_EQ(s.stats->health, -10) << "health already spent stays as it is";
  EXPECT_FALSE(s.brain->enabled());
}

// Sounds and the clip cycle are recorded after the first death, then both roads are tried again: a
// direct call, now flagged as a head shot, and a tick at zero health. The cycle is a static shared
// by all characters, so it is compared with its recorded value and not with a fixed number.
TEST_F(CharacterDeathTest, ASecondDeathDoesNothing) {
  s.stats->KillCharacter();
  rig.w.StepFrames(2);
  const auto sounds = rig.Sounds();
  const int cycle = CharacterStats::randomAnim;
  s.stats->KilledByHeadShoot = true;
  s.stats->KillCharacter();
  s.stats->health = 0;
  s.stats->Tick();
  rig.w.StepFrames(2);
  EXPECT_EQ(rig.Sounds(), sounds);
  EXPECT_EQ(CharacterStats::randomAnim, cycle);
  EXPECT_EQ(SoldierWorld::State(s.anim), "death_from_back_headshot");
}

// The fixture's soldier is the control. With the boss, AllEnemies and overrideUpdateOrder hold two
// entries each; the boss's death must take out its own and leave the other, so both end at one.
TEST_F(CharacterDeathTest, ABossLeavesTheSchedulerAtItsDeath) {
  Soldier boss = rig.Shipped("Boss");
  rig.w.StepFrames(1);
  EXPECT_EQ(boss.stats->health, 200);
  manager->overrideUpdateOrder.push_back(boss.brain);
  boss.stats->KillCharacter();
  ASSERT_EQ(manager->AllEnemies.size(), 1u);
  EXPECT_EQ(manager->AllEnemies[0], static_cast<game::EnemyAI*>(s.brain));
  EXPECT_EQ(manager->overrideUpdateOrder.size(), 1u);
}

// ---- what the death switches off, shows and hides ----

TEST_F(CharacterDeathTest, TheDeathSwitchesTheCharacterOffAndTidiesUp) {
  GameObject* hud = Shown("Marker", true);
  GameObject* point = Shown("Point", false);
  GameObject* speak = Shown("Speak", false);
  GameObject* aimAssist = Shown("AimAssist", true);
  GameObject* truck = Shown("Truck", false);
  auto* arm = GameObject::Create("Arm")->AddComponent<engine::BoxCollider>();
  arm->transform()->SetParent(s.root->transform(), false);
  auto* body = GameObject::Create("Deadbody")->AddComponent<game::POI_Deadbody>();
  body->transform()->SetParent(s.root->transform(), false);
  // The attack behaviour is given the address of this local, so it must stay in scope while the
  // soldier is stepped. It starts occupied so that the death's release of the cover shows.
  game::CoverBase spot;
  spot.occupied = true;
  auto* attack = s.root->GetComponent<game::AttackBehavior>();
  attack->currentCoverPosition = &spot;
  s.stats->HUD = hud;
  s.stats->EnablePoint = point;
  s.stats->PlayerSpeak = speak;
  s.stats->SlowAimProcessCollider = aimAssist;
  s.stats->DisableCollider = true;
  // The null entry makes the death walk a list with an empty slot, which it has to pass over.
  s.stats->BodyColliders = {arm, nullptr};
  s.brain->enemiesInstantiation.Truck = truck;
  rig.w.StepFrames(1);  // the dead-body marker registers and waits switched off
  // The test never assigns enableOnDeath; the marker must have linked itself to the stats during
  // the frame above. Without that link the enabled check on it below would mean nothing.
  ASSERT_EQ(s.stats->enableOnDeath, body);

  s.stats->KillCharacter();
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_TRUE(point->activeSelf());
  EXPECT_TRUE(speak->activeSelf());
  EXPECT_FALSE(aimAssist->activeSelf());
  EXPECT_TRUE(truck->activeSelf());
  // The truck is shown and the reference to it is dropped as well.
  EXPECT_FALSE(s.brain->enemiesInstantiation.Truck);
  EXPECT_FALSE(arm->enabled());
  EXPECT_FALSE(spot.occupied);
  // Scripts off except the stats; the platform's animator plays on; collider and agent off.
  EXPECT_FALSE(s.brain->enabled());
  EXPECT_FALSE(s.unit->enabled());
  EXPECT_FALSE(s.ik->enabled());
  EXPECT_FALSE(attack->enabled());
  EXPECT_TRUE(s.stats->enabled());
  EXPECT_TRUE(s.anim->enabled());
  EXPECT_FALSE(s.capsule->enabled());
  EXPECT_FALSE(s.agent->enabled());
  EXPECT_TRUE(body->enabled());

  // Eyes close after two seconds; the body goes after DestroyTime.
  rig.w.StepSeconds(1.9f);
  EXPECT_EQ(SoldierWorld::State(s.face), "Die1") << "the death's face until then";
  rig.w.StepSeconds(0.2f);
  EXPECT_EQ(SoldierWorld::State(s.face), "EyeClosed");
  // Layers 1 and 2 drop to zero weight, so they can't blend over the closed eyes on the base
  // layer.
  EXPECT_EQ(s.face->GetLayerWeight(1), 0);
  EXPECT_EQ(s.face->GetLayerWeight(2), 0);
  // A Ref turns false once its object is destroyed, whereas the raw s.root would dangle and could
  // not be tested.
  Ref<GameObject> root = s.root;
  rig.w.StepSeconds(7.8f);
  EXPECT_TRUE(root);
  rig.w.StepSeconds(0.2f);
  EXPECT_FALSE(root);
}

TEST_F(CharacterDeathTest, TheHeadMarkerGoesAndASniperHeadShotAsksForTheVoiceLine) {
  // The voice line needs sniper mode, a hit on the head and a listed speech together. The first
  // row has all three and each later row takes one away.
  struct Row {
    const char* label;
    int sniperMode;
    bool hitOnHead, speechListed, voiced;
  };
  const Row rows[] = {{"sniper head shot", 1, true, true, true},
                      {"not on the head", 1, false, true, false},
                      {"no speech listed", 1, true, false, false},
                      {"soldier mode", 0, true, true, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    // The rows share one world and one set of preferences, so the mode is written each time, 0
    // included, or the last row would inherit 1.
    engine::PlayerPrefs::SetInt("SniperMode", r.sniperMode);
    auto* mission = GameObject::Create("Mission")->AddComponent<game::KillAllEnemies_EnemiesInstantiatingMission>();
    GameObject* line = Shown("HeadShotLine", false);
    if (r.speechListed) mission->PlayerSpeakObj_HeadShoot = {line};
    Soldier v = rig.Shipped("Victim");
    rig.w.StepFrames(1);
    GameObject* head = GameObject::Create("Head");
    head->transform()->SetParent(v.root->transform(), false);
    auto* marker = head->AddComponent<game::EnemyHead>();
    marker->HitOnHead = r.hitOnHead;
    v.brain->Head = head;
    Ref<game::EnemyHead> kept = marker;
    v.stats->KillCharacter();
    rig.w.StepFrames(1);
    // The marker goes in all four rows, whether or not the line is voiced.
    EXPECT_FALSE(kept);
    EXPECT_EQ(line->activeSelf(), r.voiced);
    // Removed at once so that the next row's victim can't find this row's mission and its speech
    // list.
    engine::DestroyImmediate(mission->gameObject());
  }
}

// ---- the character hosted without the soldier AI ----

TEST(PlayerStartCharacter, InitialisesTicksAndDiesWithoutTheSoldierAI) {
  SoldierWorld rig;
  Soldier s = rig.Make("Target", {0, 0, 0}, false);
  s.stats->health = 5;
  // PlayerStart takes the place of the soldier AI: its first frame initialises the stats, raising
  // health from 5 to 100, and later frames tick them. That is why the death below needs just zero
  // health and a stepped frame, with no direct call.
  auto* host = s.root->AddComponent<game::PlayerStart>();
  rig.w.StepFrames(1);
  EXPECT_EQ(host->cStats, s.stats);
  EXPECT_EQ(s.stats->health, 100);
  EXPECT_EQ(s.unit->maxStance, 1);
  s.stats->health = 0;
  rig.w.StepFrames(1);
  EXPECT_TRUE(s.stats->dead);
  rig.w.StepFrames(2);
  EXPECT_EQ(SoldierWorld::State(s.anim), "death_from_back_headshot");
  EXPECT_EQ(rig.Sounds(), std::vector<std::string>{"Die1"});
  EXPECT_FALSE(host->enabled());
  // The missing AI must not be logged as an error. The front() call is safe on an empty list
  // because gtest evaluates the streamed message only when the check fails.
  EXPECT_TRUE(rig.w.Errors().empty()) << rig.w.Errors().front();
}

// ---- actions called by name and by other components ----

TEST(CharacterActions, WaypointActionsRunAfterTheirDelayAndOnlyThoseListed) {
  // The columns hold the values expected after the action, from a start of crouch false, alert
  // true and run true. ChangeStance therefore alters crouch alone, while ChangeToNormal clears
  // both alert and run.
  struct Row {
    const char* action;
    bool crouch, alert, run;
    const char* state;
  };
  const Row rows[] = {{"ChangeStance", true, true, true, "Idle"},
                      {"AlertPhase", false, false, true, "Idle"},
                      {"ChangeRunState", false, true, false, "Idle"},
                      {"ChangeToNormal", false, false, false, "Idle"},
                      {"Searching", false, true, true, "Searching"},
                      {"KillCharacter", false, true, true, "Idle"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.action);
    SoldierWorld rig;
    Soldier s = rig.Make("Patrol");
    s.stats->crouch = false;
    s.stats->alert = true;
    s.stats->run = true;
    rig.w.StepFrames(1);
    // With a delay of 0.5 s, the check at 0.4 s must find nothing changed and the one at 0.6 s
    // must find the action done.
    s.stats->CallFunctionWithString(r.action, 0.5f);
    rig.w.StepSeconds(0.4f);
    EXPECT_TRUE(s.stats->alert && s.stats->run && !s.stats->crouch) << "nothing before the delay";
    rig.w.StepSeconds(0.2f);
    EXPECT_EQ(s.stats->crouch, r.crouch);
    EXPECT_EQ(s.stats->alert, r.alert);
    EXPECT_EQ(s.stats->run, r.run);
    EXPECT_EQ(SoldierWorld::State(s.anim), r.state);
    // This matters for the KillCharacter row: the method exists, but its name passed as waypoint
    // data must not run it.
    EXPECT_TRUE(s.stats->KillOnce) << "waypoint data reaches no other method";
  }
}

TEST(CharacterActions, MovementRequestsAndBodyColliders) {
  SoldierWorld rig;
  Soldier s = rig.Make("Grunt");
  // No AI or host initialises the stats here, as no frame has been stepped, so Init is called
  // directly to link the unit control that the move requests go to.
  s.stats->Init();
  auto* arm = GameObject::Create("Arm")->AddComponent<engine::BoxCollider>();
  GameObject* aimAssist = Shown("AimAssist", false);
  s.stats->BodyColliders = {arm, nullptr};
  s.stats->SlowAimProcessCollider = aimAssist;

  s.stats->MoveToPosition({4, 0, 2});
  EXPECT_TRUE(s.unit->moveToPosition);
  EXPECT_EQ(s.unit->destPosition, engine::Vector3(4, 0, 2));
  s.stats->StopMoving();
  EXPECT_FALSE(s.unit->moveToPosition);
  // The flag was just cleared by StopMoving, so it would turn true again if the second request got
  // through.
  s.stats->BulletHit = true;
  s.stats->MoveToPosition({9, 0, 9});
  EXPECT_FALSE(s.unit->moveToPosition) << "a hit reaction ignores move requests";

  s.stats->DisableBodyCollidersIfAny();
  EXPECT_FALSE(arm->enabled());
  // The colliders come back between 0.9 s and 1.1 s after the call, and the aim-assist object,
  // created inactive, is switched on with them.
  s.stats->EnableBodyColliderAfterSomeSec();
  rig.w.StepSeconds(0.9f);
  EXPECT_FALSE(arm->enabled());
  rig.w.StepSeconds(0.2f);
  EXPECT_TRUE(arm->enabled());
  EXPECT_TRUE(aimAssist->activeSelf());
}

}  // namespace
