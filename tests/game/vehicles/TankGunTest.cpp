// The player tank's gun: which shell a shot gets, the cool-down gauge and the fire button, the
// aim-view muzzle, the recoil hinge and the tank's freeze around slow-motion shells.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/HingeJoint.h"
#include "game/vehicles/CooldownImage.h"
#include "game/vehicles/TankButtonHandler.h"
#include "game/vehicles/TankGunRig.h"

namespace tank_rig {
namespace {

// The cast to int keeps EXPECT_EQ from comparing a signed literal with an unsigned size.
int Copies(const std::string& name) { return static_cast<int>(Named(name).size()); }

TEST(TankGun, AFarSlowMotionTankWithinTheBudgetGetsTheSlowShellAnyOtherAimANormalOne) {
  struct Case {
    const char* name;
    float distance;  // from the tank camera; 0: nothing in the sights
    int layer;
    bool slowMoo;
    float timer;
    float activated;  // the cap is 4
    bool slow;
  };
  // The first row meets all the conditions, with 4 activated against a cap of 4, so reaching the
  // cap is still allowed and 5 is not. The other rows each break one condition and must fall back
  // to the normal shell.
  const Case cases[] = {
      {"far slow-motion tank", 100, kEnemyTankLayer, true, 0, 4, true},
      {"at 70 or nearer", 70, kEnemyTankLayer, true, 0, 0, false},
      {"not allowed", 100, kEnemyTankLayer, false, 0, 0, false},
      {"not on the enemy-tank layer", 100, kTankPartLayer, true, 0, 0, false},
      {"cooling down", 100, kEnemyTankLayer, true, 0.5f, 0, false},
      {"over the cap", 100, kEnemyTankLayer, true, 0, 5, false},
      {"nothing hit", 0, kEnemyTankLayer, true, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each row, so clones, freezes and a running cool-down from one shot cannot
    // leak into the next.
    Range r;
    r.PlayerTank();
    // Written after PlayerTank, which steps a frame of its own, so the frame that fires is the
    // first to see these values.
    r.bullets->Timer = c.timer;
    r.bullets->HowManySlowMooIsActivated = c.activated;
    r.bullets->HowManySlowMooCanBeActiveInLevel = 4;
    // Distance 0 builds no tank and leaves the pointer null, hence the guard before the enemy's
    // controller is read. A row that expects the slow shell must have a distance above 0.
    GameObject* enemy = c.distance > 0 ? r.EnemyTank(c.distance, c.slowMoo, c.layer) : nullptr;
    // Setting the flag directly goes round the button and the gauge. The gun uses it up in the
    // single frame stepped next and starts the cool-down.
    r.gun->Fire = true;
    r.w.StepFrames(1);

    EXPECT_FALSE(r.gun->Fire);
    EXPECT_TRUE(r.gun->coolingdown);
    EXPECT_EQ(r.gun->SlowMotion, c.slow);
    EXPECT_EQ(Copies("Slow Shell(Clone)"), c.slow ? 1 : 0);
    EXPECT_EQ(Copies("Shell(Clone)"), c.slow ? 0 : 1);
    EXPECT_EQ(Copies("Ground Smoke(Clone)"), 1);
    EXPECT_EQ(r.level->freezes, c.slow ? 1 : 0);
    EXPECT_EQ(r.hull->GetComponent<engine::Rigidbody>()->isKinematic, c.slow) << "the tank freezes for the shell";
    EXPECT_EQ(r.Child("Idle")->activeSelf(), !c.slow);
    // The shot is heard with both shells, even when the freeze has switched the engine sounds off.
    EXPECT_TRUE(Source(r.Child("Shoot"))->isPlaying());
    if (enemy) {
      EXPECT_EQ(enemy->GetComponent<game::EnemyTankController>()->enabled(), !c.slow);
    }
    if (c.slow) {
      // An ASSERT, so that a missing shell ends the test here and at(0) is not reached with an
      // empty list.
      ASSERT_EQ(Named("Slow Shell(Clone)").size(), 1u);
      auto* shell = Named("Slow Shell(Clone)").at(0)->GetComponent<game::TankShellSlowMoo>();
      // The slow shell must carry the transform that the aim ray struck, which is the enemy built
      // for this row.
      EXPECT_EQ(shell->hitTransform.get(), enemy->transform());
      EXPECT_TRUE(r.bullets->TankSlowMooStart);
      EXPECT_FALSE(r.view->enabled());
      EXPECT_FLOAT_EQ(r.view->farClipPlane, 0.2f);
    }
  }
}

// The gauge fills during the cool-down; the button arms a shot only while the gauge is empty,
// and a press made while it shows any fill is lost.
TEST(TankGun, TheFireButtonWorksOnlyWhileTheGaugeIsEmpty) {
  Range r;
  r.PlayerTank();
  auto* gauge = Obj("Gauge Frame").Children({Obj("Gauge").With<engine::Image>().With<game::CooldownImage>(
                                                 [](game::CooldownImage& c) { c.speed = 2; })})
                    .Build()->transform()->GetChild(0)->GetComponent<game::CooldownImage>();
  GameObject* viewObj = r.view->gameObject();
  auto* buttons = Obj("Tank HUD").With<game::TankButtonHandler>([viewObj](game::TankButtonHandler& b) {
                    b.aimButtoninfo.CameraObj = viewObj;
                  }).Build()->GetComponent<game::TankButtonHandler>();
  // The test does not assign cooldownimage itself, so a frame passes before the pointer is
  // followed.
  r.w.StepFrames(1);
  engine::Image& fill = *gauge->cooldownimage;
  fill.SetFillAmount(0);  // the scene's gauge starts empty

  buttons->FireButton();
  EXPECT_TRUE(r.gun->Fire);
  // Two frames leave room for both the shot and the first bit of fill, whichever of the gun and
  // the gauge updates first.
  r.w.StepFrames(2);
  EXPECT_TRUE(r.gun->coolingdown);
  EXPECT_GT(fill.fillAmount(), 0);
  buttons->FireButton();
  EXPECT_FALSE(r.gun->Fire) << "dropped, not queued";

  // At speed 2 this is long enough for the gauge to fill, end the cool-down and empty again, and
  // the next two checks need all of that to have happened.
  r.w.StepSeconds(0.55f);
  EXPECT_FALSE(r.gun->coolingdown) << "a full gauge ends the cool-down";
  EXPECT_EQ(fill.fillAmount(), 0) << "and empties the frame after";
  // Still one: the press made during the cool-down produced no late shot, and the first shell has
  // not reached the end of its 15 s.
  EXPECT_EQ(Copies("Shell(Clone)"), 1);
  buttons->FireButton();
  r.w.StepFrames(1);
  EXPECT_EQ(Copies("Shell(Clone)"), 2);
}

TEST(TankGun, TheLeftControlKeyFiresAndTheAimViewShootsFromTheAimCamera) {
  Range r;
  r.PlayerTank();
  GameObject* aimCamera = Obj("Aim Camera").At({0, 3, -2}).With<engine::Camera>().Build();
  auto* buttons = Obj("Tank HUD").Inactive().With<game::TankButtonHandler>().Build()->GetComponent<game::TankButtonHandler>();
  buttons->aimButtoninfo.CameraObj = aimCamera;
  buttons->gameObject()->SetActive(true);
  r.w.StepFrames(1);

  auto& input = r.w.world().GetSystem<engine::InputSystem>();
  // Held for one frame and then released, so the key accounts for one shot.
  input.SetKey(engine::KeyCode::LeftControl, true);
  r.w.StepFrames(1);
  input.SetKey(engine::KeyCode::LeftControl, false);
  ASSERT_EQ(Copies("Shell(Clone)"), 1);
  GameObject* first = Named("Shell(Clone)").at(0);
  EXPECT_EQ(first->transform()->position(), r.Child("Muzzle")->transform()->position());

  // There is no gauge in this scene to end the cool-down, so the test clears it by hand before the
  // second shot.
  r.gun->coolingdown = false;
  buttons->aimButtoninfo.Aim = true;
  r.gun->Fire = true;
  r.w.StepFrames(1);
  // Both shells have the same name, so they are told apart by place: the muzzle is at (0, 2, 1)
  // and the aim camera at (0, 3, -2).
  int atAim = 0;
  for (GameObject* obj : Named("Shell(Clone)"))
    if (obj->transform()->position() == aimCamera->transform()->position()) ++atAim;
  EXPECT_EQ(atAim, 1);
  r.w.StepSeconds(15.1f);
  EXPECT_EQ(Copies("Shell(Clone)"), 0) << "a shell lives 15 s";
}

TEST(TankGun, TheRecoilHingeComesAndGoesAndTheFreezeStopsTheWholeTank) {
  Range r;
  r.PlayerTank();
  // A standing tank's drive adds the recoil hinge by itself; here the gun's own switches are tried.
  r.hull->GetComponent<game::TankController>()->SetEnabled(false);
  // Clears away a hinge that the drive may have added during PlayerTank's frame. The frame stepped
  // after it is needed because destroyed components go at the end of a frame.
  r.gun->DisableHingeJoint();
  r.w.StepFrames(1);
  GameObject* anchorBody = Obj("Hull Body").With<engine::Rigidbody>().Build();
  r.gun->hingeJointProperties.rigid = anchorBody->GetComponent<engine::Rigidbody>();
  r.gun->hingeJointProperties.Anchor = {0, 0.5f, 0};
  r.gun->hingeJointProperties.Axis = {1, 0, 0};
  r.gun->hingeJointProperties.SpringDamper = 30;
  GameObject* turret = r.Child("Turret");

  r.gun->EnableHingeJoint();
  // The gun is expected to put the hinge on the turret together with a rigidbody, and to keep that
  // body in `rigid`.
  auto* hinge = turret->GetComponent<engine::HingeJoint>();
  ASSERT_NE(hinge, nullptr);
  ASSERT_TRUE(r.gun->rigid);
  EXPECT_EQ(r.gun->rigid.get(), turret->GetComponent<engine::Rigidbody>());
  EXPECT_FLOAT_EQ(r.gun->rigid->maxAngularVelocity, 1.5f);
  EXPECT_EQ(hinge->connectedBody.get(), anchorBody->GetComponent<engine::Rigidbody>());
  EXPECT_EQ(hinge->anchor, (Vector3{0, 0.5f, 0}));
  EXPECT_TRUE(hinge->useSpring);
  EXPECT_FLOAT_EQ(hinge->spring.damper, 30);
  r.gun->DisableHingeJoint();
  r.w.StepFrames(1);
  EXPECT_EQ(turret->GetComponent<engine::HingeJoint>(), nullptr);
  EXPECT_EQ(turret->GetComponent<engine::Rigidbody>(), nullptr);
  // The gun's reference must read as empty once the body is gone, so that nothing goes on using a
  // destroyed component.
  EXPECT_FALSE(r.gun->rigid);

  r.gun->DisableTankForSlowMoo();
  EXPECT_TRUE(r.hull->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_FALSE(r.hull->GetComponent<game::TankController>()->enabled());
  EXPECT_FALSE(r.hull->GetComponent<game::TankTurret>()->enabled());
  for (const char* sound : {"Idle", "Running", "Brakes", "Turret Sound"}) EXPECT_FALSE(r.Child(sound)->activeSelf()) << sound;
  // The shot's own sound object is left on, so a freeze that comes with the shot does not cut it
  // off.
  EXPECT_TRUE(r.Child("Shoot")->activeSelf());
  // This does not bring back an earlier state: the test switched the drive off at its start, and
  // the drive is nevertheless on afterwards.
  r.gun->EnableTankAfterSlowMoo();
  EXPECT_FALSE(r.hull->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_TRUE(r.hull->GetComponent<game::TankController>()->enabled());
  EXPECT_TRUE(r.hull->GetComponent<game::TankTurret>()->enabled());
  for (const char* sound : {"Idle", "Running", "Brakes", "Turret Sound"}) EXPECT_TRUE(r.Child(sound)->activeSelf()) << sound;
}

}  // namespace
}  // namespace tank_rig
