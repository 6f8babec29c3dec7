// Who a soldier's sight sphere lists in each mode, and whom its view cone takes as the target.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemySightSphere.h"
#include "game/sniper/Gun.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"
#include "stats_rig.h"
#include "support/TestWorld.h"

namespace {

using ai_rig::TestSoldierAI;
using engine::GameObject;
using engine::Vector3;
using game::CharacterStats;
using game::EnemySightSphere;

// Team numbers written into CharacterStats::team. MakeCandidate reads a negative team as "no
// CharacterStats", so both values must stay at zero or above.
constexpr int kEnemyTeam = 1;
constexpr int kPlayerTeam = 0;

// Plain pointers to objects of the scene. The struct owns none of them, so a Watcher must not be
// used once its TestWorld has gone out of scope.
struct Watcher {
  GameObject* root = nullptr;
  TestSoldierAI* ai = nullptr;
  CharacterStats* stats = nullptr;
  EnemySightSphere* sphere = nullptr;
};

// A soldier at the origin facing +Z with its sphere on a child.
Watcher MakeWatcher(bool ally, int team, float radius = 20) {
  Watcher s;
  s.root = GameObject::Create(ally ? "Ally" : "Enemy");
  s.stats = s.root->AddComponent<CharacterStats>();
  s.stats->team = team;
  s.ai = s.root->AddComponent<TestSoldierAI>();
  // The ally flag is set apart from the team number and nothing here checks that they agree.
  // Callers pass matching pairs: true with team 0, false with team 1.
  s.ai->PlayerSoldier = ally;
  GameObject* child = GameObject::Create("Sight");
  child->transform()->SetParent(s.root->transform(), false);
  auto* trigger = child->AddComponent<engine::SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = radius;
  s.sphere = child->AddComponent<EnemySightSphere>();
  // Init runs by hand once the parent, the trigger and the AI are in place, so tests can call
  // OnTriggerEnter or Tick without stepping a frame first.
  s.sphere->Init();
  return s;
}

// A character (or, with team -1, a plain object) with a collider.
engine::Collider* MakeCandidate(const std::string& name, int team, Vector3 at = {0, 0, 5}) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  auto* body = go->AddComponent<engine::CapsuleCollider>();
  // With team -1 the object keeps its collider but gets no CharacterStats. That is how a crate can
  // carry the player's name and still have to be refused.
  if (team >= 0) go->AddComponent<CharacterStats>()->team = team;
  return body;
}

// The list holds CharacterStats while tests hold colliders, so the two are matched through their
// game object. Empty references are skipped, and an object without CharacterStats can't match.
bool Listed(const EnemySightSphere* sphere, const engine::Collider* c) {
  for (const auto& t : sphere->trackingTargets)
    if (t && t->gameObject() == c->gameObject()) return true;
  return false;
}

// Soldier means no Gun instance. SniperNoMission has a Gun but no mission. The last four have
// both, and SniperPlain leaves all three level flags false.
enum class Mode { Soldier, SniperNoMission, SniperPlain, SniperNormal, SniperDamage, SniperMelee };

struct AdmissionCase {
  const char* label;
  Mode mode;
  bool ally;
  bool detectFriendly;
  const char* candidate;
  int candidateTeam;  // -1: no character record
  // Expected after OnTriggerEnter; the next field is expected after OnTriggerExit. They are both
  // true only in the two melee rows that take the hostage, because a hostage stays listed there
  // after leaving the sphere.
  bool admitted;
  bool listedAfterLeaving;
};

// Calls the trigger callbacks directly, with no physics step, so each row checks the admission
// rule alone. Every row builds its own world, which keeps one row's soldiers and candidates out of
// the next.
TEST(SightSphereAdmission, ModeOwnerAndCandidateDecideWhoIsListed) {
  const int E = kEnemyTeam, P = kPlayerTeam;
  const AdmissionCase cases[] = {
      {"enemy sees the player", Mode::Soldier, false, false, "FPS Player", P, true, false},
      {"enemy ignores an ally", Mode::Soldier, false, false, "Ally", P, false, false},
      {"enemy ignores a hostage", Mode::Soldier, false, false, "Hostage", P, false, false},
      {"enemy ignores its own side", Mode::Soldier, false, false, "Enemy", E, false, false},
      {"enemy refuses a player of its team", Mode::Soldier, false, false, "FPS Player", E, false, false},
      {"enemy ignores a crate named as the player", Mode::Soldier, false, false, "FPS Player", -1, false, false},
      {"ally sees an enemy", Mode::Soldier, true, false, "Enemy", E, true, false},
      {"ally ignores team 0", Mode::Soldier, true, false, "FPS Player", P, false, false},
      {"ally ignores a crate", Mode::Soldier, true, false, "Crate", -1, false, false},
      {"melee level: the hostage, of any team", Mode::SniperMelee, false, false, "Hostage", E, true, true},
      {"melee level: an ally sphere takes the hostage too", Mode::SniperMelee, true, false, "Hostage", P, true, true},
      {"melee level: not the player", Mode::SniperMelee, false, false, "FPS Player", P, false, false},
      {"melee level: not another enemy", Mode::SniperMelee, false, false, "Enemy", P, false, false},
      {"normal sniper level: any other side", Mode::SniperNormal, false, false, "Ally", P, true, false},
      {"normal sniper level: the hostage", Mode::SniperNormal, false, false, "Hostage", P, true, false},
      {"normal sniper level: never its own side", Mode::SniperNormal, false, false, "Enemy", E, false, false},
      {"player-damage level: the player", Mode::SniperDamage, false, false, "FPS Player", P, true, false},
      {"sniper mode without a mission: blind", Mode::SniperNoMission, false, false, "FPS Player", P, false, false},
      {"plain sniper mission: blind", Mode::SniperPlain, false, false, "FPS Player", P, false, false},
      {"plain sniper mission: a soldier that detects friends", Mode::SniperPlain, false, true, "Ally", P, true, false},
  };
  for (const AdmissionCase& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::TestWorld w;
    w.world().CreateScene("level");
    if (c.mode != Mode::Soldier) game::Gun::Instance = GameObject::Create("Rifle")->AddComponent<game::Gun>();
    if (c.mode != Mode::Soldier && c.mode != Mode::SniperNoMission) {
      auto* mission = GameObject::Create("Mission")->AddComponent<game::KillAllEnemies_EnemiesInstantiatingMission>();
      mission->SetEnabled(false);  // only its level flags are read; its waves stay asleep
      game::KillAllEnemies_EnemiesInstantiatingMission::Instance = mission;
      // Each flag is true for just one mode, so at most one is on. For SniperPlain all three
      // comparisons are false, which is the blind case unless the soldier detects friends.
      mission->MeeleAttacklevel = c.mode == Mode::SniperMelee;
      mission->NormalSniperLevel = c.mode == Mode::SniperNormal;
      mission->PlayerDamagelevel = c.mode == Mode::SniperDamage;
    }
    Watcher s = MakeWatcher(c.ally, c.ally ? P : E);
    s.ai->DetectFriendlyPlayer = c.detectFriendly;
    engine::Collider* candidate = MakeCandidate(c.candidate, c.candidateTeam);
    s.sphere->OnTriggerEnter(candidate);
    // Entering a second time without leaving must not add a second entry. The size check below
    // covers refused candidates too, whose list stays empty.
    s.sphere->OnTriggerEnter(candidate);
    EXPECT_EQ(Listed(s.sphere, candidate), c.admitted);
    EXPECT_LE(s.sphere->trackingTargets.size(), 1u) << "listed once";
    s.sphere->OnTriggerExit(candidate);
    EXPECT_EQ(Listed(s.sphere, candidate), c.listedAfterLeaving);
  }
}

// Unlike the table above, this goes through real physics. With radius 5 around the origin, z = 30
// is outside and z = 3 is inside; three frames after each move let the overlap begin or end.
TEST(SightSphereAdmission, ThePlayerWalkingThroughTheSphereIsListedAndDropped) {
  testing_support::TestWorld w;
  w.world().CreateScene("level");
  Watcher s = MakeWatcher(false, kEnemyTeam, 5);
  engine::Collider* player = MakeCandidate("FPS Player", kPlayerTeam, {0, 0, 30});
  // A kinematic body isn't pulled by gravity or pushed by contacts, so the player stands exactly
  // where SetPosition puts him.
  player->gameObject()->AddComponent<engine::Rigidbody>()->isKinematic = true;
  w.StepFrames(3);
  EXPECT_TRUE(s.sphere->trackingTargets.empty());
  player->transform()->SetPosition({0, 0, 3});
  w.StepFrames(3);
  EXPECT_TRUE(Listed(s.sphere, player));
  player->transform()->SetPosition({0, 0, 30});
  w.StepFrames(3);
  EXPECT_TRUE(s.sphere->trackingTargets.empty());
}

// ---- the view cone ----

class ViewConeTest : public ::testing::Test {
 protected:
  void SetUp() override { w.world().CreateScene("level"); }
  // A listed character `degrees` off the soldier's facing, 5 m away.
  CharacterStats* Listed(Watcher& s, const std::string& name, float degrees) {
    // The angle runs from +Z towards +X. 0 degrees gives (0, 0, 5), and 60 degrees gives about
    // (4.33, 0, 2.5), so the distance stays 5 m while only the angle changes.
    const float rad = degrees * 3.14159265f / 180.0f;
    auto* c = MakeCandidate(name, kPlayerTeam, {5 * std::sin(rad), 0, 5 * std::cos(rad)});
    auto* stats = c->GetComponent<CharacterStats>();
    // Written straight into the list, past the admission rules. This is why an ally's sphere can
    // hold a team 0 character in these tests, and why the order of the calls is the list order.
    s.sphere->trackingTargets.push_back(stats);
    return stats;
  }
  testing_support::TestWorld w;
};

// The list is 60, 40, 0 degrees and the limit is 50. Wide is skipped, First is taken at 40, and
// Straight is not reached although it lies dead ahead.
TEST_F(ViewConeTest, TheFirstListedWithinTheLimitIsTakenAndKept) {
  Watcher s = MakeWatcher(false, kEnemyTeam);
  CharacterStats* wide = Listed(s, "Wide", 60);
  CharacterStats* first = Listed(s, "First", 40);
  CharacterStats* straight = Listed(s, "Straight", 0);
  s.sphere->Tick();
  EXPECT_EQ(s.ai->target, first) << "list order, not the best angle";
  // Index 1 is First. Taking it off the list doesn't clear the AI's target, so the next Tick still
  // finds a target held and picks nothing new.
  s.sphere->trackingTargets.erase(s.sphere->trackingTargets.begin() + 1);
  s.sphere->Tick();
  EXPECT_EQ(s.ai->target, first) << "a held target is never replaced";
  s.ai->target = nullptr;
  s.sphere->Tick();
  EXPECT_EQ(s.ai->target, straight);
  s.sphere->trackingTargets = {wide};
  s.ai->target = nullptr;
  for (int i = 0; i < 3; ++i) s.sphere->Tick();
  EXPECT_FALSE(s.ai->target) << "60 degrees is outside the 50-degree limit";
  // The limit is read from the soldier's own stats at pick time, so raising it to 70 lets the same
  // 60-degree character in on the next Tick.
  s.stats->viewAngleLimit = 70;
  s.sphere->Tick();
  EXPECT_EQ(s.ai->target, wide);
}

// Each side is tried on both paths. The ally's Tick leaves its target empty and the stepped frames
// fill it; for the enemy it is the other way round.
TEST_F(ViewConeTest, EnemiesPickInTheirTickAndAlliesEveryPhysicsStep) {
  Watcher enemy = MakeWatcher(false, kEnemyTeam);
  Watcher ally = MakeWatcher(true, kPlayerTeam);
  CharacterStats* a = Listed(enemy, "A", 10);
  CharacterStats* b = Listed(ally, "B", 10);
  ally.sphere->Tick();
  EXPECT_FALSE(ally.ai->target) << "an ally's tick does not pick";
  w.StepFrames(3);
  EXPECT_FALSE(enemy.ai->target) << "an enemy picks only in its tick";
  EXPECT_EQ(ally.ai->target, b);
  enemy.sphere->Tick();
  EXPECT_EQ(enemy.ai->target, a);
}

// Health is set to 0 directly, with no call to RemoveFromPlayerSoldier, so the sphere has to
// notice the death itself. It must then clear the target, drop the entry and take Next at 20
// degrees.
TEST_F(ViewConeTest, InSniperModeAnAllyDropsADeadTargetItself) {
  game::Gun::Instance = GameObject::Create("Rifle")->AddComponent<game::Gun>();
  Watcher ally = MakeWatcher(true, kPlayerTeam);
  CharacterStats* dying = Listed(ally, "Dying", 5);
  CharacterStats* next = Listed(ally, "Next", 20);
  w.StepFrames(2);
  ASSERT_EQ(ally.ai->target, dying);
  dying->health = 0;
  w.StepFrames(2);
  EXPECT_EQ(ally.ai->target, next);
  ASSERT_EQ(ally.sphere->trackingTargets.size(), 1u);
  EXPECT_EQ(ally.sphere->trackingTargets[0], next);
}

// No frame is stepped here, so the ally's pick in the physics step can't refill the target between
// a removal and its check.
TEST_F(ViewConeTest, KillersDropTheAllysTarget) {
  Watcher ally = MakeWatcher(true, kPlayerTeam);
  CharacterStats* victim = Listed(ally, "Victim", 5);
  CharacterStats* other = Listed(ally, "Other", 80);
  ally.ai->target = victim;
  ally.sphere->RemoveFromPlayerSoldier(victim->gameObject());
  EXPECT_FALSE(ally.ai->target);
  ASSERT_EQ(ally.sphere->trackingTargets.size(), 1u);
  ally.ai->target = other;
  // The crate is not on the list, so the list keeps its one entry, yet the target is cleared even
  // though it was a different character.
  ally.sphere->RemoveFromPlayerSoldier(GameObject::Create("Crate"));
  EXPECT_FALSE(ally.ai->target) << "cleared in every case";
  EXPECT_EQ(ally.sphere->trackingTargets.size(), 1u);
}

}  // namespace
