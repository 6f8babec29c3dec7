// The two deaths: a body model placed in the NPC's pose and pushed, or the NPC's own ragdoll with
// its weapon dropped on the next frame.
#include <cmath>

#include "engine/render/Renderer.h"
#include "game/weapons/ArrowObject.h"
#include "game/weapons/WeaponPickup2.h"
#include "npc_damage_rig.h"
#include "support/SeededRandom.h"

namespace npc_damage_rig {
namespace {

using engine::Rigidbody;
using engine::Transform;

// Follows an NPC through the two ways its death can play out, checking what holds straight after
// the lethal ApplyDamage and what only holds some frames later. In the plain death a copy of the
// body model appears at once in the NPC's pose, its bodies move after the next physics step, and
// the NPC itself is gone a frame later. In the ragdoll death the NPC object stays: its animator,
// brain and weapon go off at once, and its bodies are released and the weapon dropped on the next
// frame. The order of hits, steps and checks therefore matters. RagdollDeathTest builds on the
// plain fixture and kills the one NPC its SetUp made.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class NpcDeathTest : public NpcField {
 protected:
  // The template that deaths copy. Null until the first PlainNpc call, then shared by the NPCs of
  // the test.
  GameObject* bodyModel = nullptr;

  void SetUp() override {
    NpcField::SetUp();
    AddPlayer({0, 0, -8});
  }

  // The body model: hips, chest and head bodies named like the NPC's bones, a cape without a
  // namesake, and a switched-off body removal. Kept far away and weightless.
  void MakeBodyModel() {
    // Without gravity, the push is the only thing that gives these bodies a velocity, so the tests
    // can compare it directly.
    auto body = [](const std::string& name, Vector3 at, std::vector<Obj> children = {}) {
      return Obj(name).Layer(13).At(at)
          .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {0.3f, 0.3f, 0.3f}; })
          .With<Rigidbody>([](Rigidbody& r) { r.useGravity = false; })
          .Children(std::move(children));
    };
    // The heights differ from those of the NPC's bones: hips, chest and head stand at 0.9, 1.3 and
    // 1.7 here but at 1, 1.5 and 2 on the NPC. A copied pose can thus be told from an untouched
    // one. The second Chest sits under Extra, which has no namesake, to show that names are
    // matched level by level. RemoveBody is off, so finding it on later means the death enabled
    // it.
    bodyModel = Obj("Dead Body").At({60, -60, 60})
                    .With<game::RemoveBody>([](game::RemoveBody& r) { r.SetEnabled(false); })
                    .Children({body("Hips", {0, 0.9f, 0}, {body("Chest", {0, 0.4f, 0}, {body("Head", {0, 0.4f, 0})})}),
                               body("Cape", {1.5f, 1.2f, 0}), Obj("Extra").Children({Obj("Chest")})})
                    .Build();
  }

  // An NPC without a ragdoll, with bones the body model copies.
  Npc PlainNpc(Vector3 at = {0, 0, 0}) {
    Npc n = AddNpc({.position = at});
    // Local offsets add up, so the chest is 1.5 above the NPC's origin. The shots below from that
    // height pass through its 0.3 box, which spans 1.35 to 1.65.
    Obj("Hips").At({0, 1, 0}).Children({Obj("Chest").At({0, 0.5f, 0.1f}).Children({Obj("Head").At({0, 0.5f, 0})})})
        .Build(n.obj->transform());
    // Later calls reuse the template. A death leaves it in place and works on a copy.
    if (!bodyModel) MakeBodyModel();
    n.health->deadReplacement = bodyModel->transform();
    return n;
  }

  Transform* Part(Transform* root, const std::string& path) { return root->Find(path); }
};

TEST_F(NpcDeathTest, PlainDeathPushesTheBodyModel) {
  // A fixed seed makes the random push speeds the same on each run.
  testing_support::SeededRandom seeded(3);
  enum class Push { blastAll, chestFromAttacker, castBodyAlongShot };
  struct Row {
    const char* what;
    bool explosion;
    Vector3 dir;
    Vector3 from;
    Push push;
  };
  // In the third row the shot covers 5 m along {0.6, 0, 0.8} and passes x 0, z 0 at chest height.
  // In the last it flies level at height 6, above everything, so the chest is pushed as the
  // fallback.
  const Row rows[] = {
      {"a blast pushes every body", true, {0, 0, 0}, {0, 0, -3}, Push::blastAll},
      {"a shot with no sideways part takes the chest, though the cast hits it", false, {0, 0, 1}, {0, 1.5f, -4},
       Push::chestFromAttacker},
      {"a shot whose cast hits a body pushes that body", false, {0.6f, 0, 0.8f}, {-3, 1.5f, -4},
       Push::castBodyAlongShot},
      {"a shot whose cast misses takes the chest", false, {0.6f, 0, 0.8f}, {-3, 6, -4}, Push::chestFromAttacker},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Npc n = PlainNpc();
    w.StepFrames(1);
    n.health->ApplyDamage(500, row.dir, row.from, player->transform(), true, row.explosion, nullptr, 0);
    ASSERT_TRUE(n.health->dead);
    Transform* dead = n.health->dead.get();
    w.StepFrames(2);  // the impulses act in the next physics step
    const Vector3 npcPos{0, 0, 0};
    // The blast is taken to start 2.5 below the given point, which throws bodies upwards. From {0,
    // 0, -3} it starts at {0, -2.5, -3}, giving the direction {0, 0.64, 0.77}.
    const Vector3 blast = engine::Normalized(npcPos - (row.from - Vector3{0, 2.5f, 0}));
    for (const char* path : {"Hips", "Hips/Chest", "Hips/Chest/Head", "Cape"}) {
      SCOPED_TRACE(path);
      const Vector3 v = Part(dead, path)->GetComponent<Rigidbody>()->velocity;
      const bool chest = std::string(path) == "Hips/Chest";
      switch (row.push) {
        case Push::blastAll: {
          const float speed = engine::Magnitude(v);
          // The strength may differ from body to body within 4.5 to 7.5, while the direction is
          // common to all of them.
          EXPECT_GE(speed, 4.5f - 1e-3f);
          EXPECT_LE(speed, 7.5f + 1e-3f);
          ExpectNear(engine::Normalized(v), blast);
          break;
        }
        case Push::chestFromAttacker:
          // The push follows the line from the attacker to the NPC's origin, not the shot. From
          // {0, 1.5, -4} it is about {0, -3.5, 9.4}, where a push along the shot would be {0, 0,
          // 10}.
          ExpectNear(v, chest ? engine::Normalized(npcPos - row.from) * 10.0f : Vector3{0, 0, 0});
          break;
        case Push::castBodyAlongShot:
          ExpectNear(v, chest ? row.dir * 10.0f : Vector3{0, 0, 0});
          break;
      }
    }
    // The copy would otherwise stand where the next row's shot passes and could be hit in place of
    // the new one.
    engine::Destroy(dead->gameObject());
    w.StepFrames(1);
  }
}

TEST_F(NpcDeathTest, BodyModelTakesThePoseByNames) {
  Npc n = PlainNpc({2, 0, 3});
  // The NPC is moved, turned, and bent at the chest and neck, so that neither the template's pose
  // nor an unrotated copy could pass.
  n.obj->transform()->SetEulerAngles({0, 90, 0});
  Transform* npcChest = Part(n.obj->transform(), "Hips/Chest");
  npcChest->SetLocalEulerAngles({30, 0, 0});
  Part(n.obj->transform(), "Hips/Chest/Head")->SetLocalPosition({0.2f, 0.6f, 0});
  w.StepFrames(1);
  // Recorded before the hit, because the NPC is about to be replaced.
  const Vector3 chestAt = npcChest->position();
  const Vector3 headAt = Part(n.obj->transform(), "Hips/Chest/Head")->position();
  const engine::Quaternion chestTurn = npcChest->rotation();
  const Vector3 capeLocal = Part(bodyModel->transform(), "Cape")->localPosition();
  const Vector3 strayLocal = Part(bodyModel->transform(), "Extra/Chest")->localPosition();

  // No frame is stepped between this hit and the checks, so the push has not yet moved the bodies
  // out of the copied pose.
  n.health->ApplyDamage(500, {0, 0, 1}, {2, 5, -3}, player->transform(), true, false, nullptr, 0);
  Transform* dead = n.health->dead.get();
  ASSERT_NE(dead, nullptr);
  ExpectNear(dead->position(), {2, 0, 3});
  ExpectNear(Part(dead, "Hips/Chest")->position(), chestAt);
  ExpectNear(Part(dead, "Hips/Chest/Head")->position(), headAt);
  EXPECT_NEAR(engine::Angle(Part(dead, "Hips/Chest")->rotation(), chestTurn), 0, 0.01f);
  ExpectNear(Part(dead, "Cape")->localPosition(), capeLocal);  // no namesake: keeps its pose
  ExpectNear(Part(dead, "Extra/Chest")->localPosition(), strayLocal);  // under a stranger: not visited
}

TEST_F(NpcDeathTest, PlainDeathReleasesArrowsAndReplacesTheNpc) {
  Npc n = PlainNpc();
  // Kinematic, a trigger and a child of the chest: the state of an arrow stuck in the NPC, which
  // the death has to undo.
  GameObject* arrow = Obj("Arrow").Inactive()
                          .With<Rigidbody>([](Rigidbody& r) { r.isKinematic = true; })
                          .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.isTrigger = true; })
                          .With<game::ArrowObject>()
                          .Build(Part(n.obj->transform(), "Hips/Chest"));
  n.health->removeBody = true;
  n.health->bodyStayTime = 2;
  w.StepFrames(1);
  n.health->ApplyDamage(500, {0, 0, 1}, {0, 1.5f, -4}, player->transform(), true, false, nullptr, 0);
  Transform* dead = n.health->dead.get();
  ASSERT_NE(dead, nullptr);

  // The arrow must leave the NPC's hierarchy at once, or it would be destroyed with the NPC on the
  // next frame.
  EXPECT_EQ(arrow->transform()->parent(), nullptr);
  EXPECT_FALSE(arrow->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_FALSE(arrow->GetComponent<engine::BoxCollider>()->isTrigger);
  EXPECT_EQ(arrow->tag, "Usable");
  EXPECT_TRUE(arrow->GetComponent<game::ArrowObject>()->falling);
  for (engine::Collider* c : dead->GetComponentsInChildren<engine::Collider>())
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(c, capsule));
  auto* removal = dead->GetComponent<game::RemoveBody>();
  EXPECT_EQ(n.health->RemoveBodyComponent.get(), removal);
  // The template's component is off, so the death enabled this one on the copy and handed it the
  // stay time.
  EXPECT_TRUE(removal->enabled());
  EXPECT_FLOAT_EQ(removal->bodyStayTime, 2);

  // These references turn false once their object is destroyed, which a raw pointer cannot show.
  engine::Ref<GameObject> npcRef = n.obj, deadRef = dead->gameObject(), arrowRef = arrow;
  w.StepFrames(1);
  EXPECT_FALSE(npcRef);
  EXPECT_TRUE(arrowRef);
  // Just over 1.5 s is short of the 2 s stay time. The further second takes it past.
  w.StepSeconds(1.5f);
  EXPECT_TRUE(deadRef);
  w.StepSeconds(1);
  EXPECT_FALSE(deadRef);
}

TEST_F(NpcDeathTest, BodyStaysWithoutRemovalAndTheParentGoesWithNotParent) {
  GameObject* squad = Obj("Squad").Build();
  Npc n = PlainNpc();
  n.obj->transform()->SetParent(squad->transform());
  n.health->notParent = true;
  w.StepFrames(1);
  n.health->ApplyDamage(500, {0, 0, 1}, {0, 1.5f, -4}, player->transform(), true, false, nullptr, 0);
  // The body must not hang under the squad, since it has to outlast the squad's destruction.
  engine::Ref<GameObject> squadRef = squad, deadRef = n.health->dead->gameObject();
  EXPECT_FALSE(deadRef->GetComponent<game::RemoveBody>()->enabled());
  w.StepSeconds(16);
  EXPECT_FALSE(squadRef);
  EXPECT_TRUE(deadRef);
}

TEST_F(NpcDeathTest, WithoutABodyModelThePlainDeathOnlyStops) {
  Npc n = AddNpc({});
  w.StepFrames(1);
  n.health->ApplyDamage(500, {0, 0, 1}, {0, 1.5f, -4}, player->transform(), true, false, nullptr, 0);
  engine::Ref<GameObject> npcRef = n.obj;
  // An NPC with a body model would be gone after one frame. This one has nothing to take its place
  // and stays, though it has left the registry.
  w.StepFrames(2);
  EXPECT_TRUE(npcRef);
  EXPECT_FALSE(n.health->dead);
  EXPECT_FALSE(Listed(n.brain));
}

// Starts each test with a living ragdoll NPC that has a weapon to drop and a muzzle flash, one
// frame after it was built.
class RagdollDeathTest : public NpcDeathTest {
 protected:
  Npc n;
  GameObject* pickupTemplate = nullptr;

  void SetUp() override {
    NpcDeathTest::SetUp();
    // A template kept far from the action. The death drops a copy, held in gunInst.
    pickupTemplate = Obj("Weapon Pickup").At({-60, -60, -60})
                         .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {0.8f, 0.2f, 0.2f}; })
                         .With<game::WeaponPickup2>()
                         .Build();
    n = AddNpc({.ragdoll = true});
    n.health->gunItem = pickupTemplate;
    n.weapon->muzzleFlash = Obj("Flash").With<engine::MeshRenderer>().Build(n.gun->transform())->GetComponent<engine::MeshRenderer>();
    w.StepFrames(1);
  }

  void Kill(bool explosion) {
    // Names the chest body as the one hit, which decides where a shot's push goes. With 500 damage
    // against the default 100 health, one call is enough.
    n.health->ApplyDamage(500, {0, 0, 1}, {0, 1.5f, -4}, player->transform(), true, explosion, n.bodies[1], 0);
  }
};

TEST_F(RagdollDeathTest, AliveTheBodiesFollowTheAnimation) {
  for (Rigidbody* b : n.bodies) EXPECT_TRUE(b->isKinematic);
  // True for a living NPC. The flag that marks the death is ragdollActive, checked in the next
  // test.
  EXPECT_TRUE(n.health->ragdollState);
  EXPECT_TRUE(n.gun->activeSelf());
  EXPECT_FALSE(n.health->gunInst);
}

TEST_F(RagdollDeathTest, DeathSwitchesTheNpcOffAndDropsTheWeaponNextFrame) {
  Kill(false);
  EXPECT_TRUE(n.health->ragdollActive);
  EXPECT_FALSE(n.animator->enabled());
  EXPECT_FALSE(n.brain->enabled());
  EXPECT_FALSE(n.weapon->enabled());
  EXPECT_FALSE(n.weapon->muzzleFlash->enabled());
  EXPECT_FALSE(n.health->gunInst);  // not yet

  // Read before the step, which switches the gun off and puts the pickup in its place.
  const Vector3 gunAt = n.gun->transform()->position();
  w.StepFrames(1);
  for (Rigidbody* b : n.bodies) EXPECT_FALSE(b->isKinematic);
  EXPECT_FALSE(n.gun->activeSelf());
  ASSERT_TRUE(n.health->gunInst);
  GameObject* drop = n.health->gunInst.get();
  // The pickup appears 0.45 ahead of the gun along the NPC's facing, so an NPC facing +z drops it
  // at the gun's position plus {0, 0, 0.45}.
  ExpectNear(drop->transform()->position(), gunAt + n.obj->transform()->forward() * 0.45f);
  auto* dropCol = drop->GetComponent<engine::Collider>();
  // The pickup starts inside or close to the body, and ignoring the pair keeps physics from
  // throwing them apart.
  for (const auto& c : n.brain->colliders) EXPECT_TRUE(engine::Physics::GetIgnoreCollision(c.get(), dropCol));
  for (const auto& c : n.brain->colliders) EXPECT_TRUE(engine::Physics::GetIgnoreCollision(c.get(), capsule));

  // The NPC object stays as the body; a weapon with no stay time stays for good.
  engine::Ref<GameObject> npcRef = n.obj, dropRef = drop;
  w.StepSeconds(5);
  EXPECT_TRUE(npcRef);
  EXPECT_TRUE(dropRef);
  EXPECT_EQ(n.health->gunInst.get(), drop);
}

TEST_F(RagdollDeathTest, PushAfterAMomentHitBodyOrEveryBodyAfterABlast) {
  testing_support::SeededRandom seeded(5);
  struct Row {
    const char* what;
    bool explosion;
  };
  for (const Row& row : {Row{"shot", false}, Row{"blast", true}}) {
    SCOPED_TRACE(row.what);
    // The first row uses the NPC from SetUp. After that it is dead, and the next row needs a new
    // one. The new one gets no pickup template, which does not matter because only the bodies are
    // read.
    if (n.health->ragdollActive) {
      engine::Destroy(n.obj);
      w.StepFrames(1);
      n = AddNpc({.ragdoll = true});
      w.StepFrames(1);
    }
    std::vector<Vector3> at;
    for (Rigidbody* b : n.bodies) at.push_back(b->position());
    Kill(row.explosion);
    // The push is delayed, so the velocities are read a little later and not in the frame of the
    // hit.
    w.StepSeconds(0.1f);
    for (size_t i = 0; i < n.bodies.size(); ++i) {
      SCOPED_TRACE(i);
      const Vector3 v = n.bodies[i]->velocity;
      if (!row.explosion) {
        // Only the hit body moves, and along the shot. A push away from the attacker's position,
        // as in the plain death, would also send it downwards.
        ExpectNear(v, i == 1 ? Vector3{0, 0, 2.75f} : Vector3{0, 0, 0}, 0.05f);
      } else {
        const float speed = engine::Magnitude(v);
        EXPECT_GE(speed, 2.5f - 0.05f);
        EXPECT_LE(speed, 4.5f + 0.05f);
        // The same lowered start as in the plain death: height 1.5 - 2.5 = -1, so the direction is
        // about {0, 0.24, 0.97}.
        ExpectNear(engine::Normalized(v), engine::Normalized(Vector3{0, 0, 0} - Vector3{0, 1.5f - 2.5f, -4}), 0.02f);
      }
    }
  }
}

TEST_F(RagdollDeathTest, OwnBodyRemovalTakesTheWholeNpc) {
  GameObject* obj = n.obj;
  auto* removal = obj->AddComponent<game::RemoveBody>();
  removal->SetEnabled(false);
  n.health->removeBody = true;
  n.health->bodyStayTime = 1;
  // Set by hand, as the component was added after the NPC had been built. Here it sits on the NPC
  // itself, so the timer removes the NPC and not a copy.
  n.health->RemoveBodyComponent = removal;
  Kill(false);
  EXPECT_TRUE(removal->enabled());
  engine::Ref<GameObject> npcRef = obj;
  // 0.8 s is inside the 1 s stay time, and the 0.4 s that follow end at 1.2 s, past it.
  w.StepSeconds(0.8f);
  EXPECT_TRUE(npcRef);
  w.StepSeconds(0.4f);
  EXPECT_FALSE(npcRef);
}

}  // namespace
}  // namespace npc_damage_rig
