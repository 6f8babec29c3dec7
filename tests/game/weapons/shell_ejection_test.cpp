// Ejected shells: how long they ride on the weapon and what lets them go, the motion they take
// from the player, the one landing click (held back while the HUD is hidden), and their return to
// the pool and off the level dispatcher's list.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/weapons/ShellEjection.h"
#include "tests/game/weapons/effects_rig.h"
#include "tests/game/weapons/pickup_rig.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

// The weapon in the player's hands ejecting shells of the shipped shell prefab from pool entry 1,
// over a floor, with the level dispatcher ticking them and the HUD's canvas group.
struct ShellLevel {
  // Declared first so that the world is constructed before the rig and the pool and destroyed
  // after them; both hold raw pointers into its scene.
  testing_support::TestWorld w;
  testing_rig::EffectsRig r;
  testing_pickups::PickupPool pool;
  CodeOptimizationManager* manager = nullptr;
  engine::CanvasGroup* hud = nullptr;
  GameObject* receiver = nullptr;

  // Order matters here: pool entry 1 is filled in before Init builds the pooled shells from it,
  // and the last frame runs only once the weapon, the pool and the HUD are wired.
  ShellLevel() {
    r = testing_rig::BuildEffectsRig("Kar98");
    pool = testing_pickups::BuildPickupPool(3);
    auto& entry = pool.pool->objRegistry[1];
    entry.blueprint = w.world().LoadPrefab("effects/Shell");
    entry.poolSize = 3;
    entry.ignorePlayerCollision = true;
    pool.pool->Init();
    manager = Obj("Manager").With<CodeOptimizationManager>().Build()->GetComponent<CodeOptimizationManager>();
    GameObject* canvas = r.hud->gameObject();
    hud = canvas->AddComponent<engine::CanvasGroup>();
    r.level->GetComponent<TempGameManager>()->MainCanvas = canvas;
    // The box is 1 m thick and centred at y = -0.5, so its top is at y = 0. The landing test
    // relies on this when it takes y < 0.1 as lying on the floor.
    Obj("Floor").At({0, -0.5f, 0}).With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {40, 1, 40}; }).Build();

    WeaponBehavior& wb = *r.weapon;
    // The receiver sits between the weapon and the eject point because a shell is parented to the
    // eject point's parent, not to the point itself. The tests compare against this object.
    receiver = Obj("Receiver").Build(wb.transform());
    wb.shellEjectPosition = Obj("Eject").At({0.3f, 0, 0.4f}).Build(receiver->transform())->transform();
    wb.spawnShell = true;
    wb.shellRBPoolIndex = 1;
    w.StepFrames(1);
  }

  // Relies on SpawnShell setting weapon->shell before its first wait, since the shell is read with
  // no frame in between. The reference stays usable after the shell's return, because the pool
  // deactivates shells and keeps them.
  ShellEjection& Eject() {
    r.weapon->StartCoroutine("SpawnShell");
    return *r.weapon->shell->GetComponent<ShellEjection>();
  }
  bool Listed(const ShellEjection& s) const {
    for (const auto& e : manager->shellEjectionObjs)
      if (e.get() == &s) return true;
    return false;
  }
  // Looks at the clip each player holds now, skipping players without one. A player adds at most
  // 1, since its clip can match only one of the three names.
  int Clicks() const {
    int n = 0;
    for (int i = 1; i <= 3; ++i)
      for (const engine::AudioSource* p : pool.players)
        n += p->clip && p->clip->GetName() == "shell_land_" + std::to_string(i) ? 1 : 0;
    return n;
  }
};

TEST(ShellEjection, ItRidesOnTheWeaponUntilOneOfItsReleaseRulesHolds) {
  struct Case {
    const char* name;
    std::function<void(ShellLevel&, ShellEjection&)> set;
    // Together with `released` this brackets the moment of release: 0.45 and 0.55 pin it to about
    // half a second without depending on the exact frame.
    float stillOn;   // seconds after the shot when it is still on the weapon; < 0: none
    float released;  // seconds after the shot when it has left
  };
  const std::vector<Case> cases = {
      {"after the armoury's parent time", {}, 0.45f, 0.55f},
      {"sooner in bullet time", [](ShellLevel& l, ShellEjection&) { l.r.player->bulletTimeActive = true; }, 0.15f, 0.25f},
      {"sooner still when aimed in the dead zone", [](ShellLevel&, ShellEjection& s) { s.dzAiming = true; }, 0.05f, 0.15f},
      {"at once while switching weapons", [](ShellLevel& l, ShellEjection&) { l.r.armoury->switching = true; }, -1, 0.03f},
      {"at once while sprinting", [](ShellLevel& l, ShellEjection&) { l.r.walker->sprintActive = true; }, -1, 0.03f},
      {"a sprint being cancelled does not count",
       [](ShellLevel& l, ShellEjection&) {
         l.r.walker->sprintActive = true;
         l.r.walker->cancelSprint = true;
       },
       0.45f, 0.55f},
      {"at once when crawling",
       [](ShellLevel& l, ShellEjection&) {
         l.r.walker->prone = true;
         l.r.walker->moving = true;
       },
       -1, 0.03f},
      {"lying still does not count", [](ShellLevel& l, ShellEjection&) { l.r.walker->prone = true; }, 0.45f, 0.55f},
      {"on a moving platform only the time counts",
       [](ShellLevel& l, ShellEjection&) {
         // Switching alone would free the shell at once, as an earlier case shows; with
         // playerParented also set, the shell must stay on for the full time.
         l.r.walker->playerParented = true;
         l.r.armoury->switching = true;
       },
       0.45f, 0.55f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShellLevel level;
    ShellEjection& shell = level.Eject();
    const float shot = engine::Time::time;
    EXPECT_EQ(shell.transform()->parent(), level.receiver->transform());
    EXPECT_TRUE(shell.parentState);
    // Applied after the shot, so the shell is already parented when the condition begins. The
    // first case has an empty function, and calling that would throw.
    if (c.set) c.set(level, shell);
    if (c.stillOn >= 0) {
      while (engine::Time::time - shot < c.stillOn) level.w.StepFrames(1);
      EXPECT_EQ(shell.transform()->parent(), level.receiver->transform());
    }
    while (engine::Time::time - shot < c.released) level.w.StepFrames(1);
    EXPECT_EQ(shell.transform()->parent(), nullptr);
    EXPECT_FALSE(shell.parentState);
  }
}

TEST(ShellEjection, ALetGoShellTakesOnThePlayersMotionWhereTheRulesSaySo) {
  struct Case {
    const char* name;
    std::function<void(FPSRigidBodyWalker&)> set;
    Vector3 gained;
  };
  const std::vector<Case> cases = {
      {"on a platform: all of it", [](FPSRigidBodyWalker& w) { w.playerParented = true; }, {2, 1, 0}},
      {"walking: the horizontal part",
       [](FPSRigidBodyWalker& w) {
         w.moving = true;
         w.canRun = false;
       },
       {2, 0, 0}},
      {"walking where running is possible: none",
       [](FPSRigidBodyWalker& w) {
         w.moving = true;
         w.canRun = true;
       },
       {0, 0, 0}},
      {"standing: none", [](FPSRigidBodyWalker& w) { w.canRun = false; }, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same shot twice, the player still and moving: the difference is what the shell took.
    Vector3 velocity[2];
    // The index is both the switch for the player's motion and the slot for the result.
    // Subtracting the two runs cancels the ejection force and gravity, which are the same in both.
    for (int moving = 0; moving < 2; ++moving) {
      ShellLevel level;
      auto& body = *level.r.body->GetComponent<engine::Rigidbody>();
      // A kinematic body would not be carried by its velocity, and gravity would change the y part
      // during the wait, so both are off before the speed is set.
      body.isKinematic = false;
      body.useGravity = false;
      level.w.StepFrames(1);
      // The upward 1 is what tells "all of it" from "the horizontal part": the first gains {2, 1,
      // 0}, the second {2, 0, 0}.
      body.velocity = moving ? Vector3{2, 1, 0} : Vector3{0, 0, 0};
      c.set(*level.r.walker);
      ShellEjection& shell = level.Eject();
      const float shot = engine::Time::time;
      while (shell.parentState) level.w.StepFrames(1);
      // Forces given at release show in the velocity only after a physics step, hence the extra
      // frames before it is read.
      level.w.StepFrames(2);
      ASSERT_LT(engine::Time::time - shot, 0.7f);
      velocity[moving] = shell.RigidbodyComponent->velocity;
    }
    const Vector3 gained = velocity[1] - velocity[0];
    EXPECT_NEAR(gained.x, c.gained.x, 0.05f);
    EXPECT_NEAR(gained.y, c.gained.y, 0.05f);
    EXPECT_NEAR(gained.z, c.gained.z, 0.05f);
  }
}

TEST(ShellEjection, ItClicksOnceOnItsFirstLandingWithTheHudShown) {
  ShellLevel level;
  // The test runs for about 5 s (2 + 1.5 + 1.5), so the duration must be well above that or the
  // shell would go back to the pool between drops.
  level.r.weapon->shellDuration = 30;
  level.hud->SetAlpha(0);
  ShellEjection& shell = level.Eject();
  level.w.StepSeconds(2);
  ASSERT_EQ(shell.transform()->parent(), nullptr);
  EXPECT_LT(shell.transform()->position().y, 0.1f) << "it lies on the floor";
  EXPECT_EQ(level.Clicks(), 0) << "silent while the HUD is hidden";
  // A landing with the HUD hidden does not use up the click: the flag stays true, and the next
  // landing can still sound.
  EXPECT_TRUE(shell.soundState);

  // Zeroing the velocity first makes it a plain fall from 1 m, which takes under half a second at
  // normal gravity, so 1.5 s leaves time to land and settle.
  auto dropAgain = [&] {
    shell.RigidbodyComponent->velocity = Vector3{0, 0, 0};
    shell.transform()->SetPosition({1, 1, 1});
    level.w.StepSeconds(1.5f);
  };
  level.hud->SetAlpha(1);
  dropAgain();
  EXPECT_EQ(level.Clicks(), 1) << "the first landing with the HUD back";
  EXPECT_FALSE(shell.soundState);
  dropAgain();
  EXPECT_EQ(level.Clicks(), 1) << "one click a shell";
}

TEST(ShellEjection, ItGoesBackToThePoolAfterItsDurationAndLeavesTheDispatchersList) {
  struct Case {
    int duration;
    float stillOut;  // < 0: gone on the next tick
  };
  // Duration 2 is checked at 1.9 s and again 0.2 s later, on both sides of the limit. Duration 0
  // must end on the first tick.
  for (const Case c : {Case{2, 1.9f}, Case{0, -1}}) {
    SCOPED_TRACE(c.duration);
    ShellLevel level;
    level.r.weapon->shellDuration = c.duration;
    ShellEjection& shell = level.Eject();
    const float shot = engine::Time::time;
    EXPECT_TRUE(level.Listed(shell));
    if (c.stillOut >= 0) {
      while (engine::Time::time - shot < c.stillOut) level.w.StepFrames(1);
      EXPECT_TRUE(shell.gameObject()->activeSelf());
      EXPECT_TRUE(level.Listed(shell));
      level.w.StepSeconds(0.2f);
    } else {
      level.w.StepFrames(1);
    }
    EXPECT_FALSE(shell.gameObject()->activeSelf());
    EXPECT_EQ(shell.transform()->parent(), level.pool.pool->transform());
    EXPECT_FALSE(level.Listed(shell));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(level.w.Errors().empty()) << level.w.Errors().front();
  }
}

}  // namespace
}  // namespace game
