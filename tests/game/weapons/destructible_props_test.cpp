// Oil drums (burn, fuse, explosion), breakables (break once, release, removal) and apples (drop).
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/missions/DestroyTank.h"
#include "game/sniper/Gun.h"
#include "game/vehicles/Turret.h"
#include "game/weapons/AppleFall.h"
#include "game/weapons/ArrowObject.h"
#include "game/weapons/FadeOutDecals.h"
#include "game/weapons/OilDrum.h"
#include "blast_rig.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_hits::BlastWorld;
using testing_hits::Soldier;
using testing_support::Obj;

// Sets drums alight, breaks crates and drops apples in the blast world, then reads the results
// from hit points, particle counts, sound pitch and object lifetimes. The helpers build a prop at
// this point and run one frame, so its first-frame work is done before a test touches it. Time is
// then stepped to just before and just after each expected event. Props that may be destroyed on
// the way are held in engine::Ref, which turns false once the object is gone. Every case builds a
// fresh BlastWorld, so counters and emitted particles start anew.
const Vector3 kAt{20, 0, 0};

// The fire has to be the first child and start inactive, since the test looks it up by index 0 and
// expects lighting to switch it on. Passing arrowObj also gives the drum a stuck arrow, set before
// the first frame and returned through the pointer.
OilDrum* Drum(BlastWorld& h, GameObject** arrowObj = nullptr) {
  GameObject* drum = Obj("Oil Drum").At(kAt).With<engine::CapsuleCollider>().With<OilDrum>()
                         .Children({Obj("Fire").Inactive()}).Build();
  if (arrowObj) {
    *arrowObj = Obj("Stuck Arrow").Build();
    drum->GetComponent<OilDrum>()->ArrowObj = *arrowObj;
  }
  engine::Physics::SyncTransforms();
  h.w.StepFrames(1);
  return drum->GetComponent<OilDrum>();
}

// The soldier's health tells the sources of damage apart: 400 falls to 300 and 200 with the two
// lightings, and to 100 with the gun's blast. The fuse runs from the second lighting at 0.6 s, so
// the drum is due at about 1.6 s: it still stands at 1.2 s and is gone at 1.7 s.
TEST(OilDrum, LitTwiceItBurnsTwiceAndExplodesOnceASecondAfterTheLastLighting) {
  BlastWorld h;
  Soldier s = h.BlastSoldier("Enemy", kAt + Vector3{3, 0, 0});
  s.stats->health = 400;
  // Starts unaware, so the alert checked below can be put down to the burning drum.
  s.stats->alert = false;
  GameObject* target = Obj("Objective Gun").At(kAt + Vector3{0, 0, 2}).With<engine::BoxCollider>()
                           .With<DestroyTank>()
                           .Children({Obj("Hull Wreck").Inactive(), Obj("Turret Wreck").Inactive()}).Build();
  auto* tank = target->GetComponent<DestroyTank>();
  tank->DestroyBody = target->transform()->GetChild(0)->gameObject();
  tank->DestroyedTurret = target->transform()->GetChild(1)->gameObject();
  GameObject* emplacement = Obj("Emplacement").At(kAt + Vector3{0, 0, -2}).With<engine::BoxCollider>()
                                .With<Turret>().Build();
  GameObject* arrowObj = nullptr;
  engine::Ref<OilDrum> drum = Drum(h, &arrowObj);
  drum->OilDrumOnFire();
  EXPECT_TRUE(drum->transform()->GetChild(0)->gameObject()->activeSelf()) << "the fire is on";
  EXPECT_FALSE(arrowObj->activeSelf());
  h.w.StepSeconds(0.6f);
  drum->OilDrumOnFire();
  EXPECT_FLOAT_EQ(s.stats->health, 200) << "burned at each lighting";
  EXPECT_TRUE(s.stats->alert);
  EXPECT_EQ(s.stats->alertLevel, 100);
  // One call to the allies for each lighting, both with range 40.
  EXPECT_EQ(s.allies->ranges, (std::vector<float>{40, 40}));

  h.w.StepSeconds(0.6f);  // a second after the first lighting
  ASSERT_TRUE(drum) << "relighting restarted the fuse";
  // The rig keeps this system from playing by itself, so a count of 0 means that no explosion has
  // happened yet.
  EXPECT_EQ(h.fire->totalEmitted(), 0);
  h.w.StepSeconds(0.5f);
  EXPECT_FALSE(drum);
  // The rig sets the emission to 30, so a second explosion would show as 60.
  EXPECT_EQ(h.fire->totalEmitted(), 30) << "one explosion effect";
  EXPECT_TRUE(target->GetComponent<DestroyTank>()->Destroyed);
  EXPECT_TRUE(emplacement->GetComponent<Turret>()->AlertForSniper);
  EXPECT_FLOAT_EQ(s.stats->health, 100) << "the drum's explosion burns no one; the gun's own blast takes 100";
}

// The burn takes 100, which puts the limit between 100 (nothing left, dies) and 101 (one point
// left, lives). A death must be entered everywhere at once: the kill counter, the enemy list, the
// dog's target and tracking list, the dropped object and the colliders.
TEST(OilDrum, TheBurnKillsASoldierOfAHundredOrLessAndCountsItOnce) {
  struct Case {
    float health;
    bool dies;
  } cases[] = {{100, true}, {60, true}, {101, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    BlastWorld h;
    Soldier s = h.BlastSoldier("Enemy", kAt + Vector3{0, 0, 4});
    s.stats->health = c.health;
    // This list is static and does not belong to the world built above, so the check for emptiness
    // below relies on no other entry being in it.
    DogSigth::trackingTargets.emplace_back(s.stats);
    h.dog->Target = s.root;
    OilDrum* drum = Drum(h);
    drum->OilDrumOnFire();
    EXPECT_EQ(h.Deaths(s), c.dies ? 1 : 0);
    // The counter starts at 5, and a survivor leaves it there.
    EXPECT_EQ(h.count->Counter, c.dies ? 4 : 5);
    EXPECT_EQ(h.EnemyListed(s), !c.dies);
    EXPECT_EQ(static_cast<bool>(h.dog->Target), !c.dies);
    EXPECT_EQ(DogSigth::trackingTargets.empty(), c.dies);
    EXPECT_EQ(s.dropped->activeSelf(), c.dies);
    // The head capsule and the corpse's capsule trade places: one is on while the soldier lives,
    // the other once he is dead.
    EXPECT_EQ(s.HeadCapsule(), !c.dies);
    EXPECT_EQ(s.corpse->GetComponent<engine::CapsuleCollider>()->enabled(), c.dies);
    // Burning is kept apart from dying in a blast, so the flag stays off even for those killed.
    EXPECT_FALSE(s.stats->BlastDeath);
    if (c.dies) {
      // The body still lies within reach, so this lighting finds it again; neither the death nor
      // the counter may move a second time.
      drum->OilDrumOnFire();  // the corpse burns again
      EXPECT_EQ(h.Deaths(s), 1);
      EXPECT_EQ(h.count->Counter, 4);
    }
  }
}

// With the player gone, the drum must burn down its fuse without him and report to the other
// counter. That one starts at 1, so a single count empties it and brings up one panel; counting
// twice would show as -1.
TEST(OilDrum, WithoutThePlayerASniperDrumStillGoesOffAndCountsOnTheGunCounter) {
  BlastWorld h;
  h.WithoutPlayer();
  Gun::Instance = Obj("Sniper Rifle").With<Gun>().Build()->GetComponent<Gun>();
  auto* count1 = Obj("Guns Left").With<testing_hits::SpyCount1>().Build()->GetComponent<testing_hits::SpyCount1>();
  count1->KillAllEnemies = true;
  count1->Counter = 1;
  engine::Ref<OilDrum> drum = Drum(h);
  drum->OilDrumOnFire();
  // Just past the fuse of one second.
  h.w.StepSeconds(1.1f);
  EXPECT_FALSE(drum);
  EXPECT_EQ(count1->Counter, 0);
  EXPECT_EQ(count1->panels, 1);
}

// A breakable on the breakables layer with its burst and its sound.
BreakableObject* Crate(BlastWorld& h, bool particles, float lifetime = 0.5f) {
  auto builder = Obj("Crate").Layer(1).At(kAt).With<engine::MeshRenderer>().With<engine::BoxCollider>()
                     .With<engine::AudioSource>([](engine::AudioSource& a) { a.playOnAwake = false; });
  // The particle system is optional because it decides the crate's fate: with one the crate is
  // removed after the burst, without one it stays.
  if (particles) {
    builder.With<engine::ParticleSystem>([lifetime](engine::ParticleSystem& p) {
      p.main.playOnAwake = false;
      p.main.loop = false;
      p.main.startLifetime.constant = lifetime;
      p.emission.rateOverTime.constant = 2.5f;  // a burst of 2: halves go to even
    });
  }
  GameObject* crate = builder.With<BreakableObject>().Build();
  crate->GetComponent<engine::AudioSource>()->clip = h.Clip("crack", 1);
  engine::Physics::SyncTransforms();
  h.w.StepFrames(1);
  return crate->GetComponent<BreakableObject>();
}

// The crate starts with 150 hit points: 100 leaves 50 and it holds, 60 more gives -10 and it
// breaks, and the last 30 gives -40 without a second burst or sound.
TEST(Breakable, ItBreaksOnceAndLaterDamageOnlyLowersItsHitPoints) {
  BlastWorld h;
  engine::Time::timeScale = 0.5f;
  BreakableObject* crate = Crate(h, true);
  auto* burst = crate->GetComponent<engine::ParticleSystem>();
  auto* source = crate->GetComponent<engine::AudioSource>();
  crate->ApplyDamage(100);
  EXPECT_FALSE(crate->broken);
  EXPECT_EQ(burst->totalEmitted(), 0);
  crate->ApplyDamage(60);
  EXPECT_TRUE(crate->broken);
  EXPECT_EQ(burst->totalEmitted(), 2);
  EXPECT_TRUE(source->isPlaying());
  // The pitch follows the time scale: at half speed the range 0.95 to 1 becomes 0.475 to 0.5.
  EXPECT_GE(source->pitch, 0.95f * 0.5f);
  EXPECT_LE(source->pitch, 0.5f);
  EXPECT_FALSE(crate->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_FALSE(crate->GetComponent<engine::BoxCollider>()->enabled());
  // Kept to show that the sound is not started anew, which would be free to pick another pitch.
  const float pitch = source->pitch;
  crate->ApplyDamage(30);
  EXPECT_FLOAT_EQ(crate->hitPoints, -40);
  EXPECT_EQ(burst->totalEmitted(), 2) << "no second break";
  EXPECT_FLOAT_EQ(source->pitch, pitch);
  // The time scale is static and would slow the tests that follow. Failed EXPECT checks do not
  // leave the test, so this line is still reached.
  engine::Time::timeScale = 1;
}

TEST(Breakable, ItLetsGoOfDecalsAndArrowsAndGoesWhenItsParticlesHaveDied) {
  BlastWorld h;
  engine::Ref<BreakableObject> crate = Crate(h, true, 0.5f);
  GameObject* mark = Obj("Mark").Build(crate->transform());
  // The decal is inactive, yet breaking the crate must still find it, because it is the decal's
  // parentObj, the mark, that goes back to the pool.
  GameObject* decal = Obj("Decal").Inactive().With<FadeOutDecals>().Build(crate->transform());
  decal->GetComponent<FadeOutDecals>()->parentObj = mark;
  decal->GetComponent<FadeOutDecals>()->parentObjTransform = mark->transform();
  // A stuck arrow is kinematic and a trigger; letting go of it has to undo both, so that it can
  // fall and land.
  GameObject* arrow = Obj("Arrow").With<engine::BoxCollider>([](engine::BoxCollider& b) { b.isTrigger = true; })
                          .With<engine::Rigidbody>([](engine::Rigidbody& b) { b.isKinematic = true; })
                          .With<ArrowObject>()
                          .Build(crate->transform());
  crate->ApplyDamage(500);
  h.w.StepFrames(1);
  EXPECT_EQ(mark->transform()->parent(), OrnObjectPool::instance->transform());
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_EQ(arrow->transform()->parent(), nullptr);
  EXPECT_EQ(arrow->tag, "Usable");
  EXPECT_TRUE(arrow->GetComponent<ArrowObject>()->falling);
  EXPECT_FALSE(arrow->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_FALSE(arrow->GetComponent<engine::Collider>()->isTrigger);
  h.w.StepSeconds(0.3f);
  EXPECT_TRUE(crate) << "the burst still flies";
  // About 0.8 s after the break, well past the particles' lifetime of 0.5 s.
  h.w.StepSeconds(0.5f);
  EXPECT_FALSE(crate);
  // The mark outlives the crate because it was moved under the pool before its old parent was
  // destroyed.
  EXPECT_TRUE(engine::Alive(mark));
}

TEST(Breakable, WithoutParticlesItStaysInvisibleAndCollisionlessForGood) {
  BlastWorld h;
  engine::Ref<BreakableObject> crate = Crate(h, false);
  // Exactly the starting hit points: reaching 0 is enough to break it.
  crate->ApplyDamage(150);
  // Far longer than the crate with particles lasted, so this one is not merely late.
  h.w.StepSeconds(5);
  ASSERT_TRUE(crate);
  EXPECT_TRUE(crate->broken);
  EXPECT_FALSE(crate->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_FALSE(crate->GetComponent<engine::BoxCollider>()->enabled());
}

TEST(Apple, ItDropsOnceWithItsSoundWhenHitOrTouched) {
  for (bool touched : {false, true}) {
    SCOPED_TRACE(touched ? "touched" : "hit");
    BlastWorld h;
    GameObject* apple = Obj("Apple").At(kAt + Vector3{0, 3, 0})
                            .With<engine::SphereCollider>([](engine::SphereCollider& s) { s.radius = 0.1f; })
                            .With<engine::Rigidbody>([](engine::Rigidbody& b) { b.useGravity = false; })
                            .With<engine::AudioSource>([](engine::AudioSource& a) { a.playOnAwake = false; })
                            .With<AppleFall>()
                            .Build();
    auto* source = apple->GetComponent<engine::AudioSource>();
    source->clip = h.Clip("thud", 1);
    engine::Physics::SyncTransforms();
    h.w.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(apple->transform()->position().y, 3) << "it hangs";
    // The stone's surface starts 0.3 above the apple's (0.5 between centres less two radii of
    // 0.1), a fall of about a quarter of a second at earth gravity. The half second stepped here
    // covers it, and the sound of one second is still playing when checked.
    if (touched) {
      Obj("Stone").At(kAt + Vector3{0, 3.5f, 0})
          .With<engine::SphereCollider>([](engine::SphereCollider& s) { s.radius = 0.1f; })
          .With<engine::Rigidbody>()
          .Build();
      engine::Physics::SyncTransforms();
      h.w.StepSeconds(0.5f);
    } else {
      // Even a hit of no damage brings the apple down.
      apple->GetComponent<AppleFall>()->ApplyDamage(0);
    }
    EXPECT_TRUE(apple->GetComponent<engine::Rigidbody>()->useGravity);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GE(source->pitch, 0.75f);
    const float pitch = source->pitch;
    apple->GetComponent<AppleFall>()->ApplyDamage(10);
    EXPECT_FLOAT_EQ(source->pitch, pitch) << "a falling apple does nothing more";
    // Measured afresh, because a touched apple has already fallen some way by now.
    const float y = apple->transform()->position().y;
    h.w.StepSeconds(0.3f);
    EXPECT_LT(apple->transform()->position().y, y) << "it drops";
  }
}

}  // namespace
}  // namespace game
