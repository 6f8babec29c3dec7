// Land mines: what sets one off, the two timings (trodden vs damaged), the blast's reach and
// full damage, ground placement, the spawn chance, and the removal once the sound has ended.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.h"
#include "blast_rig.h"
#include "engine/input/Input.h"
#include "placed_rig.h"
#include "support/SeededRandom.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_hits::BlastWorld;
using testing_support::Obj;

// The tests drive a mine in two ways: by its trigger child's OnTriggerEnter, which marks it
// trodden, or by ApplyDamage on its body, which sets it off without that mark. Either way the
// world is then stepped past the damage delay, and the result is read from the mine's flags, from
// the damage and speed of props nearby, and from which objects still exist. A mine needs one frame
// after it is made before it is used. Props are placed only after the mine is set off, since a
// body inside the sphere would trip it.
const Vector3 kMineAt{20, 0, 0};

// The event is raised by hand, so the table tests the filter alone. A collider that is itself a
// trigger is refused whatever its layer or body; any other passes on layer 11 or 13, or on any
// layer when it has a rigid body. Layer 15 shows the difference: it passes with a body and fails
// without one.
TEST(Mine, OnlyThePlayerNpcsAndRigidBodiesSetItOff) {
  BlastWorld h;
  struct Case {
    const char* what;
    int layer;
    bool trigger, body, setsOff;
  } cases[] = {
      {"the player", 11, false, false, true},
      {"an NPC", 13, false, false, true},
      {"a rolling barrel", 0, false, true, true},
      {"a soldier carried by a body", 15, false, true, true},
      {"a trigger on the player's layer", 11, true, false, false},
      {"a trigger with a body", 0, true, true, false},
      {"a crate without a body", 0, false, false, false},
      {"a soldier without a body", 15, false, false, false},
  };
  // Each case gets its own mine, 10 further along x, because a mine that has gone off stays
  // detonated and could not answer for the next case.
  float x = 20;
  for (const Case& c : cases) {
    BlastWorld::Mine m = h.AddMine({x, 0, 0});
    x += 10;
    h.w.StepFrames(1);
    // The visitor hangs 100 above the mine, far outside its sphere, so that only the call below
    // can report it.
    GameObject* visitor = Obj(c.what).Layer(c.layer).At({x, 100, 0})
                              .With<engine::BoxCollider>([&c](engine::BoxCollider& b) { b.isTrigger = c.trigger; })
                              .Build();
    // Kinematic keeps the visitor from falling, yet it still counts as having a body.
    if (c.body) visitor->AddComponent<engine::Rigidbody>()->isKinematic = true;
    m.trigger->OnTriggerEnter(visitor->GetComponent<engine::Collider>());
    // Body and trigger child hold separate flags, and both must agree. The sphere is switched off
    // with them, so a spent mine gets no further visitors.
    EXPECT_EQ(m.body->triggered, c.setsOff) << c.what;
    EXPECT_EQ(m.body->detonated, c.setsOff) << c.what;
    EXPECT_EQ(m.trigger->detonated, c.setsOff) << c.what;
    EXPECT_EQ(m.trigger->GetComponent<engine::SphereCollider>()->enabled(), !c.setsOff) << c.what;
  }
}

TEST(Mine, TheShippedPlayerWalkingOntoTheShippedMineSetsItOffAndItBlastsAfterItsDelay) {
  // The shipped rig and the shipped mine on a floor: the physics trigger, not the test, reports
  // the player, and the rig's own explosion effect shows the blast.
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  // The floor is 60 across with its top at y = 0. The rig stands at its middle and the mine lies 5
  // ahead, 0.04 above the ground, so walking straight forward crosses it.
  GameObject* rig = PlaceRigOnFloor(w, 60);
  ASSERT_NE(rig, nullptr);
  auto* fx = rig->transform()->Find("Look Pivot/Main Camera/Weapons")->gameObject()->GetComponent<WeaponEffects>();
  const Vector3 at{0, 0.04f, 5};
  GameObject* mineObj = engine::Instantiate(w.world().LoadPrefab("props/Mine"), at, engine::kIdentity);
  ASSERT_NE(mineObj, nullptr);
  auto* mine = mineObj->GetComponent<MineExplosion>();
  auto* source = mineObj->GetComponent<engine::AudioSource>();
  // The rig settles first. The mine must stay quiet through this, which shows that the floor it
  // rests on does not trip it.
  w.StepSeconds(2.5f);
  ASSERT_FALSE(mine->triggered);
  const float health = FPSPlayer::Instance->hitPoints;

  auto& input = w.world().GetSystem<engine::InputSystem>();
  input.SetButton("Forward", true);
  // The loop stops in the frame the mine is trodden on, so the delay below is measured from there.
  // The limit of 180 frames makes a missed mine fail instead of hanging the test.
  for (int i = 0; i < 180 && !mine->triggered; ++i) w.StepFrames(1);
  input.SetButton("Forward", false);
  ASSERT_TRUE(mine->triggered) << "the player walked into its trigger";
  EXPECT_TRUE(mine->detonated);
  EXPECT_TRUE(source->isPlaying());  // the beep
  EXPECT_EQ(source->PlayCount(mine->beepFx->GetName()), 1);
  // Made once the mine is set off: a body in the sphere would set it off itself.
  engine::Ref<GameObject> crateObj = testing_support::Obj("Crate").At(at + Vector3{1.5f, 0.25f, 0})
      .With<engine::SphereCollider>([](engine::SphereCollider& c) { c.radius = 0.25f; })
      .With<engine::Rigidbody>([](engine::Rigidbody& b) { b.useGravity = false; })
      .With<BreakableObject>([](BreakableObject& b) { b.hitPoints = BlastWorld::kPropHitPoints; })
      .Build();
  // The crate was made between steps, so its place is handed to physics before the blast looks for
  // targets.
  engine::Physics::SyncTransforms();
  auto* crate = crateObj->GetComponent<BreakableObject>();
  auto* fireball = fx->explosion->transform()->Find("Fireball")->gameObject()->GetComponent<engine::ParticleSystem>();
  // Half the delay passes with no blast. The next step adds a whole delay, 1.5 in total, which is
  // surely past it.
  w.StepSeconds(mine->damageDelay * 0.5f);
  EXPECT_EQ(fireball->particleCount(), 0);
  EXPECT_FLOAT_EQ(BlastWorld::Taken(crate), 0);
  EXPECT_TRUE(mineObj->GetComponent<engine::MeshRenderer>()->enabled());
  w.StepSeconds(mine->damageDelay);
  EXPECT_FLOAT_EQ(BlastWorld::Taken(crate), mine->explosionDamage);
  EXPECT_EQ(fx->explosion->transform()->position(), mineObj->transform()->position());
  // The count is compared with the effect's own emission rate, so the check follows the prefab's
  // settings.
  EXPECT_EQ(fireball->particleCount(), static_cast<int>(fireball->emission.rateOverTime.constant));
  EXPECT_FALSE(mineObj->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_TRUE(mine->audioPlayed);
  // One audio source serves both sounds: the beep's clip has been replaced by the explosion's.
  EXPECT_EQ(source->clip.get(), mine->explosionFX.get());
  EXPECT_FALSE(mineObj->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_LT(FPSPlayer::Instance->hitPoints, health) << "the player stood in the blast";
}

TEST(Mine, ADamagedMineExplodesAtOnceAndBlastsAfterTheDelay) {
  BlastWorld h;
  BlastWorld::Mine m = h.AddMine(kMineAt);
  // Set before the first frame, and long enough to separate the fireball and sound, which come at
  // once, from the damage, which waits.
  m.body->damageDelay = 0.5f;
  h.w.StepFrames(1);
  m.body->ApplyDamage(1);
  BreakableObject* crate = h.Prop(kMineAt + Vector3{1.5f, 0, 0});
  EXPECT_TRUE(m.body->detonated);
  // The triggered flag stays false here; it is what tells a trodden mine from a damaged one.
  EXPECT_FALSE(m.body->triggered);
  EXPECT_FALSE(m.trigger->GetComponent<engine::SphereCollider>()->enabled());
  EXPECT_EQ(h.fire->particleCount(), 30);
  EXPECT_TRUE(m.body->audioPlayed);
  // After 0.3 s the 0.5 s delay is still running; after 0.6 s it is over and the full 200 has
  // landed.
  h.w.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(BlastWorld::Taken(crate), 0);
  h.w.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(BlastWorld::Taken(crate), 200);
  // The trigger child takes no damage, and a set-off mine takes no more.
  m.trigger->ApplyDamage(1);
  EXPECT_FALSE(m.trigger->detonated);
}

// A trigger radius of 2 gives a reach of 2 x 1.5 = 3. So 2.9 away still takes the whole 200 and
// 3.4 takes none. The push ends at 2: the prop at 1.6 moves, the one at 2.9 does not.
TEST(Mine, TheBlastReachesHalfAgainTheTriggerRadiusWithFullDamage) {
  BlastWorld h;
  BlastWorld::Mine m = h.AddMine(kMineAt, 2);
  struct Case {
    const char* what;
    Vector3 offset;
    float damage;
    bool pushed;  // the push fades out at the trigger radius itself
  } cases[] = {
      {"close", {0.5f, 0, 0}, 200, true},
      {"inside the trigger", {0, 0, 1.6f}, 200, true},
      {"inside the reach", {-2.9f, 0, 0}, 200, false},
      {"beyond the reach", {0, 0, -3.4f}, 0, false},
      {"behind a wall", {1.8f, 0, 1.8f}, 0, false},
  };
  // The block stands on the straight line to the last prop. That prop is about 2.55 away (1.8
  // along both x and z), within the reach of 3, so only the wall can spare it.
  h.Block(kMineAt + Vector3{1.0f, 0, 1.0f}, {0.6f, 1, 0.6f});
  h.w.StepFrames(1);
  EXPECT_FLOAT_EQ(m.body->radius, 2);
  // Even zero damage sets the mine off.
  m.body->ApplyDamage(0);
  std::vector<BreakableObject*> props;
  for (const Case& c : cases) props.push_back(h.Prop(kMineAt + c.offset, c.what));
  h.w.StepSeconds(0.3f);
  for (std::size_t i = 0; i < props.size(); ++i) {
    EXPECT_FLOAT_EQ(BlastWorld::Taken(props[i]), cases[i].damage) << cases[i].what;
    EXPECT_EQ(BlastWorld::Speed(props[i]) > 0, cases[i].pushed) << cases[i].what;
  }
}

TEST(Mine, ItSitsOnTheGroundAlongTheGroundsNormal) {
  BlastWorld h;
  // The box is 1 thick, so the middle of its top face lies 0.5 from its centre along the slope's
  // own up direction, not along the world's.
  GameObject* ground = Obj("Slope").At({20, -0.5f, 0}).With<engine::BoxCollider>([](engine::BoxCollider& b) {
                         b.size = {10, 1, 10};
                       }).Build();
  ground->transform()->SetRotation(engine::Euler(0, 0, 20));
  engine::Physics::SyncTransforms();
  BlastWorld::Mine m = h.AddMine({20, 0.8f, 0});
  // The mask decides which ground the mine may settle on. It is set before the first frame, when
  // the mine takes its place.
  m.body->initPosMask = engine::Physics::AllLayers;
  h.w.StepFrames(1);
  const Vector3 slopeUp = ground->transform()->up();
  const Vector3 top = ground->transform()->position() + slopeUp * 0.5f;
  EXPECT_NEAR(engine::Dot(m.body->transform()->up(), slopeUp), 1, 1e-4f);
  // The offset from any point of the face has no part along the normal, so this holds although the
  // mine is not at the face's middle. At x = 20 the face is at y = -0.5 + 0.5 / cos 20°, about
  // 0.03, so the mine drops there from 0.8.
  EXPECT_NEAR(engine::Dot(m.body->transform()->position() - top, slopeUp), 0, 1e-3f);  // on the top face
  EXPECT_NEAR(m.body->transform()->position().x, 20, 1e-4f);  // straight below where it stood
  EXPECT_NEAR(m.body->hitInit.normal.y, slopeUp.y, 1e-4f);
}

// With a chance of 1 all 40 must stay. With 0.5 about 20 are expected, and 12 to 28 leaves 8
// either way.
TEST(Mine, TheSpawnChanceRemovesAboutThatShareOfTheMines) {
  struct Case {
    float chance;
    int minLeft, maxLeft;
  } cases[] = {{1, 40, 40}, {0.5f, 12, 28}};
  for (const Case& c : cases) {
    BlastWorld h;
    // A fixed seed makes the draws the same on every run, so the bounds cannot fail by chance.
    testing_support::SeededRandom seeded(3);
    // A reference turns false once its mine is destroyed, so the survivors can be counted without
    // touching a dead object.
    std::vector<engine::Ref<MineExplosion>> bodies;
    for (int i = 0; i < 40; ++i) bodies.emplace_back(h.AddMine({20.0f + 5 * i, 0, 0}, 2, c.chance).body);
    h.w.StepFrames(1);
    int left = 0;
    for (const auto& b : bodies) left += static_cast<bool>(b);
    EXPECT_GE(left, c.minLeft) << c.chance;
    EXPECT_LE(left, c.maxLeft) << c.chance;
  }
}

TEST(Mine, ATroddenMineIsRemovedOnceItsSoundHasEnded) {
  BlastWorld h;
  BlastWorld::Mine m = h.AddMine(kMineAt);
  engine::Ref<MineExplosion> alive(m.body);
  h.w.StepFrames(1);
  m.trigger->OnTriggerEnter(h.player->GetComponent<engine::Collider>());
  h.w.StepSeconds(1.0f);  // the explosion sound (1 s from 0.2 s) still plays
  EXPECT_TRUE(alive);
  // The sound ends at 0.2 + 1 = 1.2 s. The mine is still there at 1.0 s and must be gone by 1.8 s.
  h.w.StepSeconds(0.8f);
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace game
