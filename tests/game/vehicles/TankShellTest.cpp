// The player's shells: what a ray, a trigger and a contact hit do to an enemy tank's bar, the
// kill count, the turrets they alert and the objective models they break; and the slow-motion
// shell's launch, flight and call for the hit camera.
#include <gtest/gtest.h>

#include "engine/physics/Collision.h"
#include "engine/scene/Time.h"
#include "game/missions/ModelDestroy.h"
#include "game/vehicles/ShellScript.h"
#include "game/vehicles/TankGunRig.h"

namespace tank_rig {
namespace {

// Fires both kinds of player shell in small built scenes and checks what they leave behind: the
// tank's bar, the kill and tanks-left counts, the shell's collider and sound, and the calls that
// reach the spies. The ordinary shell hits in two ways: its ray runs while frames are stepped, or
// its trigger and contact handlers are called directly, with no real overlap needed. The
// slow-motion shell is started by Launch and then flies as seconds are stepped. The tank count and
// the bullet-time instance are statics, so the rig that uses them sets them before it builds a
// shell.
struct SpyModel : game::ModelDestroy {
  int destroyed = 0;
  void DestroyModel() override { ++destroyed; }
};

// Counts the calls instead of switching a camera, so the slow shell's request can be seen without
// a camera in the scene.
struct SpyBulletTime : game::BulletTimeController {
  int hitCameras = 0;
  void ChangeCamera() override { ++hitCameras; }
};

// Adds a spy counter and a known start of three enemy tanks to the shared range. One kill must
// then leave TankCount at 2 and the spy's shown at 1.
struct ShellRange : Range {
  SpyTankCount* count = nullptr;

  ShellRange() {
    count = Obj("Tanks Left").With<SpyTankCount>().Build()->GetComponent<SpyTankCount>();
    // Being static, the count outlives the world. Without this line a kill in one table row would
    // leave 2 as the start of the next.
    game::EnemyTankCount1::TankCount = 3;
  }

  // A shell at `at`, facing +z, its ray on the tank and model layers.
  game::ShellScript* Shell(Vector3 at) {
    // Kinematic and weightless, the shell is not moved by gravity or impacts, and its trigger box
    // pushes nothing. The audio source is there because the tests read whether it is playing.
    GameObject* obj = Obj("Shell").At(at).With<engine::AudioSource>()
                          .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.isTrigger = true; b.size = {0.2f, 0.2f, 0.2f}; })
                          .With<engine::Rigidbody>([](engine::Rigidbody& b) { b.useGravity = false; b.isKinematic = true; })
                          .Build();
    // The script goes on after the audio source, collider and body, so they are already on the
    // object when it is attached. Its fields are filled before another frame is stepped.
    auto* shell = obj->AddComponent<game::ShellScript>();
    shell->ExplosionParticle = explosion;
    shell->ShellExplosion = shellBoom.get();
    shell->TankExplosion = tankBoom.get();
    // Shifts bind tighter than the bitwise or, so this joins three single-layer bits. An object on
    // another layer, such as the wall or the layer 20 box further down, cannot stop the ray.
    shell->layerMask = 1 << kEnemyTankLayer | 1 << kTankPartLayer | 1 << kModelLayer;
    // Hands the positions set so far to the physics side, so a ray cast in the next step sees
    // them. Build the targets before calling Shell, or they miss this sync.
    engine::Physics::SyncTransforms();
    return shell;
  }

  // Stands in for an overlap. The struck object must carry a collider itself, since that collider
  // is all the handler is given.
  static void Trigger(game::ShellScript* shell, GameObject* struck) {
    shell->OnTriggerEnter(struck->GetComponent<engine::Collider>());
  }
  // The collision carries the struck object and its transform and no contact points, so the
  // handler has to manage with those two.
  static void Contact(game::ShellScript* shell, GameObject* struck) {
    engine::Collision c;
    c.gameObject = struck;
    c.transform = struck->transform();
    shell->OnCollisionEnter(c);
  }
};

enum class Path { Ray, Trigger, Contact };

// A full bar takes two ray or trigger hits; a one-shot tank dies on the first ray only; a contact
// halves the bar and only finishes a bar already empty, without a wreck.
TEST(TankShell, EachHitPathLowersTheBarItsOwnWayAndCountsAKillOnce) {
  // A row is one hit on a fresh range. barAfter is compared just for tanks that survive, so in the
  // killed rows it has no effect.
  struct Case {
    const char* name;
    Path path;
    bool oneShot;
    float bar;
    float barAfter;
    bool killed;
  };
  // A ray or trigger takes 0.6 off the bar: 1 goes to 0.4, and a second hit would reach -0.2, so
  // the tank dies. A contact halves it, 0.4 to 0.2, and since halving never reaches 0, the contact
  // kill row has to start from an empty bar.
  const Case cases[] = {
      {"ray on a full bar", Path::Ray, false, 1, 0.4f, false},
      {"second ray", Path::Ray, false, 0.4f, 0, true},
      {"ray on a one-shot tank", Path::Ray, true, 1, 1, true},
      {"trigger on a full bar", Path::Trigger, false, 1, 0.4f, false},
      {"second trigger", Path::Trigger, false, 0.4f, 0, true},
      {"trigger on a one-shot tank", Path::Trigger, true, 1, 0.4f, false},
      {"contact halves", Path::Contact, false, 0.4f, 0.2f, false},
      {"contact on an empty bar", Path::Contact, false, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShellRange r;
    GameObject* group = Obj("Tank Group").Build();
    GameObject* tank = r.EnemyTank(10);
    // The tank gets a parent so that the checks can tell removing the tank from removing what it
    // hangs under. Its world position is kept, so the shell's distance below still holds.
    tank->transform()->SetParent(group->transform(), true);
    tank->GetComponent<game::EnemyHealth>()->One_Shoot_Kill = c.oneShot;
    Range::Bar(tank).SetFillAmount(c.bar);
    // The ray finds the tank itself; triggers and contacts strike one of its parts.
    GameObject* part = Obj("Hull Part").Layer(kTankPartLayer).With<engine::BoxCollider>().Build(tank->transform());
    GameObject* struck = c.path == Path::Trigger ? part : tank;
    if (c.path == Path::Contact) {
      // A contact reads the bar on the part struck and takes away the part's parent.
      part->AddComponent<game::EnemyHealth>()->HealthBar = &Range::Bar(tank);
      part->GetComponent<game::EnemyHealth>()->One_Shoot_Kill = c.oneShot;
      struck = part;
    }
    // The tank's front face is 1.5 ahead of its centre, at z 8.5, so the shell starts at 5.5 with
    // 3 units to go.
    game::ShellScript* shell = r.Shell({0, 2, 10 - 1.5f - 3});
    // Tests as null once the tank is destroyed, where the raw pointer would dangle. The bar is
    // therefore read through the raw pointer for survivors only.
    engine::Ref<GameObject> alive = tank;
    if (c.path == Path::Ray) r.w.StepFrames(2);
    if (c.path == Path::Trigger) ShellRange::Trigger(shell, struck);
    if (c.path == Path::Contact) ShellRange::Contact(shell, struck);
    // The result is read after a further frame, so a tank whose removal waits for the frame's end
    // is gone by then. In the ray rows it also shows that a spent shell does not strike again: 1
    // must still end at 0.4.
    r.w.StepFrames(1);

    EXPECT_EQ(!alive, c.killed);
    EXPECT_EQ(game::TankController::TankKillsCounter, c.killed ? 1 : 0);
    EXPECT_EQ(game::EnemyTankCount1::TankCount, c.killed ? 2 : 3);
    EXPECT_EQ(r.count->shown, c.killed ? 1 : 0);
    if (!c.killed) {
      EXPECT_NEAR(Range::Bar(tank).fillAmount(), c.barAfter, 1e-5f);
    }
    // A ray or trigger kill leaves the wreck (the handler ran); a contact kill none.
    EXPECT_TRUE(group) << "only the tank goes";
    // A disabled collider marks a spent shell. It is expected on all three paths, whether or not
    // the tank died.
    EXPECT_FALSE(shell->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(Source(shell->gameObject())->isPlaying(), c.killed || c.path == Path::Trigger)
        << "a hit that neither kills nor only grazes a part stays quiet";
  }
}

// Two shells that reach the same tank in one physics step both find it alive; it is wrecked
// and counted once.
TEST(TankShell, TwoShellsFinishingOneTankInTheSameStepCountItOnce) {
  ShellRange r;
  GameObject* tank = r.EnemyTank(10);
  // Low enough that either shell alone would finish the tank, so a missing guard would show as two
  // kills and a TankCount of 1.
  Range::Bar(tank).SetFillAmount(0.4f);
  // Both shells start 3 units short of the tank's face, half a unit to either side of its middle,
  // so neither is in the other's way and both rays reach the tank.
  r.Shell({-0.5f, 2, 5.5f});
  r.Shell({0.5f, 2, 5.5f});
  r.w.StepFrames(2);
  EXPECT_EQ(game::TankController::TankKillsCounter, 1);
  EXPECT_EQ(game::EnemyTankCount1::TankCount, 2);
  EXPECT_EQ(r.count->shown, 1);
}

TEST(TankShell, ARayHitAlertsEveryTurretNearItATriggerOnlyTheTankStruck) {
  ShellRange r;
  auto turretUnder = [&](Vector3 at) {
    GameObject* tank = Obj("Other Tank").At(at).With<game::EnemyTankTurret>().Children({Obj("Body").With<engine::BoxCollider>()}).Build();
    return tank->GetComponent<game::EnemyTankTurret>();
  };
  // The shell strikes near (0, 2, 8.5), about 37 units from this turret and about 200 from the far
  // one, so the alert's reach has to lie between the two.
  game::EnemyTankTurret* near = turretUnder({30, 0, 30});
  game::EnemyTankTurret* far = turretUnder({200, 0, 0});
  // The far turret is compared with its own starting range, so the check holds whatever the
  // default is.
  const float farRange = far->AttackDistance;
  GameObject* tank = r.EnemyTank(10);
  engine::Physics::SyncTransforms();
  r.Shell({0, 2, 5.5f});
  r.w.StepFrames(2);
  EXPECT_FLOAT_EQ(near->AttackDistance, 500);
  EXPECT_FLOAT_EQ(far->AttackDistance, farRange) << "out of the alert's reach";
  EXPECT_FLOAT_EQ(tank->GetComponent<game::EnemyTankTurret>()->AttackDistance, 500);

  // The trigger half uses a second tank, because the first one's turret has already been raised to
  // 500 by the ray.
  GameObject* second = r.EnemyTank(40);
  GameObject* part = Obj("Part").Layer(kTankPartLayer).With<engine::BoxCollider>().Build(second->transform());
  // Set to 0 so that an alert of either strength, 500 or 1000, would show.
  near->AttackDistance = 0;
  // At z 60 and facing +z, the shell has both tanks behind it, and no frame is stepped afterwards.
  // What changes can only come from the trigger call.
  ShellRange::Trigger(r.Shell({0, 2, 60}), part);
  EXPECT_FLOAT_EQ(second->GetComponent<game::EnemyTankTurret>()->AttackDistance, 1000);
  EXPECT_FLOAT_EQ(near->AttackDistance, 0);
}

TEST(TankShell, AModelHitBreaksTheModelAndOtherHitsOnlyExplode) {
  ShellRange r;
  GameObject* model = Obj("Depot").Layer(kModelLayer).With<engine::BoxCollider>().With<SpyModel>().Build();
  GameObject* bare = Obj("Bare Model").Layer(kModelLayer).With<engine::BoxCollider>().Build();
  GameObject* wall = Obj("Wall").With<engine::BoxCollider>().Build();
  GameObject* ignored = Obj("Ignored").Layer(20).With<engine::BoxCollider>().Build();

  // The shells sit high above the colliders at the origin and no frame is stepped, so each reacts
  // to nothing but the handler calls made here.
  game::ShellScript* a = r.Shell({0, 50, 0});
  ShellRange::Trigger(a, model);
  EXPECT_EQ(model->GetComponent<SpyModel>()->destroyed, 1);
  game::ShellScript* b = r.Shell({0, 60, 0});
  ShellRange::Trigger(b, bare);  // a model without its handler only explodes
  game::ShellScript* c = r.Shell({0, 70, 0});
  ShellRange::Contact(c, wall);
  game::ShellScript* d = r.Shell({0, 80, 0});
  // The same shell gets both calls. Its collider must still be enabled afterwards, so neither
  // handler may have spent it.
  ShellRange::Trigger(d, ignored);
  ShellRange::Contact(d, ignored);
  for (auto* shell : {a, b, c}) EXPECT_FALSE(shell->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_TRUE(d->GetComponent<engine::BoxCollider>()->enabled()) << "layers 2 and 20 are passed through";
  EXPECT_FALSE(Source(d->gameObject())->isPlaying());
  EXPECT_EQ(game::TankController::TankKillsCounter, 0);
}

// ---------------------------------------------------------------- the slow-motion shell

struct SlowShellRange {
  testing_support::TestWorld w;
  SpyBulletTime* bullets = Obj("Bullet Time").With<SpyBulletTime>().Build()->GetComponent<SpyBulletTime>();
  GameObject* target = nullptr;
  game::TankShellSlowMoo* shell = nullptr;

  explicit SlowShellRange(bool wreckHandler) {
    // The shell reaches the hit camera through this static, so it has to point at this rig's spy
    // before the launch.
    game::BulletTimeController::Instance = bullets;
    Obj t = Obj("Enemy Tank").At({0, 0, 20}).With<engine::Rigidbody>();
    // With changes the builder in place, so the handler can be left out without a second way of
    // building the target.
    if (wreckHandler) t.With<game::DestroyTank1>();
    target = t.Build();
    // Starts hidden, so the launch test can see it being switched on.
    GameObject* muzzle = Obj("Muzzle Flash").Inactive().Build();
    shell = Obj("Slow Shell").With<game::TankShellSlowMoo>([&](game::TankShellSlowMoo& s) {
              s.FireMuzzleEffect = muzzle;
              s.rotationSpeed = {0, 0, 360};
            }).Children({Obj("Model")}).Build()->GetComponent<game::TankShellSlowMoo>();
  }
};

TEST(TankShellSlowMoo, TheLaunchAimsAtTheHitPointAndStopsTheTarget) {
  SlowShellRange r(true);
  // From the origin to (0, 0, 20) is 20 units along z, which gives the unit direction (0, 0, 1).
  r.shell->Launch(10, r.target->transform(), {0, 0, 20});
  EXPECT_TRUE(r.shell->FireMuzzleEffect->activeSelf());
  EXPECT_EQ(r.shell->direction, (Vector3{0, 0, 1}));
  EXPECT_TRUE(r.target->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_FALSE(r.shell->isEnemyShot);

  r.w.SetTimeScale(0.5f);
  // One second at half scale is 0.5 s of flight: 10 x 0.5 = 5 units, and 360 x 0.5 = 180 degrees
  // of spin. The tolerances allow about 0.02 s either way.
  r.w.StepSeconds(1);
  EXPECT_NEAR(r.shell->transform()->position().z, 5, 0.2f) << "scaled time";
  EXPECT_NEAR(engine::EulerAngles(r.shell->transform()->GetChild(0)->localRotation()).z, 180, 8) << "the model spins";

  // Shell and hit point coincide, so there is no direction to normalise. It must come out as zero,
  // not as NaN, and a launch without a target or a muzzle effect must be accepted.
  game::TankShellSlowMoo* still = Obj("Point Blank").With<game::TankShellSlowMoo>().Build()->GetComponent<game::TankShellSlowMoo>();
  still->Launch(10, nullptr, {0, 0, 0});
  EXPECT_EQ(still->direction, (Vector3{0, 0, 0}));
}

TEST(TankShellSlowMoo, PassingTheHitPointCallsTheHitCameraOnlyWithAPlayerTankAndAWreckHandler) {
  struct Case {
    bool playerTank;
    bool wreckHandler;
  };
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(::testing::Message() << "player tank " << c.playerTank << ", wreck handler " << c.wreckHandler);
    SlowShellRange r(c.wreckHandler);
    if (c.playerTank) testing_support::AddPlayerTank(Obj("Player Tank").Build());
    // At 60 units a second the point 20 ahead is reached after a third of a second. The first
    // check falls at 12 units and the second at 30. This needs a time scale of 1: at the 0.5 of
    // the test above the shell would still be short, at 15.
    r.shell->Launch(60, r.target->transform(), {0, 0, 20});
    r.w.StepSeconds(0.2f);
    EXPECT_EQ(r.bullets->hitCameras, 0) << "short of the point";
    r.w.StepSeconds(0.3f);
    // Asks whether the camera was called at all, not how often. With either condition missing it
    // must stay at zero.
    EXPECT_EQ(r.bullets->hitCameras > 0, c.playerTank && c.wreckHandler);
  }
}

}  // namespace
}  // namespace tank_rig
