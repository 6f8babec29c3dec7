// Rockets and launcher slugs: how the twins' blasts differ, falloff, shielding and push, one
// blast per projectile, targets counted once, the projectile kill, and the flight itself.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "projectile_rig.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_hits::ProjectileWorld;
using testing_hits::Soldier;
using testing_support::Obj;

// The tests place targets around one point, launch a rocket or a slug there, and let it explode.
// Most call the contact by hand through Explode, which then steps one frame for push and removal;
// one test uses real physics contacts and one only the flight. Expected damage follows a straight
// falloff, 200 x (1 - distance / 7), so 1 away takes about 171.4 and 3.5 away takes 100. Targets
// must stand in the world before the explosion, and the projectile may be gone after it, so tests
// that look at it later hold a reference.
const Vector3 kCentre{20, 0, 0};

enum class Kind { Rocket, Slug };

// Both kinds come back as their common base, so one test body can run for either. The concrete
// type chosen here decides how the blast behaves.
ProjectileBlast* Launch(ProjectileWorld& h, Kind kind, Vector3 at) {
  if (kind == Kind::Rocket) return h.Projectile<rocket>(at, "Rocket");
  return h.Projectile<grenadierSlug>(at, "Slug");
}

// Goes off at once, then a frame for the push and the removal.
void Explode(ProjectileWorld& h, ProjectileBlast* p) {
  // The contact sets off the blast within this call. After the frame that follows, p may point to
  // a destroyed object and must not be read.
  ProjectileWorld::Contact(p);
  h.w.StepFrames(1);
}

// At 1 away the falloff gives 200 x 6/7 = 171.4. The slug takes that from the player, leaving
// 328.6, while the rocket takes just 1 and shows the pain fade instead.
TEST(ProjectileBlast, TheTwinsDifferForThePlayerDogVictimsAlliesAndTheDeath) {
  struct Case {
    Kind kind;
    float playerLeft;  // from 500, the player 1 away
    bool painFade;
    bool dogVictimHurt;
    // The whole list is compared, so the number of calls counts as well as their range: the rocket
    // alerts once, the slug twice.
    std::vector<float> allyAlerts;  // of a soldier the blast reaches
    bool blastDeath;
  } cases[] = {
      {Kind::Rocket, 499, true, false, {40}, true},
      {Kind::Slug, 500 - 200 * 6.0f / 7, false, true, {40, 40}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind == Kind::Rocket ? "rocket" : "slug");
    ProjectileWorld h;
    h.player->transform()->SetPosition(kCentre + Vector3{0, 0, 1});
    h.player->hitPoints = 500;
    Soldier victim = h.BlastSoldier("Enemy", kCentre + Vector3{2, 0, 0});
    Soldier bitten = h.BlastSoldier("Bitten", kCentre + Vector3{-2, 0, 0});
    // Marks this soldier as held by the dog. The rocket spares such a victim and the slug does
    // not.
    bitten.stats->DogAttacking = true;
    // A reference, because the last check asks whether the projectile still exists.
    engine::Ref<ProjectileBlast> p = Launch(h, c.kind, kCentre);
    Explode(h, p.get());

    EXPECT_NEAR(h.player->hitPoints, c.playerLeft, 0.01f);
    EXPECT_EQ(h.painFadeObj->activeSelf(), c.painFade);
    if (c.painFade) {
      EXPECT_FLOAT_EQ(h.painImage->color.r, 0.8f) << "faded in with the player's pain colour";
      EXPECT_GT(h.painImage->color.a, 0);
    }
    EXPECT_EQ(bitten.stats->health < 100, c.dogVictimHurt);
    EXPECT_EQ(victim.allies->ranges, c.allyAlerts);
    EXPECT_EQ(h.Deaths(victim), 1) << "200 x 5/7 kills a soldier of 100";
    EXPECT_EQ(victim.stats->BlastDeath, c.blastDeath);
    EXPECT_FALSE(p) << "gone in the frame of its blast";
  }
}

// Damage and push are judged apart. At 6.98 the falloff leaves 200 x 0.02 / 7, about 0.57; being
// below 1 it does no damage, yet the prop is still pushed. Behind the wall neither arrives,
// although 1.6 is well within reach.
TEST(ProjectileBlast, DamageFallsOffShieldedTargetsAreSparedAndEvenTheEdgeIsPushed) {
  struct Case {
    const char* what;
    Vector3 at;
    bool behindWall;
    float damage;
    bool pushed;
  } cases[] = {
      {"beside the wall, 1 of 7 away", {0, 0, 1}, false, 200 * 6.0f / 7, true},
      {"half way", {0, 0, -3.5f}, false, 100, true},
      {"behind the wall", {1.6f, 0, 0}, true, 0, false},
      {"at the edge: below 1", {-6.98f, 0, 0}, false, 0, true},
  };
  for (Kind kind : {Kind::Rocket, Kind::Slug}) {
    SCOPED_TRACE(kind == Kind::Rocket ? "rocket" : "slug");
    ProjectileWorld h;
    // The wall stands at 0.8, halfway to the prop at 1.6, and leaves the other three in the open.
    h.ShieldWall(kCentre + Vector3{0.8f, 0, 0});
    std::vector<BreakableObject*> props;
    for (const Case& c : cases) props.push_back(h.Prop(kCentre + c.at, c.what));
    Explode(h, Launch(h, kind, kCentre));
    for (std::size_t i = 0; i < props.size(); ++i) {
      EXPECT_NEAR(ProjectileWorld::Taken(props[i]), cases[i].damage, 0.01f) << cases[i].what;
      EXPECT_EQ(ProjectileWorld::Speed(props[i]) > 0, cases[i].pushed) << cases[i].what;
    }
  }
}

TEST(ProjectileBlast, ASoldierBehindAnObstacleTakesNothing) {
  ProjectileWorld h;
  Soldier open = h.BlastSoldier("Open", kCentre + Vector3{0, 0, 1});
  Soldier hidden = h.BlastSoldier("Hidden", kCentre + Vector3{0, 0, -1});
  // With 1000 health the open soldier survives the blast, so the damage can be read from what is
  // left.
  open.stats->health = hidden.stats->health = 1000;
  // The wall is stretched wide and made thin to fit in the gap of 1 between the blast and the
  // hidden soldier. Its scale changes after it was built, so physics must be synchronised before
  // the blast.
  h.ShieldWall(kCentre + Vector3{0, 0, -0.5f})->transform()->SetLocalScale({20, 1, 0.1f});
  engine::Physics::SyncTransforms();
  Explode(h, Launch(h, Kind::Rocket, kCentre));
  EXPECT_NEAR(open.stats->health, 1000 - 200 * 6.0f / 7, 0.01f);
  EXPECT_FLOAT_EQ(hidden.stats->health, 1000);
  // A shielded soldier does not call his allies either.
  EXPECT_TRUE(hidden.allies->ranges.empty());
}

TEST(ProjectileBlast, TwoContactsMakeOneBlast) {
  ProjectileWorld h;
  BreakableObject* prop = h.Prop(kCentre + Vector3{0, 0, 3.5f});
  ProjectileBlast* p = Launch(h, Kind::Slug, kCentre);
  ProjectileWorld::Contact(p);
  // The second contact comes before the frame that removes the slug, so the object is still there
  // to receive it. Two blasts would have taken 200 from the prop instead of 100.
  ProjectileWorld::Contact(p);
  h.w.StepFrames(1);
  EXPECT_NEAR(ProjectileWorld::Taken(prop), 100, 0.01f);
}

TEST(ProjectileBlast, ARealContactSetsItOffAndAMissIsGoneAfterItsWait) {
  ProjectileWorld h;
  // At 3 away one blast takes 200 x 4/7 = 114.3; two would take about 228.6.
  BreakableObject* prop = h.Prop(kCentre + Vector3{0, 3, 0});
  // Wedged between two walls: both touch it in the first step.
  h.Block(kCentre + Vector3{0.15f, 0, 0});
  h.Block(kCentre + Vector3{-0.15f, 0, 0});
  engine::Ref<ProjectileBlast> hitter = Launch(h, Kind::Rocket, kCentre);
  // 50 above, this rocket is clear of the walls and of the other's reach of 7.
  engine::Ref<ProjectileBlast> miss = Launch(h, Kind::Rocket, kCentre + Vector3{0, 50, 0});
  // The wait outlasts the first three frames, where the rocket must still fly, and is over after
  // the further 2.1 s.
  miss->waitTime = 2;
  h.w.StepFrames(3);
  EXPECT_FALSE(hitter);
  EXPECT_NEAR(ProjectileWorld::Taken(prop), 200 * 4.0f / 7, 0.5f) << "one blast";
  ASSERT_TRUE(miss);
  EXPECT_GT(miss->GetComponent<engine::Rigidbody>()->velocity.z, 0) << "the rocket thrusts forward";
  h.w.StepSeconds(2.1f);
  EXPECT_FALSE(miss);
}

TEST(ProjectileBlast, TheSlugIsPushedUpAndForwardOnceOnItsFirstFrame) {
  ProjectileWorld h;
  ProjectileBlast* slug = Launch(h, Kind::Slug, kCentre + Vector3{0, 50, 0});
  // Turned before the first frame, because the push uses the direction the slug faces at that
  // time.
  slug->transform()->SetRotation(engine::Euler(0, 90, 0));  // forward is +x
  h.w.StepFrames(1);
  // Half a second later the velocity is still that of a single step, so neither more thrust nor
  // gravity has changed it.
  h.w.StepSeconds(0.5f);
  const Vector3 v = slug->GetComponent<engine::Rigidbody>()->velocity;
  // A force for one physics step: 1000 and 250 times the step, for a body of mass 1.
  const float step = engine::Time::fixedDeltaTime;
  // With a step of 0.02 s, for example, this would be 20 forward and 5 up.
  EXPECT_NEAR(v.x, 1000 * step, 1e-3f);
  EXPECT_NEAR(v.y, 250 * step, 1e-3f);
  EXPECT_NEAR(v.z, 0, 1e-3f);
}

// Every target has two colliders or is hit by two blasts, which could each count it again. The
// counters must still drop by one.
TEST(ProjectileBlast, GunsTanksAndGunnersAreCountedOnceWhateverTheirCollidersAndBlasts) {
  enum class Target { Flak, Tank, Gunner };
  for (Target target : {Target::Flak, Target::Tank, Target::Gunner}) {
    SCOPED_TRACE(static_cast<int>(target));
    ProjectileWorld h;
    auto* tanks = Obj("Tanks Left").With<testing_hits::SpyTankCount>().Build()
                      ->GetComponent<testing_hits::SpyTankCount>();
    tanks->TextObj = Obj("Tanks Text").With<engine::Text>().Build();
    h.w.StepFrames(1);  // the counter takes its instance and counts on its first frame
    // Set after the counter's first frame, since its own count would overwrite an earlier value.
    EnemyTankCount::TankCount = 3;
    // At 30 away the ally is out of the blast's reach but within the 60 in which a destroyed gun
    // calls soldiers.
    Soldier ally = h.BlastSoldier("Ally", kCentre + Vector3{30, 0, 0});
    const Vector3 at = kCentre + Vector3{0, 0, 2};
    engine::Ref<GameObject> doomed;  // destroyed by the blast
    // The spies count their calls through a pointer to this variable, so the number can be read
    // even after the target is destroyed.
    int wrecked = 0;
    engine::Ref<testing_hits::SpyRagdoll> ragdoll;
    engine::Ref<Turret> turret;
    if (target == Target::Flak) {
      GameObject* gun = Obj("Flak").Tag("Flak88").At(at).With<testing_hits::SpyTank>()
                            .Children({Obj("Turret").With<Turret>()}).Build();
      // A second collider lets the blast find the same gun twice.
      ProjectileWorld::TwoColliders(gun);
      gun->GetComponent<testing_hits::SpyTank>()->calls = &wrecked;
      turret = gun->GetComponentInChildren<Turret>();
    } else if (target == Target::Tank) {
      GameObject* bar = Obj("Bar").With<engine::Image>().Build();
      GameObject* tank = Obj("Tank").At(at).With<EnemyHealth>().With<testing_hits::SpyTank1>()
                             .Children({Obj("Hull").Layer(17), Obj("Tracks").Layer(17).At({0, 0, 0.5f})}).Build();
      tank->GetComponent<EnemyHealth>()->HealthBar = bar->GetComponent<engine::Image>();
      // Hull and tracks each get a box on layer 17, so a single tank offers two hits.
      for (int i = 0; i < 2; ++i) tank->transform()->GetChild(i)->gameObject()->AddComponent<engine::BoxCollider>();
      tank->GetComponent<testing_hits::SpyTank1>()->calls = &wrecked;
      doomed = tank;
    } else {
      GameObject* emplacement = Obj("Emplacement").At(at).With<Turret>().Children({Obj("Gun").Children({
          Obj("Gunner").Layer(28).With<CharacterStats>().With<testing_hits::SpyRagdoll>()})}).Build();
      turret = emplacement->GetComponent<Turret>();
      GameObject* gunner = emplacement->transform()->GetChild(0)->GetChild(0)->gameObject();
      ProjectileWorld::TwoColliders(gunner);
      ragdoll = gunner->GetComponent<testing_hits::SpyRagdoll>();
    }
    // Colliders were added after the objects were built, so physics has to learn of them before
    // the blast.
    engine::Physics::SyncTransforms();
    Explode(h, Launch(h, Kind::Rocket, kCentre));
    if (target == Target::Tank) {
      EXPECT_FALSE(doomed) << "the tank goes with its blast";
    }
    // The second blast lands on whatever is left. A dead gunner or wrecked gun must not be counted
    // again.
    Explode(h, Launch(h, Kind::Rocket, kCentre));

    EXPECT_EQ(h.count1->Counter, 4) << "one of five guns less, once";
    if (target == Target::Flak) {
      EXPECT_EQ(wrecked, 1);
      EXPECT_FALSE(turret);
      EXPECT_EQ(ally.allies->ranges, std::vector<float>{20}) << "soldiers within 60 are called";
    }
    if (target == Target::Tank) {
      EXPECT_EQ(wrecked, 1);
      EXPECT_EQ(EnemyTankCount::TankCount, 2);
      EXPECT_EQ(tanks->updates, 1);
    }
    if (target == Target::Gunner) {
      ASSERT_TRUE(ragdoll);
      // The ragdoll may be started more than once, by either blast; only the counting is limited
      // to one.
      EXPECT_GE(ragdoll->ragdolls, 1);
      EXPECT_FALSE(turret);
      h.w.StepSeconds(14);
      EXPECT_FALSE(ragdoll) << "the gunner's body goes after 14 s";
    }
  }
}

TEST(ProjectileBlast, TheProjectileKillClearsTheListsCountsOnceAndLeavesTheDog) {
  for (Kind kind : {Kind::Rocket, Kind::Slug}) {
    SCOPED_TRACE(kind == Kind::Rocket ? "rocket" : "slug");
    ProjectileWorld h;
    Soldier s = h.BlastSoldier("Enemy", kCentre + Vector3{0, 0, 1});
    // Makes him a mission target, so that his objective point is told of hits.
    s.stats->MainObjective = true;
    // Switched off beforehand so that the twins differ visibly: the rocket's kill turns the
    // animator on, the slug's leaves it off.
    s.animator->SetEnabled(false);
    // The soldier is put in the dog's tracking list and set as its target in both scripts, so that
    // the kill has something to clear.
    DogSigth::trackingTargets.emplace_back(s.stats);
    h.dog->Target = s.root;
    h.dogSight->DogTarget = s.root;
    // Remembered before the kill, to show that the feed did not move on to another slot.
    const int feedSlot = h.feed->CurrentXpObj;
    Explode(h, Launch(h, kind, kCentre));
    // The corpse can still be hit. That raises the objective's hits to 2, while the deaths stay at
    // 1 and the enemy counter at 4.
    Explode(h, Launch(h, kind, kCentre));  // on the corpse

    EXPECT_EQ(h.Deaths(s), 1);
    EXPECT_EQ(h.count->Counter, 4) << "counted once";
    EXPECT_EQ(s.point->objectiveHits, 2) << "the objective hears of every hit";
    EXPECT_FALSE(h.EnemyListed(s));
    EXPECT_TRUE(h.manager->toTick.empty());
    EXPECT_TRUE(h.manager->overrideUpdateOrder.empty());
    EXPECT_FALSE(h.dog->Target);
    EXPECT_FALSE(h.dogSight->DogTarget);
    EXPECT_TRUE(DogSigth::trackingTargets.empty());
    EXPECT_TRUE(s.dropped->activeSelf());
    // The head's capsule is gone and the corpse's own is on, so later hits meet the body on the
    // ground.
    EXPECT_FALSE(s.HeadCapsule());
    EXPECT_TRUE(s.corpse->GetComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_EQ(s.animator->enabled(), kind == Kind::Rocket);
    EXPECT_EQ(h.feed->CurrentXpObj, feedSlot) << "no kill feed";
    EXPECT_EQ(h.score->HeadShoots, 0);
  }
}

// The blast of about 171.4 would exceed his 100 health, yet the figure stays untouched. His fall
// shows in the animation state and in the loss of the root's capsule.
TEST(ProjectileBlast, TheScientistFallsWithoutHealthAndReportsTheObjective) {
  ProjectileWorld h;
  Soldier s = h.BlastSoldier("Scientist", kCentre + Vector3{0, 0, 1});
  Explode(h, Launch(h, Kind::Rocket, kCentre));
  EXPECT_EQ(s.point->objectiveHits, 1);
  EXPECT_EQ(s.animator->GetCurrentAnimatorStateInfo(0).IsName("death_from_the_front"), true);
  EXPECT_FALSE(s.root->GetComponent<engine::CapsuleCollider>());
  EXPECT_FLOAT_EQ(s.stats->health, 100);
}

}  // namespace
}  // namespace game
