// The parts a weapon shows and throws out around reloading and firing: cartridges loaded one by one,
// the rifle's ejected clip, the shotgun shell, and ejected shells from the pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/core/OrnObjectPool.h"
#include "game/weapons/ShellEjection.h"
#include "game/weapons/effects_rig.h"

namespace game {
namespace {

using engine::GameObject;
using testing_support::Obj;

// Counts how many cartridges are active without saying which, so the test also checks each one by
// index.
int Shown(const WeaponBehavior& w) {
  int n = 0;
  for (const auto& c : w.RevolverBullet) n += c->activeSelf() ? 1 : 0;
  return n;
}

TEST(WeaponShellsCartridgesTest, CartridgesAppearOneByOneAtTheirWeaponsPace) {
  struct Case {
    const char* sequence;
    float step;
  };
  // Each sequence has its own pace in seconds per cartridge, and every time checked below is
  // derived from it.
  for (const Case c : {Case{"RevolverBulletActive", 1.0f}, Case{"GrenadeLauncherBulletActive", 0.9f},
                       Case{"Revolver2BulletActive", 0.65f}}) {
    SCOPED_TRACE(c.sequence);
    testing_support::TestWorld w(0.05f);
    auto r = testing_rig::BuildEffectsRig("Revolver");
    WeaponBehavior& wb = *r.weapon;
    // The cartridges are built active, so the count of 0 further down shows that they were hidden,
    // not that they started hidden.
    for (int i = 0; i < 3; ++i) wb.RevolverBullet.emplace_back(Obj("Cartridge " + std::to_string(i)).Build(wb.transform()));
    w.StepFrames(1);
    engine::CoroutineHandle run = wb.StartCoroutine(c.sequence);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(Shown(wb), 0);
    float elapsed = 0;
    // Takes a time counted from the start of the sequence and steps only the difference, so the
    // calls must come in rising order.
    auto stepTo = [&](float t) {
      w.StepSeconds(t - elapsed);
      elapsed = t;
    };
    // Just short of the first step, for example 0.9 s at a pace of 1 s, nothing may show yet.
    stepTo(c.step * 0.9f);
    EXPECT_EQ(Shown(wb), 0);
    for (int k = 1; k <= 3; ++k) {
      // The extra 0.02 s puts the check just past the moment of change: at a pace of 0.65 s the
      // second cartridge is looked for at 1.32 s.
      stepTo(c.step * static_cast<float>(k) + 0.02f);
      EXPECT_EQ(Shown(wb), k);
      EXPECT_TRUE(wb.RevolverBullet.at(static_cast<size_t>(k - 1))->activeSelf());
    }
    EXPECT_FALSE(run->done());
    stepTo(c.step * 4 + 0.02f);
    EXPECT_TRUE(run->done());  // one step after the last cartridge
  }
}

TEST(WeaponShellsCartridgesTest, TheEjectedClipIsACopyPushedOutOnTheNextFrame) {
  testing_support::TestWorld w;
  auto r = testing_rig::BuildEffectsRig("M1Grand");
  WeaponBehavior& wb = *r.weapon;
  // Without gravity the copy gains no speed by falling, so any vertical speed measured later comes
  // from the push.
  wb.clip = Obj("Clip").At({5, 0, 5}).With<engine::Rigidbody>([](engine::Rigidbody& b) { b.useGravity = false; })
                .With<engine::BoxCollider>().Build();
  wb.shellPos = Obj("Clip Exit").At({3, 1.7f, 3}).Build();  // clear of the player's body
  w.StepFrames(1);
  wb.StartCoroutine("ejectclip", engine::Value(0.5f));
  const float asked = engine::Time::time;
  GameObject* copy = nullptr;
  // Stops on the first frame that has the copy, so the clock read afterwards is the time it
  // appeared. The limit of 60 frames keeps a missing copy from looping forever.
  for (int i = 0; i < 60 && !copy; ++i) {
    w.StepFrames(1);
    copy = GameObject::Find("Clip(Clone)");
  }
  ASSERT_NE(copy, nullptr);
  EXPECT_GE(engine::Time::time - asked, 0.5f - 1e-4f);
  // The wait can end only on a frame, so the copy may come up to one frame after the 0.5 s asked
  // for.
  EXPECT_LE(engine::Time::time - asked, 0.5f + w.dt());
  EXPECT_NEAR(glm::distance(copy->transform()->position(), engine::Vector3{3, 1.7f, 3}), 0, 1e-4f);
  // On the frame it appears the copy is still at rest, because the push follows later.
  EXPECT_EQ(copy->GetComponent<engine::Rigidbody>()->velocity, (engine::Vector3{0, 0, 0}));
  w.StepSeconds(0.1f);
  EXPECT_GT(copy->GetComponent<engine::Rigidbody>()->velocity.y, 1.0f);  // the push of 160 N up
  const engine::Vector3 turn = engine::EulerAngles(copy->transform()->localRotation());
  // Maps an angle from 0..360 to -180..180, so 300 becomes -60 and a turn to either side passes
  // the same limit of 90.
  const float yaw = turn.y > 180 ? turn.y - 360 : turn.y;
  EXPECT_LE(std::abs(yaw), 90.0f + 1e-3f);
}

TEST(WeaponShellsCartridgesTest, TheShotgunShellShowsOnlyWhenTheWeaponHasOne) {
  testing_support::TestWorld w;
  auto r = testing_rig::BuildEffectsRig("TenchShootGun");
  WeaponBehavior& wb = *r.weapon;
  wb.ActiveBulletShell();  // none set: nothing to show
  // Starts inactive, so being active afterwards can only come from the call.
  wb.ShootgunBullet = Obj("Shell").Inactive().Build(wb.transform());
  wb.ActiveBulletShell();
  EXPECT_TRUE(wb.ShootgunBullet->activeSelf());
  wb.DeactiveBulletShell();
  EXPECT_FALSE(wb.ShootgunBullet->activeSelf());
}

TEST(WeaponShellsCartridgesTest, ShellsComeFromThePoolAndAreHandedToTheManagerOnce) {
  testing_support::TestWorld w;
  auto r = testing_rig::BuildEffectsRig("Kar98");
  WeaponBehavior& wb = *r.weapon;
  GameObject* blueprint =
      Obj("Shell").Inactive().With<ShellEjection>().With<engine::Rigidbody>().With<engine::BoxCollider>().Build();
  auto* pool = Obj("Pool").With<OrnObjectPool>().Build()->GetComponent<OrnObjectPool>();
  // Entry 0 stays empty and the shells use entry 1, so a pool index left at 0 would not pass.
  pool->objRegistry.resize(2);
  pool->objRegistry[1].blueprint = blueprint;
  pool->objRegistry[1].poolSize = 2;
  pool->Init();
  OrnObjectPool::instance = pool;
  // The manager is disabled so that it does no work of its own on the list that the test counts.
  auto* manager = Obj("Manager").With<CodeOptimizationManager>([](CodeOptimizationManager& m) { m.SetEnabled(false); })
                      .Build()->GetComponent<CodeOptimizationManager>();
  CodeOptimizationManager::Instance = manager;
  GameObject* ejectParent = Obj("Receiver").Build(wb.transform());
  // The eject point sits under the receiver, and the shell is expected under that same parent, not
  // under the eject point itself.
  wb.shellEjectPosition = Obj("Eject").At({0.05f, 0, 0.1f}).Build(ejectParent->transform())->transform();
  wb.spawnShell = true;
  wb.shellRBPoolIndex = 1;
  w.StepFrames(1);

  // With a pool of 2 the shots take copies 0, 1 and 0 again, so the last shell is copy 0 and the
  // manager's list stays at 2.
  for (int shot = 0; shot < 3; ++shot) wb.StartCoroutine("SpawnShell");  // the third reuses the first copy
  ASSERT_EQ(manager->shellEjectionObjs.size(), 2u);
  GameObject* shell = wb.shell.get();
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell, pool->objRegistry[1].pooledObjs[0].get());
  EXPECT_TRUE(shell->activeSelf());
  EXPECT_EQ(shell->transform()->parent(), ejectParent->transform());
  // No frame has run since the shots, so physics has not yet moved the shell from the eject point.
  EXPECT_NEAR(glm::distance(shell->transform()->position(), wb.shellEjectPosition->position()), 0, 1e-4f);
  auto* ejection = shell->GetComponent<ShellEjection>();
  EXPECT_EQ(ejection->WeaponBehaviorComponent.get(), &wb);
  EXPECT_EQ(ejection->gunObj.get(), wb.gameObject());
  EXPECT_EQ(ejection->playerObj.get(), r.body);
  EXPECT_EQ(ejection->RBPoolIndex, 1);
  EXPECT_EQ(ejection->RigidbodyComponent.get(), shell->GetComponent<engine::Rigidbody>());
  // Each factor of the ejection direction lies in its range.
  const engine::Vector3 d = wb.shellEjectDirection;
  // These bounds assume that shellSide, shellUp and shellForward are not negative; a negative one
  // would swap its lower and upper limit.
  EXPECT_GE(d.x, wb.shellSide * 0.7f - 1e-6f);
  EXPECT_LE(d.x, wb.shellSide * 1.1f + 1e-6f);
  EXPECT_GE(d.y, wb.shellUp * 0.6f - 1e-6f);
  EXPECT_LE(d.y, wb.shellUp * 1.1f + 1e-6f);
  EXPECT_GE(d.z, wb.shellForward * 0.4f - 1e-6f);
  EXPECT_LE(d.z, wb.shellForward * 0.6f + 1e-6f);
}

}  // namespace
}  // namespace game
