// What an explosive's blast does to props and the player: falloff damage and push by distance,
// shielding, the player's one point, chain reactions, the grenade's fuse, and what is left after.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterDamage.h"
#include "game/core/OrnObjectPool.h"
#include "game/weapons/ArrowObject.h"
#include "game/weapons/FadeOutDecals.h"
#include "blast_rig.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_hits::BlastWorld;
using testing_support::Obj;

// Sets off explosives at this point and measures what the blast does to props, the player, other
// explosives and the explosive itself. Most tests follow one course: place the targets, run a
// frame so that the explosive can fetch the effects, call ApplyDamage, then step past the delay of
// 0.2 s between the damage and the blast. Damage at distance d is 200 * (1 - d / 7), and the
// expected numbers come from that. Engine::Ref handles tell whether an explosive was destroyed or
// handed back to its pool.
const Vector3 kCentre{20, 0, 0};

// Gives a point on a level circle around the centre, with 0 degrees along +x and 90 along +z.
// Spreading targets by angle keeps one from standing in the blast's ray to another.
Vector3 Around(float degrees, float distance) {
  const float r = degrees * 3.14159265f / 180;
  return kCentre + Vector3{std::cos(r), 0, std::sin(r)} * distance;
}

TEST(ExplosiveBlast, DamageAndPushFallOffWithDistance) {
  BlastWorld h;
  ExplosiveObject* drum = h.Explosive(kCentre);
  struct Case {
    const char* what;
    float distance;
    float damage;  // 0: untouched and not pushed
  } cases[] = {
      {"at the centre", 0.001f, 200}, {"a quarter out", 1.75f, 150}, {"half way", 3.5f, 100},
      {"three quarters out", 5.25f, 50}, {"just above 1", 6.96f, 1.14f}, {"below 1", 6.98f, 0},
  };
  std::vector<BreakableObject*> props;
  float angle = 0;
  for (const Case& c : cases) {
    // At the centre the prop's collider sits a metre off its object, so the ray can meet it.
    const bool centre = c.distance < 0.01f;
    const float bearing = angle;
    // Distance is taken to the prop's own position, not to its collider: a collider a metre out
    // would otherwise bring the damage down to 171, where 200 is expected.
    props.push_back(h.Prop(Around(bearing, c.distance), c.what,
                           centre ? Vector3{std::cos(bearing * 3.14159265f / 180), 0,
                                            std::sin(bearing * 3.14159265f / 180)}
                                  : Vector3{0, 0, 0}));
    // One sixth of a turn for each of the six cases; a new case needs a new divisor.
    angle += 360.0f / 6;
  }
  h.w.StepFrames(1);
  drum->ApplyDamage(100);
  // The flag is set as soon as the damage arrives, while the blast itself is still to come.
  EXPECT_TRUE(drum->detonated);
  h.w.StepSeconds(0.3f);
  for (std::size_t i = 0; i < props.size(); ++i) {
    EXPECT_NEAR(BlastWorld::Taken(props[i]), cases[i].damage, 0.05f) << cases[i].what;
    if (cases[i].damage == 0) {
      EXPECT_FLOAT_EQ(BlastWorld::Speed(props[i]), 0) << cases[i].what;
    } else {
      EXPECT_GT(BlastWorld::Speed(props[i]), 0) << cases[i].what;
    }
  }
  // Nearer is pushed harder.
  EXPECT_GT(BlastWorld::Speed(props[1]), BlastWorld::Speed(props[2]));
  EXPECT_GT(BlastWorld::Speed(props[2]), BlastWorld::Speed(props[3]));
  // The amount is worked out before the limit of 1 is applied, so 0.57 is left in the field
  // although the last prop took nothing.
  EXPECT_NEAR(drum->explosionDamageAmt, 200 * (1 - 6.98f / 7), 0.01f);  // the last collider processed
}

// Both props stand 3 from the centre and would lose 200 * 4 / 7 = 114 each. The wall crosses the
// line to the one on the x axis; it spans 1.35 to 1.65 in x, so the line along z to the other
// stays clear.
TEST(ExplosiveBlast, AnObstacleShieldsATargetFromDamageAndPush) {
  BlastWorld h;
  ExplosiveObject* drum = h.Explosive(kCentre);
  BreakableObject* open = h.Prop(kCentre + Vector3{0, 0, 3});
  BreakableObject* hidden = h.Prop(kCentre + Vector3{3, 0, 0});
  h.Block(kCentre + Vector3{1.5f, 0, 0});
  h.w.StepFrames(1);
  drum->ApplyDamage(500);
  h.w.StepSeconds(0.3f);
  EXPECT_GT(BlastWorld::Taken(open), 100);
  EXPECT_FLOAT_EQ(BlastWorld::Taken(hidden), 0);
  EXPECT_FLOAT_EQ(BlastWorld::Speed(hidden), 0);
  EXPECT_GT(BlastWorld::Speed(open), 0);
}

// All targets stand half way out, where the damage is 100. The layer decides who takes it, but the
// push reaches every one of them.
TEST(ExplosiveBlast, WhatABlastDoesDependsOnTheLayer) {
  BlastWorld h;
  ExplosiveObject* drum = h.Explosive(kCentre);
  struct Case {
    const char* what;
    int layer;
    bool npc;
    float taken;  // by the prop entry or the NPC's health; all are pushed
  } cases[] = {
      {"a prop", 0, false, 100},
      {"an NPC", 13, true, 100},
      {"a prop on the NPC layer", 13, false, 0},
      {"a prop on another layer", 5, false, 0},
      {"a soldier-layer object without stats", 15, false, 0},
  };
  std::vector<GameObject*> targets;
  float angle = 0;
  for (const Case& c : cases) {
    BreakableObject* prop = h.Prop(Around(angle, 3.5f), c.what);
    angle += 360.0f / 5;
    prop->gameObject()->layer = c.layer;
    // The NPC keeps its breakable part as well, so the test can show that the damage goes to one
    // of the two and not to both.
    if (c.npc) prop->gameObject()->AddComponent<CharacterDamage>()->hitPoints = BlastWorld::kPropHitPoints;
    targets.push_back(prop->gameObject());
  }
  h.w.StepFrames(1);
  drum->ApplyDamage(100);
  h.w.StepSeconds(0.3f);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const Case& c = cases[i];
    auto* prop = targets[i]->GetComponent<BreakableObject>();
    const float taken = c.npc ? BlastWorld::kPropHitPoints - targets[i]->GetComponent<CharacterDamage>()->hitPoints
                              : BlastWorld::Taken(prop);
    EXPECT_NEAR(taken, c.taken, 0.01f) << c.what;
    if (c.npc) {
      EXPECT_FLOAT_EQ(BlastWorld::Taken(prop), 0) << c.what;  // the NPC's health takes it instead
    }
    EXPECT_GT(BlastWorld::Speed(prop), 0) << c.what;
  }
}

// At a distance of 1 the falloff would give 171 and kill a player with 100 hit points, so a loss
// of exactly 1 shows that he is handled apart from the props. Level 1 spares him even that.
TEST(ExplosiveBlast, ThePlayerTakesExactlyOneExceptOnTheFirstLevel) {
  struct Case {
    int level;
    float left;
  } cases[] = {{3, 99}, {0, 99}, {1, 100}};
  for (const Case& c : cases) {
    BlastWorld h;
    engine::PlayerPrefs::SetInt("LevelSelected", c.level);
    h.player->transform()->SetPosition(kCentre + Vector3{0, 0, 1});
    h.player->hitPoints = 100;
    ExplosiveObject* grenade = h.Explosive(kCentre, 1, "Grenade(Clone)");
    h.w.StepFrames(1);
    grenade->ApplyDamage(100);
    h.w.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(h.player->hitPoints, c.left) << "level " << c.level;
  }
}

// The first blast comes at 0.2 s and takes 57 from the second explosive's 50 hit points; its own
// delay of 0.5 s then puts the second blast at 0.7 s. The far prop, 10 from the first and 5 from
// the second, acts as the witness: it is whole at 0.65 s and has lost 57 at 0.75 s.
TEST(ExplosiveBlast, ASecondExplosiveInReachBlowsUpAfterItsOwnDelay) {
  BlastWorld h;
  ExplosiveObject* first = h.Explosive(kCentre, 1, "First");
  ExplosiveObject* second = h.Explosive(kCentre + Vector3{5, 0, 0}, 1, "Second");
  second->hitPoints = 50;  // the first blast deals 57 at 5 of 7
  second->damageDelay = 0.5f;
  BreakableObject* far = h.Prop(kCentre + Vector3{10, 0, 0});  // out of the first blast's reach
  h.w.StepFrames(1);
  first->ApplyDamage(100);
  h.w.StepSeconds(0.25f);
  // Already set off, though its blast is still almost half a second away.
  EXPECT_TRUE(second->detonated);
  EXPECT_NEAR(second->hitPoints, 50 - 200 * (2.0f / 7), 0.01f);
  EXPECT_FLOAT_EQ(BlastWorld::Taken(far), 0);
  h.w.StepSeconds(0.4f);  // 0.65 s: the second waits until 0.7
  EXPECT_FLOAT_EQ(BlastWorld::Taken(far), 0);
  h.w.StepSeconds(0.1f);
  EXPECT_NEAR(BlastWorld::Taken(far), 200 * (2.0f / 7), 0.05f);
  // Further damage never sets it off again.
  second->ApplyDamage(100);
  EXPECT_TRUE(second->detonated);
}

// Blast at 0.2 s, removal at 0.4 s: the checks at 0.15, 0.25, 0.35 and 0.5 s lie on either side of
// both. The sound lasts a second, so removal does not wait for it to end.
TEST(ExplosiveBlast, AnExplosiveWhoseSoundPlaysIsGoneAFifthOfASecondAfterItsBlast) {
  BlastWorld h;
  ExplosiveObject* drum = h.Explosive(kCentre, 1);
  drum->explosion = h.explosionFx;  // a copy of the effect is left at the blast point
  engine::Ref<ExplosiveObject> alive(drum);
  auto* renderer = drum->GetComponent<engine::MeshRenderer>();
  auto* source = drum->GetComponent<engine::AudioSource>();
  h.w.StepFrames(1);
  drum->ApplyDamage(100);
  h.w.StepSeconds(0.15f);
  EXPECT_TRUE(renderer->enabled());
  EXPECT_FALSE(drum->audioPlayed);
  h.w.StepSeconds(0.1f);  // past the 0.2 s delay: the blast
  // Hidden at the blast, though the object itself lives on for another fifth of a second.
  EXPECT_FALSE(renderer->enabled());
  EXPECT_TRUE(drum->audioPlayed);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_GE(source->pitch, 0.75f);
  EXPECT_LE(source->pitch, 1.0f);
  int copies = 0;
  for (GameObject* root : h.w.world().activeScene()->GetRootGameObjects()) copies += root->GetName() == "Explosion(Clone)";
  EXPECT_EQ(copies, 1);
  h.w.StepSeconds(0.1f);
  EXPECT_TRUE(alive);
  h.w.StepSeconds(0.15f);
  EXPECT_FALSE(alive);
}

// With no clip there is no sound to wait for, so the drum is gone by 0.25 s, right after its
// blast. Whatever is to survive has to leave the drum's hierarchy first, as children are destroyed
// with their parent.
TEST(ExplosiveBlast, ASilentExplosiveLetsItsDecalsAndArrowsGoBeforeItIsDestroyed) {
  BlastWorld h;
  ExplosiveObject* drum = h.Explosive(kCentre, 0);
  GameObject* mark = Obj("Mark").Build();
  GameObject* decal = Obj("Decal").Inactive().With<FadeOutDecals>().Build(drum->transform());
  decal->GetComponent<FadeOutDecals>()->parentObj = mark;
  decal->GetComponent<FadeOutDecals>()->parentObjTransform = mark->transform();
  // The mark hangs on the drum, so it would be lost with it if it were not moved to the pool.
  mark->transform()->SetParent(drum->transform());
  GameObject* arrow = Obj("Arrow").With<engine::BoxCollider>([](engine::BoxCollider& b) { b.isTrigger = true; })
                          .With<engine::Rigidbody>([](engine::Rigidbody& b) { b.isKinematic = true; })
                          .With<ArrowObject>()
                          .Build(drum->transform());
  engine::Ref<ExplosiveObject> alive(drum);
  engine::Ref<GameObject> decalRef(decal);
  h.w.StepFrames(1);
  drum->ApplyDamage(100);
  h.w.StepSeconds(0.25f);
  EXPECT_FALSE(alive);
  EXPECT_EQ(mark->transform()->parent(), OrnObjectPool::instance->transform());
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_FALSE(decalRef);  // gone with the drum
  // A raw pointer does not tell that its object is gone, so this is asked before the arrow is
  // used.
  ASSERT_TRUE(engine::Alive(arrow));
  EXPECT_EQ(arrow->transform()->parent(), nullptr);
  EXPECT_EQ(arrow->tag, "Usable");
  EXPECT_TRUE(arrow->GetComponent<ArrowObject>()->falling);
  EXPECT_FALSE(arrow->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_FALSE(arrow->GetComponent<engine::Collider>()->isTrigger);
}

// The fuse of 1 s is still burning at 0.9 and has run out at 1.1; the blast follows after the
// usual delay. The crate half way out loses 100 once, while a fuse that fired again on later
// frames would take more.
TEST(ExplosiveBlast, AGrenadeBlowsUpOnceItsFuseHasBurnt) {
  BlastWorld h;
  ExplosiveObject* grenade = h.Explosive(kCentre, 1, "Grenade(Clone)");
  auto* fuse = grenade->gameObject()->AddComponent<GrenadeObject>();
  fuse->fuseTimeAmt = 1;
  // The fuse is timed from the moment the component is added.
  EXPECT_FLOAT_EQ(fuse->startTime, engine::Time::time);
  BreakableObject* crate = h.Prop(kCentre + Vector3{0, 0, 3.5f});
  h.w.StepSeconds(0.9f);
  EXPECT_FALSE(grenade->detonated);
  // Found by the fuse itself; the test does not set it.
  EXPECT_EQ(fuse->ExplosiveObjectComponent.get(), grenade);
  h.w.StepSeconds(0.2f);
  EXPECT_TRUE(grenade->detonated);
  h.w.StepSeconds(0.3f);
  EXPECT_NEAR(BlastWorld::Taken(crate), 100, 0.05f);  // one blast, not one a frame
}

// A pooled explosive must come back ready for another use: switched off, under the pool, visible,
// with its flags cleared and its hit points restored.
TEST(ExplosiveBlast, APooledExplosiveWhoseSoundHasEndedIsResetAndHandedBack) {
  BlastWorld h;
  ExplosiveObject* drum = h.Explosive(kCentre, 0);
  // Set before the first frame and different from what the damage leaves: 60 less 100 is -40, so
  // finding 60 again at the end proves the reset.
  drum->hitPoints = 60;
  drum->objectPoolIndex = 1;
  OrnObjectPool* pool = OrnObjectPool::instance.get();
  pool->myTransform = pool->transform();
  // Two entries, so that index 1, which the drum carries, exists.
  pool->objRegistry.resize(2);
  pool->objRegistry[1].pooledObjs.emplace_back(drum->gameObject());
  engine::Ref<ExplosiveObject> alive(drum);
  h.w.StepFrames(1);
  drum->ApplyDamage(100);
  h.w.StepSeconds(0.3f);
  // Tells being handed back from being destroyed, and guards the uses of the pointer below.
  ASSERT_TRUE(alive);
  EXPECT_FALSE(drum->gameObject()->activeSelf());
  EXPECT_EQ(drum->transform()->parent(), pool->transform());
  EXPECT_FALSE(drum->detonated);
  EXPECT_FALSE(drum->audioPlayed);
  EXPECT_FLOAT_EQ(drum->hitPoints, 60);
  EXPECT_TRUE(drum->GetComponent<engine::MeshRenderer>()->enabled());
}

}  // namespace
}  // namespace game
