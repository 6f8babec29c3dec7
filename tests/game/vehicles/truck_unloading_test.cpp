// A troop truck's first frame and the riders it drops off the back along its path.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/packages/spline/Spline.h"
#include "engine/packages/spline/SplineFollower.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/spawner_rig.h"
#include "game/vehicles/TruckEnemyInstantiation.h"

namespace spawner_rig {
namespace {

using engine::spline::Spline;
using engine::spline::SplineFollower;
using game::TruckEnemyInstantiation;

// Parks a truck with two spawn points in the spawner level and follows its riders from creation to
// release. The unloading starts either from the truck's own first frame or by giving the truck to
// the spawner and calling TruckInstantiateEnemiesFunc, which lets a test inspect a rider before
// any frame has run. Riders come one at a time: about a second of riding, then the list's delay,
// then the next. The spawner holds the truck until the last delay is over and then drops it. The
// prefab test at the end stands apart and checks that the shipped truck has the parts this process
// uses.
class TruckTest : public SpawnerLevel {
 protected:
  // Owned by the fixture; the truck is only handed the pointer, so the clip has to last while the
  // truck may play it.
  std::unique_ptr<engine::AudioClip> engineSound = std::make_unique<engine::AudioClip>("engine", 6.0f);
  TruckEnemyInstantiation* truck = nullptr;
  Spline* path = nullptr;
  GameObject* goal = nullptr;
  GameObject* speak = nullptr;

  // A truck at (10, 0, 0) facing +z, two spawn points on its bed, a path off the back, a
  // destination for the first rider and a marker template.
  void Park(bool enabled) {
    // The enabled flag picks who starts the unloading: true leaves it to the truck's first frame,
    // false keeps the component off so that the test can call the spawner itself.
    goal = Point("Goal", {10, 0, -20});
    speak = Obj("Player speaks").Inactive().Build();
    GameObject* marker = Obj("Marker").Inactive().Build();
    GameObject* obj = Obj("Truck").At({10, 0, 0})
                          .With<engine::AudioSource>([](engine::AudioSource& a) { a.playOnAwake = false; })
                          .Children({Obj("Spawn 1").At({-0.5f, 1.2f, -2}), Obj("Spawn 2").At({0.5f, 1.2f, -2}),
                                     Obj("Truck Path").With<Spline>([](Spline& s) {
                                       // Relative to the truck: a straight line of 4 m towards -z,
                                       // which is behind a truck facing +z.
                                       s.points = {{0, 1.2f, -2}, {0, 1.2f, -4}, {0, 1.2f, -6}};
                                     })})
                          .Build();
    path = obj->GetComponentInChildren<Spline>();
    truck = obj->AddComponent<TruckEnemyInstantiation>();
    truck->SetEnabled(enabled);
    truck->EngineOfSound = engineSound.get();
    auto& list = truck->enemiesInstantiation;
    list.PositionsOfInstantiation = {obj->transform()->GetChild(0)->gameObject(), obj->transform()->GetChild(1)->gameObject()};
    // One entry for two spawn points, so the second rider has no destination and falls back to
    // chasing the player.
    list.PointOfInterest = {{goal, true}};
    list.DelayBetweenInstantation = 2;
    list.splinePath = path;
    list.HUD_Enable = true;
    list.SimpleEnemyHUD = marker;
    list.PlayerSpeak = speak;
  }

  // Body and head capsules must switch together; a rider with only one of them on fails here,
  // whatever the caller expects.
  static bool CapsulesOn(GameObject* soldier) {
    const bool body = soldier->GetComponent<engine::CapsuleCollider>()->enabled();
    const bool head = soldier->transform()->Find("Head")->gameObject()->GetComponent<engine::CapsuleCollider>()->enabled();
    EXPECT_EQ(body, head);
    return body && head;
  }
  static bool MeshShown(GameObject* soldier) { return soldier->transform()->Find("Model/Body")->gameObject()->activeSelf(); }
};

TEST_F(TruckTest, FirstFrameStartsTheEngineAndTheUnloading) {
  Park(true);
  w.StepFrames(1);
  auto* source = truck->GetComponent<engine::AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip.get(), engineSound.get());
  EXPECT_FLOAT_EQ(source->volume, 0.7f);
  EXPECT_FALSE(source->loop);
  ASSERT_EQ(source->played().size(), 1u);
  // The truck has registered itself with the spawner; the tests that park it disabled have to do
  // this by hand.
  EXPECT_EQ(spawner->truckEnemyInstantiation.get(), truck);
  ASSERT_EQ(Spawned("Rider").size(), 1u);
  EXPECT_TRUE(Spawned("Rider")[0]->activeSelf());  // out by the end of that frame
}

TEST_F(TruckTest, RiderTimeline) {
  Park(false);
  spawner->truckEnemyInstantiation = truck;
  // Creates the first rider within the call, so the checks up to the step table see it before any
  // frame has run.
  spawner->TruckInstantiateEnemiesFunc();
  EXPECT_FALSE(game::EnemiesManager::RunUpdate);
  ASSERT_EQ(Spawned("Rider").size(), 1u);
  GameObject* soldier = Spawned("Rider")[0];
  EnemyAI* ai = soldier->GetComponent<EnemyAI>();
  auto* stats = soldier->GetComponent<CharacterStats>();
  auto* follower = soldier->GetComponent<SplineFollower>();

  // Made hidden and off, on the path at 0.06, vertical and rotation left alone.
  EXPECT_FALSE(soldier->activeSelf());
  EXPECT_FALSE(MeshShown(soldier));
  EXPECT_FALSE(CapsulesOn(soldier));
  EXPECT_EQ(ai->aiStates, AIstates::jumpingFromTruck);
  EXPECT_FALSE(ai->SlowMoo);
  EXPECT_EQ(ai->JumpFromTruckLookPos.get(), truck->gameObject());
  EXPECT_TRUE(stats->IsInvoking("EnableBodyCollidersIfAny"));
  ASSERT_NE(follower, nullptr);
  EXPECT_EQ(follower->spline.get(), path);
  EXPECT_TRUE(follower->directionInterpolation);
  // Only x and z come from the path; the height stays that of the spawn point.
  EXPECT_TRUE(follower->followPositionX && !follower->followPositionY && follower->followPositionZ);
  EXPECT_FALSE(follower->followRotationX || follower->followRotationY || follower->followRotationZ);
  EXPECT_DOUBLE_EQ(follower->result.percent, 0.06);
  EXPECT_EQ(soldier->transform()->rotation(), engine::kIdentity);
  const Vector3 start = soldier->transform()->position();
  // The path's x, not the 9.5 of the first spawn point, which lies half a metre to the side.
  EXPECT_NEAR(start.x, 10, 1e-4);
  // 0.06 of the 4 m path is 0.24 m, so the ride starts at z = -2.24.
  EXPECT_NEAR(start.z, -2 - 0.06f * 4, 1e-3);
  EXPECT_NEAR(start.y, 1.2f, 1e-4);

  struct Step {
    float at;
    bool active, mesh, riding, capsules;
  };
  // Times count from the start of the unloading. The rows bracket each change: the mesh appears
  // between 0.08 and 0.13 s, and between 0.95 and 1.05 s the ride ends and the capsules come on.
  const Step steps[] = {
      {0.02f, true, false, true, false}, {0.08f, true, false, true, false}, {0.13f, true, true, true, false},
      {0.95f, true, true, true, false},  {1.05f, true, true, false, true},
  };
  float clock = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    // Steps only the difference from the row before, for example 0.06 s from 0.02 to 0.08.
    w.StepSeconds(s.at - clock);
    clock = s.at;
    EXPECT_EQ(soldier->activeSelf(), s.active);
    EXPECT_EQ(MeshShown(soldier), s.mesh);
    EXPECT_EQ(follower->follow, s.riding);
    EXPECT_EQ(CapsulesOn(soldier), s.capsules);
  }
  // About a metre down the path (1 m/s), at the spawn point's height.
  EXPECT_NEAR(soldier->transform()->position().z, start.z - 1, 0.05f);
  EXPECT_NEAR(soldier->transform()->position().y, 1.2f, 1e-4);
  const Vector3 released = soldier->transform()->position();
  EXPECT_EQ(ai->PointOfInterest.get(), goal);
  EXPECT_TRUE(ai->PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies);
  EXPECT_EQ(ai->AfterJumpFromTruckStateName, AIstates::moveToPos);
  ASSERT_TRUE(stats->HUD);
  // The marker hangs on the soldier, so it moves along with him, and it is active although its
  // template is not.
  EXPECT_EQ(stats->HUD->transform()->parent(), soldier->transform());
  EXPECT_EQ(stats->HUD->transform()->localPosition(), Vector3(0, 2.899f, 0));
  EXPECT_TRUE(stats->HUD->activeSelf());

  // The second rider comes after the wait, when the player speaks; it has no destination.
  w.StepSeconds(1.9f);
  // The clock is at 2.95 s. Release at about 1 s plus the 2 s delay puts the second rider at about
  // 3 s, so the next 0.2 s must bring him.
  EXPECT_FALSE(speak->activeSelf());
  EXPECT_EQ(Spawned("Rider").size(), 1u);
  w.StepSeconds(0.2f);
  EXPECT_TRUE(speak->activeSelf());
  ASSERT_EQ(Spawned("Rider").size(), 2u);
  EXPECT_EQ(soldier->transform()->position(), released);  // the first stays where it was let go
  w.StepSeconds(1.1f);
  GameObject* second = Spawned("Rider")[1];
  EXPECT_EQ(second->GetComponent<EnemyAI>()->target.get(), playerStats);
  EXPECT_EQ(second->GetComponent<EnemyAI>()->AfterJumpFromTruckStateName, AIstates::chase);
  // At about 4.25 s the second rider is off the path, but the delay after him still runs until
  // about 6 s, and the spawner keeps the truck until then.
  EXPECT_EQ(spawner->truckEnemyInstantiation.get(), truck);
  w.StepSeconds(2);
  EXPECT_FALSE(spawner->truckEnemyInstantiation);
}

TEST_F(TruckTest, RiderWithoutABodyMeshOrGoneEarly) {
  Park(false);
  // A model without a separate body mesh still rides and is let go.
  rider->transform()->Find("Model/Body")->SetParent(rider->transform());
  // A third entry with no object behind it. Had it cost a delay, the unloading would last until
  // about 8 s.
  truck->enemiesInstantiation.PositionsOfInstantiation.push_back(nullptr);  // skipped without a wait
  spawner->truckEnemyInstantiation = truck;
  spawner->TruckInstantiateEnemiesFunc();
  GameObject* first = Spawned("Rider").at(0);
  w.StepSeconds(1.1f);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(first->GetComponent<SplineFollower>()->follow);
  // The second rider is destroyed before its release: the unloading goes on.
  w.StepSeconds(2.1f);
  ASSERT_EQ(Spawned("Rider").size(), 2u);
  // At 3.2 s the second rider is still on the path, as his release is due at about 4 s.
  engine::DestroyImmediate(Spawned("Rider")[1]);
  w.StepSeconds(3.2f);
  // The clock is at 6.4 s, just past the usual end for two riders, so neither the lost rider nor
  // the empty entry held the unloading up.
  EXPECT_FALSE(spawner->truckEnemyInstantiation);
  EXPECT_TRUE(speak->activeSelf());
}

TEST(TruckPrefab, TruckWithSpawnPointsAndAPathOffTheBack) {
  testing_support::TestWorld w;
  GameObject* t = w.world().LoadPrefab("vehicles/Truck");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(w.Errors().empty());
  EXPECT_EQ(t->GetName(), "Truck");
  auto* truck = t->GetComponent<TruckEnemyInstantiation>();
  ASSERT_NE(truck, nullptr);
  EXPECT_TRUE(t->GetComponent<engine::AudioSource>());
  EXPECT_TRUE(t->GetComponent<engine::BoxCollider>());
  EXPECT_TRUE(truck->EngineOfSound);
  const auto& list = truck->enemiesInstantiation;
  ASSERT_EQ(list.PositionsOfInstantiation.size(), 4u);
  // Order matters as well as number, since riders are dropped in the order of this list.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list.PositionsOfInstantiation[i]->GetName(), "Spawn " + std::to_string(i + 1));
    EXPECT_EQ(list.PositionsOfInstantiation[i]->transform()->parent(), t->transform());
  }
  ASSERT_TRUE(list.splinePath);
  EXPECT_EQ(list.splinePath->GetName(), "Truck Path");
  EXPECT_TRUE(list.splinePath->IsValid());
  // The path leaves the bed at the back and ends on the ground further back.
  const Vector3 from = list.splinePath->EvaluatePosition(0.06);
  // The start is taken at 0.06, where riders are put on the path, and 1 is its far end. Back is
  // -z, so z has to fall by more than 2 m between them.
  const Vector3 to = list.splinePath->EvaluatePosition(1);
  EXPECT_LT(from.z, -1.5f);
  EXPECT_LT(to.z, from.z - 2);
  EXPECT_NEAR(to.y, 0, 1e-4);
}

}  // namespace
}  // namespace spawner_rig
