// The choice between a normal shot and a slow-motion bullet, on real physics: a soldier (or an
// oil drum) in front of the camera, the armoury's bullet template and the bullet-time controller.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/sniper/BulletTimeController.h"
#include "game/weapons/OilDrum.h"
#include "game/weapons/weapon_rig.h"

namespace game {
namespace {

using weapon_rig::BuildRig;
using weapon_rig::Rig;
using testing_support::Obj;

// Targets must carry this layer, or sit on a child that does, because the armoury's ray mask holds
// this layer alone.
constexpr int kSoldierLayer = 15;

// What a test needs after the set-up. The pointers own nothing: the objects live in the test's
// world, so a Range must not outlast it.
struct Range {
  Rig rig;
  engine::GameObject* target = nullptr;
  BulletTimeController* bulletTime = nullptr;
};

// A soldier `distance` ahead of the camera, marked for slow motion with 100 health.
engine::GameObject* Soldier(float distance) {
  // The box reaches half a unit towards the camera, so a soldier at 20 is hit at 19.5.
  return Obj("Soldier").Layer(kSoldierLayer).At({0, 1.9f, distance})
      .With<engine::BoxCollider>()
      .With<EnemyAI>([](EnemyAI& e) { e.SlowMoo = true; })
      .With<CharacterStats>()
      .Build();
}

// Builds the weapon, target, bullet-time controller and armoury settings in the current world,
// then lets time pass so the weapon is ready. The target comes as a function because its objects
// can be made only once the world and rig exist.
Range BuildRange(testing_support::TestWorld& w, const std::function<engine::GameObject*()>& target,
                 const std::function<void(WeaponBehavior&)>& setup = {}) {
  Range g{BuildRig("Kar98", [&](WeaponBehavior& wb) {
    wb.Rifle = true;
    // Runs after Rifle is set, so a test can clear that flag or choose another class.
    if (setup) setup(wb);
  })};
  g.target = target();
  engine::GameObject* controller = Obj("Bullet Time").With<BulletTimeController>([](BulletTimeController& b) {
    b.HowManySlowMooCanBeActiveInLevel = 2;
    b.TimeToEnableNextSlowMoo = 5;
  }).Build();
  g.bulletTime = controller->GetComponent<BulletTimeController>();
  // The test never assigns Instance; the controller must have registered itself while being built.
  EXPECT_EQ(BulletTimeController::Instance.get(), g.bulletTime);
  // The template stays inactive, so it does not act as a bullet in flight itself.
  engine::GameObject* blueprint = Obj("Slow Bullet").With<BulletSlowMoo>().Inactive().Build();
  PlayerWeapons& armoury = *g.rig.armoury;
  armoury.bulletBlueprint = blueprint->GetComponent<BulletSlowMoo>();
  armoury.bulletSpawnTransform = g.rig.camera->transform();
  // A mask with one bit set, 1 << 15.
  armoury.ForActionCamCheckingRaycast = 1 << kSoldierLayer;
  armoury.shootingForce = 40;
  armoury.bulletTimeController = g.bulletTime;
  w.StepSeconds(0.8f);
  return g;
}

// The search includes inactive objects and so can find the template too. Only a launched bullet
// has been given the armoury's force of 40, so the force tells them apart.
std::vector<BulletSlowMoo*> Bullets() {
  std::vector<BulletSlowMoo*> out;
  for (BulletSlowMoo* b : engine::FindObjectsOfType<BulletSlowMoo>(true)) {
    if (b->shootingForce > 0) out.push_back(b);
  }
  return out;
}

// The flag and the slow motion are expected separately because the flag can be up while the shot
// stays normal, as with a soldier at 8.
struct Case {
  const char* label;
  std::function<engine::GameObject*()> target;
  std::function<void(Range&)> prepare;
  bool wantFlag;
  bool wantSlowMotion;
};

TEST(WeaponSlowMotionTest, TheShotBecomesASlowMotionBulletOnlyWhenEveryConditionHolds) {
  auto soldierAt20 = [] { return Soldier(20); };
  auto none = [](Range&) {};
  // The allowance is 2 and the limit is inclusive: a count of 2 still gives slow motion, 3 does
  // not.
  const Case cases[] = {
      {"a marked soldier far enough", soldierAt20, none, true, true},
      {"a marked soldier within 10", [] { return Soldier(8); }, none, true, false},
      {"an unmarked soldier", soldierAt20, [](Range& g) { g.target->GetComponent<EnemyAI>()->SlowMoo = false; }, false,
       false},
      {"a dead soldier", soldierAt20, [](Range& g) { g.target->GetComponent<CharacterStats>()->health = 0; }, true,
       false},
      {"during the cool-down", soldierAt20, [](Range& g) { g.bulletTime->Timer = 1; }, false, false},
      {"at the level's allowance", soldierAt20, [](Range& g) { g.bulletTime->HowManySlowMooIsActivated = 2; }, true,
       true},
      {"past the level's allowance", soldierAt20, [](Range& g) { g.bulletTime->HowManySlowMooIsActivated = 3; },
       false, false},
      {"a weapon without slow motion", soldierAt20, [](Range& g) { g.rig.weapon->NoSlowMoForThisWeapon = true; },
       false, false},
      {"behind a layer-24 screen", soldierAt20, [](Range&) {
         // Layer 24 is not in the armoury's mask, yet a screen at 5 in front of the soldier at 20
         // must still hold the slow motion back.
         Obj("Screen").Layer(24).At({0, 1.9f, 5}).With<engine::BoxCollider>().Build();
       }, false, false},
      {"an oil drum", [] {
         return Obj("Drum").Layer(kSoldierLayer).At({0, 1.9f, 20}).With<engine::BoxCollider>().With<OilDrum>().Build();
       }, none, true, false},
      {"the body part of a marked soldier", [] {
         // The root has no collider, so the ray can hit only the chest. The mark and the health
         // sit on the root, which is reached through the chest's ParentObj.
         engine::GameObject* root = Obj("Soldier").At({0, 0, 20})
             .With<EnemyAI>([](EnemyAI& e) { e.SlowMoo = true; })
             .With<CharacterStats>()
             .Children({Obj("Chest").Layer(kSoldierLayer).At({0, 1.9f, 0}).With<engine::BoxCollider>()
                            .With<HitAtBodyPart>()})
             .Build();
         root->transform()->Find("Chest")->gameObject()->GetComponent<HitAtBodyPart>()->ParentObj = root;
         return root;
       }, none, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::TestWorld w;
    Range g = BuildRange(w, c.target);
    // Changes the finished range right before the shot, with no frame in between, so a Timer of 1
    // cannot run down first.
    c.prepare(g);
    const int clip = g.rig.weapon->bulletsLeft;
    g.rig.weapon->Fire();
    EXPECT_EQ(g.rig.armoury->FireProjectile, c.wantFlag);
    EXPECT_EQ(Bullets().size(), c.wantSlowMotion ? 1u : 0u);
    // The player's camera is switched off exactly when slow motion takes over.
    EXPECT_EQ(g.rig.camera->GetComponent<engine::Camera>()->enabled(), !c.wantSlowMotion);
    // A slow-motion shot spends nothing; a normal one a cartridge.
    EXPECT_EQ(g.rig.weapon->bulletsLeft, c.wantSlowMotion ? clip : clip - 1);
    // The rest of the shot runs either way.
    EXPECT_GT(g.rig.weapon->shootStartTime, 0);
  }
}

TEST(WeaponSlowMotionTest, TheSlowMotionStartFreezesThePlayerAndLaunchesTheBulletAtTheTarget) {
  testing_support::TestWorld w;
  Range g = BuildRange(w, [] { return Soldier(20); });
  // Made non-kinematic first, so that finding it kinematic after the shot proves the freeze.
  g.rig.body->GetComponent<engine::Rigidbody>()->isKinematic = false;
  g.rig.weapon->Fire();
  ASSERT_EQ(Bullets().size(), 1u);
  const BulletSlowMoo& bullet = *Bullets()[0];
  EXPECT_EQ(bullet.BulletNum, 3);  // a rifle's bullet
  EXPECT_EQ(BulletSlowMoo::Instance.get(), &bullet);
  EXPECT_FLOAT_EQ(bullet.shootingForce, 40);
  EXPECT_EQ(bullet.hitTransform.get(), g.target->transform());
  EXPECT_NEAR(bullet.hitPoint.z, 19.5f, 1e-3f);
  EXPECT_NEAR(bullet.direction.z, 1, 1e-4f);
  // The count goes from 0 to 1, and Timer takes the controller's TimeToEnableNextSlowMoo of 5,
  // which starts the cool-down.
  EXPECT_FLOAT_EQ(g.bulletTime->HowManySlowMooIsActivated, 1);
  EXPECT_FLOAT_EQ(g.bulletTime->Timer, 5);
  EXPECT_TRUE(g.rig.body->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_FLOAT_EQ(g.rig.camera->GetComponent<engine::Camera>()->farClipPlane, 0.2f);
}

TEST(WeaponSlowMotionTest, TheBulletModelFollowsTheFirstClassFlag) {
  struct Flags {
    bool pistol, dual, rifle, smg, mg;
    int want;
  };
  // Rows with two flags set fix the order of choice: pistol with rifle gives 1, dual pistol with
  // machine gun gives 2, sub-machine gun with machine gun gives 4. With no flag the number is 0.
  for (const Flags f : {Flags{false, false, false, false, false, 0}, Flags{true, false, true, false, false, 1},
                        Flags{false, true, false, false, true, 2}, Flags{false, false, false, true, true, 4},
                        Flags{false, false, false, false, true, 5}}) {
    SCOPED_TRACE(f.want);
    testing_support::TestWorld w;
    Range g = BuildRange(w, [] { return Soldier(20); }, [&](WeaponBehavior& wb) {
      // All five flags are written, which also clears the Rifle flag that BuildRange sets by
      // default.
      wb.Pistol = f.pistol;
      wb.DualPistol = f.dual;
      wb.Rifle = f.rifle;
      wb.SubMachineGun = f.smg;
      wb.MachineGun = f.mg;
    });
    g.rig.weapon->Fire();
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_EQ(Bullets()[0]->BulletNum, f.want);
  }
}

TEST(WeaponSlowMotionTest, AFlagLeftByAnEarlierShotDoesNotSendABulletIntoTheSky) {
  testing_support::TestWorld w;
  Range g = BuildRange(w, [] { return Soldier(8); });
  g.rig.weapon->Fire();  // too close: an ordinary shot, the flag stays up
  ASSERT_TRUE(g.rig.armoury->FireProjectile);
  // At 30 the old target would pass the distance check that it failed at 8, so only a flag worked
  // out afresh can stop the bullet.
  g.target->transform()->SetPosition({0, 1.9f, 30});  // the remembered soldier is now far enough
  g.rig.camera->transform()->SetLocalEulerAngles({-80, 0, 0});  // and the player aims at the sky
  w.StepSeconds(0.5f);
  g.rig.weapon->Fire();
  // A shot that hits nothing must lower the flag, not leave the earlier value standing.
  EXPECT_FALSE(g.rig.armoury->FireProjectile);
  EXPECT_TRUE(Bullets().empty());
}

}  // namespace
}  // namespace game
