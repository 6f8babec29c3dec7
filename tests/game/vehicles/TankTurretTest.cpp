// The player tank's turret aim and its HUD buttons: the yaw and pitch steps toward the aim
// point, the screen-centre ray and its voice cues, and the aim view.
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "game/missions/ModelDestroy.h"
#include "game/vehicles/CooldownImage.h"
#include "game/vehicles/TankButtonHandler.h"
#include "game/vehicles/TankGunRig.h"

namespace tank_rig {
namespace {

// Checks the turret at two levels: single yaw and pitch steps called by hand on a bare hull, and
// the whole turret running in its frames, where a ray through the screen centre places the marker.
// Angles are read from the transforms as 0 to 360 and folded here to a signed value, so 355
// compares as -5. The HUD handler's Aim flag chooses the turret's turn speed, and its button
// switches the zoomed view on and off. The intro flag, the stored level and the screen size are
// global, so the tests set them before the step that reads them.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// A hull with a rotator for the yaw and, one unit above it, an elevator for the pitch. The
// turret's own update is off, so an angle changes just when a test sets it or calls an aiming
// method.
struct TurretRig {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  game::TankTurret* turret = nullptr;
  engine::Transform* rotator = nullptr;
  engine::Transform* elevator = nullptr;

  TurretRig() {
    // Inactive until the fields are filled, so the turret does not wake up without its two moving
    // parts.
    GameObject* hull = Obj("Hull").Inactive().Children({Obj("Rotator").Children({Obj("Elevator").At({0, 1, 0})})}).Build();
    rotator = hull->transform()->GetChild(0);
    elevator = rotator->GetChild(0);
    turret = hull->AddComponent<game::TankTurret>();
    turret->rotator = rotator;
    turret->elevator = elevator;
    turret->turnSpeed = 60;
    turret->minElevation = -10;
    // Elevation counts upwards and pitch downwards, so the limits change sign and places:
    // maxElevation 5 is the lowest pitch, -5, and minElevation -10 the highest, 10.
    turret->maxElevation = 5;  // pitch in [-5, 10]
    hull->SetActive(true);
    // Comes before the first frame, so that frame cannot already turn the parts.
    turret->SetEnabled(false);  // the steps are called one by one here
    w.StepFrames(1);
  }
  float Yaw() const { return Signed(rotator->localEulerAngles().y); }
  float Pitch() const { return Signed(elevator->localEulerAngles().x); }
};

// One step is 0.5 x turn speed x the fixed step sideways; a target within 1 unit of the turret's
// vertical plane leaves the yaw alone, exactly 1 still clamps it.
TEST(TankTurret, TheYawStepsTowardTheTargetWithinItsLimits) {
  struct Case {
    const char* name;
    float startYaw;
    float targetX;  // beside the turret, 10 ahead
    float minRotation, maxRotation;
    float yaw;
  };
  // With a fixed step of 0.02 s this is 0.6 degrees. It is worked out before the rigs are built,
  // so they must leave the fixed step alone.
  const float step = 0.5f * 60 * engine::Time::fixedDeltaTime;
  // Limits of 0 and 0 mean no limit. In the dead zone a yaw of 30 stays outside its limit of 10,
  // since the clamp is skipped along with the step; one unit to the side, 30.6 is pulled back to
  // 10. A start of -5 reads as 355 on the transform, and unless it is folded first, a limit of 20
  // would catch it.
  const Case cases[] = {
      {"right", 0, 5, 0, 0, step},
      {"left", 0, -5, 0, 0, -step},
      {"dead zone", 30, 0.5f, -10, 10, 30},
      {"exactly one unit beside clamps", 30, 1, -10, 10, 10},
      {"unlimited wraps past 180", 179.9f, 5, 0, 0, Signed(179.9f + step)},
      {"limits read above 180 as negative", -5, -5, -20, 20, -5 - step},
      {"held against the limit", 20, 5, -20, 20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TurretRig r;
    r.turret->minRotation = c.minRotation;
    r.turret->maxRotation = c.maxRotation;
    // Has to come before the target is placed, because the target is measured along the rotator's
    // turned axes.
    r.rotator->SetLocalEulerAngles({0, c.startYaw, 0});
    // The target sits beside the turret's own vertical plane, measured along its right axis.
    const Vector3 target = r.rotator->position() + r.rotator->right() * c.targetX + r.rotator->forward() * 10.0f;
    r.turret->AimRotater(target);
    EXPECT_NEAR(r.Yaw(), c.yaw, 1e-3f);
  }
}

TEST(TankTurret, ThePitchStepsEveryFrameWithinItsLimitsAndTheRestHoldKeepsTheYawAtZero) {
  TurretRig r;
  // The pitch step uses a factor of 0.3 where the yaw uses 0.5: 0.36 degrees at a fixed step of
  // 0.02 s.
  const float step = 0.3f * 60 * engine::Time::fixedDeltaTime;
  const Vector3 above = r.elevator->position() + Vector3{0, 5, 10};
  r.turret->AimElevator(above);
  EXPECT_NEAR(r.Pitch(), -step, 1e-3f) << "negative pitch raises the gun";
  // A hundred steps would cover 36 degrees, more than the whole range of 15, so the gun must end
  // on its limit in both directions.
  for (int i = 0; i < 100; ++i) r.turret->AimElevator(above);
  EXPECT_NEAR(r.Pitch(), -5, 1e-3f);
  for (int i = 0; i < 100; ++i) r.turret->AimElevator(r.elevator->position() + Vector3{0, -5, 10});
  EXPECT_NEAR(r.Pitch(), 10, 1e-3f);
  // Half a unit above the gun's own line of sight is too little to call for a turn, so the step
  // value becomes 0 and the pitch stays.
  r.turret->AimElevator(r.elevator->position() + r.elevator->forward() * 10.0f + r.elevator->up() * 0.5f);
  EXPECT_NEAR(r.Pitch(), 10, 1e-3f) << "a step of 0 still runs";
  EXPECT_FLOAT_EQ(r.turret->ElvRotateValue, 0);

  r.rotator->SetLocalEulerAngles({0, 40, 0});
  r.turret->TurretToZeroRotation = true;
  // The target lies to the side and would normally cause a small step. Under the hold the yaw goes
  // from 40 to 0 in one call instead.
  r.turret->AimRotater(r.rotator->position() + Vector3{5, 0, 10});
  EXPECT_NEAR(r.Yaw(), 0, 1e-3f);
  r.rotator->SetLocalEulerAngles({0, 40, 0});
  // The pitch call also returns the yaw to 0. The target is above, so without the hold the gun
  // would have left its limit of 10 by one step.
  r.turret->AimElevator(above);
  EXPECT_NEAR(r.Yaw(), 0, 1e-3f) << "the hold puts the yaw part back";
  EXPECT_NEAR(r.Pitch(), 10, 1e-3f) << "and leaves the gun's pitch";
}

// The whole turret in its frame: the ray from the tank camera through the screen centre moves
// the marker; a target looked at after the intro switches its voice cue on.
TEST(TankTurret, TheCentreRayPlacesTheMarkerAndCuesTheTargetsVoiceAfterTheIntro) {
  Range r;
  r.PlayerTank();
  game::TankTurret& aim = *r.hull->GetComponent<game::TankTurret>();
  // The ray sees enemy tanks and models and passes everything else, including the player's own
  // hull if that is on another layer.
  aim.CameraRay = 1 << kEnemyTankLayer | 1 << kModelLayer;
  // Lies on the centre line but has no collider, so the ray goes through it and the marker falls
  // back to its place near the camera.
  GameObject* ahead = Obj("Ahead").At({0, 2, 20}).Build();
  aim.tankCamera = r.view->transform();
  r.w.StepFrames(1);
  EXPECT_EQ(aim.Target->position(), (Vector3{0, 2, 1})) << "no hit: one unit ahead of the tank camera";
  (void)ahead;

  GameObject* enemy = r.EnemyTank(30);
  GameObject* line = Obj("Enemy Line").Inactive().Build();
  // The line hangs on the tank's controller, so the turret has to get from what the ray struck to
  // that component.
  enemy->GetComponent<game::EnemyTankController>()->PlayerSpeak = line;
  game::TempGameManager::CutsceneOver = false;
  r.w.StepFrames(1);
  // The marker lands on the face of the tank, 1.5 before its centre at 30.
  EXPECT_NEAR(aim.Target->position().z, 28.5f, 1e-3f);
  EXPECT_FALSE(line->activeSelf()) << "not during the intro";
  // Nothing else changes between the two frames, so the intro flag alone decides whether the line
  // is spoken.
  game::TempGameManager::CutsceneOver = true;
  r.w.StepFrames(1);
  EXPECT_TRUE(line->activeSelf());

  // An odd screen aims through the pixel left of and below the exact centre.
  const int width = engine::Screen::width, height = engine::Screen::height;
  // Half of 1921 in whole numbers is 960, half a pixel short of the true centre at 960.5. The
  // marker therefore falls a little left of x 0 and below y 2.
  engine::Screen::width = 1921;
  engine::Screen::height = 1081;
  r.w.StepFrames(1);
  EXPECT_LT(aim.Target->position().x, -0.001f);
  EXPECT_LT(aim.Target->position().y, 2 - 0.001f);
  // The size is static and would carry over into later tests. With the old values back, the marker
  // must return to the middle.
  engine::Screen::width = width;
  engine::Screen::height = height;
  r.w.StepFrames(1);
  EXPECT_NEAR(aim.Target->position().x, 0, 1e-4f);

  // The tank at 30 stands in front of the depot at 40 and has to be gone before the ray can reach
  // it.
  engine::Destroy(enemy);
  GameObject* model = Obj("Depot").Layer(kModelLayer).At({0, 2, 40}).With<engine::BoxCollider>().With<game::ModelDestroy>().Build();
  GameObject* modelLine = Obj("Depot Line").Inactive().Build();
  model->GetComponent<game::ModelDestroy>()->PlayerSpeak = modelLine;
  model->GetComponent<game::ModelDestroy>()->OnDestroy_PlayerSpeak = true;  // spoken when it blows instead
  r.w.StepFrames(2);
  EXPECT_FALSE(modelLine->activeSelf());
  model->GetComponent<game::ModelDestroy>()->OnDestroy_PlayerSpeak = false;
  // The depot was already in view in the frames before, so a target that was passed over must be
  // looked at again once its flag changes.
  r.w.StepFrames(1);
  EXPECT_TRUE(modelLine->activeSelf());
}

TEST(TankTurret, TheIntroLevelHoldsTheTurretAndTheAimViewTurnsAtItsOwnSpeed) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    Range r;
    // Stored before the tank is built, because the hold is checked straight afterwards with no
    // frame stepped in this test.
    engine::PlayerPrefs::SetInt("LevelSelected", level);
    r.PlayerTank();
    game::TankTurret& aim = *r.hull->GetComponent<game::TankTurret>();
    EXPECT_EQ(aim.TurretToZeroRotation, level == 1);
  }
  Range r;
  r.PlayerTank();
  game::TankTurret& aim = *r.hull->GetComponent<game::TankTurret>();
  // Two speeds that differ from each other, so turnSpeed shows which of them was taken.
  aim.DefaultTurnSpeed = 40;
  aim.AimTurnSpeed = 10;
  r.w.StepFrames(1);
  EXPECT_FLOAT_EQ(aim.turnSpeed, 40) << "without the HUD buttons the turret still aims";
  GameObject* viewObj = r.view->gameObject();
  auto* buttons = Obj("Tank HUD").With<game::TankButtonHandler>([viewObj](game::TankButtonHandler& b) {
                    b.aimButtoninfo.CameraObj = viewObj;
                  }).Build()->GetComponent<game::TankButtonHandler>();
  r.w.StepFrames(1);
  // Sets the flag directly instead of pressing the button, so the turn speed is tested apart from
  // the camera and the other HUD objects.
  buttons->aimButtoninfo.Aim = true;
  r.w.StepFrames(1);
  EXPECT_FLOAT_EQ(aim.turnSpeed, 10);
}

// Presses the button twice and then forces the view off. The whole run is repeated without a
// tanks-left counter in the scene, where one HUD object must stay hidden.
TEST(TankTurret, TheAimButtonTogglesTheZoomedViewAndTheTanksLeftLineNeedsItsCounter) {
  for (bool counter : {true, false}) {
    SCOPED_TRACE(counter ? "with the tanks-left counter" : "without it");
    testing_support::TestWorld w;
    GameObject* cam = Obj("Tank Camera").With<engine::Camera>([](engine::Camera& c) { c.fieldOfView = 60; }).Build();
    GameObject* scope = Obj("Scope").Inactive().Build();
    GameObject* cursor = Obj("Cursor").Build();
    GameObject* joystick = Obj("Joystick").Build();
    GameObject* tanksLeft = Obj("Tanks Left Numeric").Build();
    if (counter) Obj("Tanks Left").With<game::EnemyTankCount1>().Build();
    auto* buttons = Obj("Tank HUD").With<game::TankButtonHandler>([&](game::TankButtonHandler& b) {
                      // Filled by position, so the order of the struct's members matters: the aim
                      // flag comes first, the zoomed field of view of 20 next to last, and the
                      // default, still 0, at the end.
                      b.aimButtoninfo = {false, scope, cam, cursor, 20, 0};
                      // The two masks share no bit, so a view that kept some of the other's layers
                      // would be noticed.
                      b.DefaultLayer = 0x0F;
                      b.AimLayer = 0xF0;
                      // The empty entry shows that the handler steps over unset slots.
                      b.AimActiveAndDeactiveObjs = {joystick, tanksLeft, nullptr};
                    }).Build()->GetComponent<game::TankButtonHandler>();
    // The first frame reads the camera's 60 into DefaultFOV. Pressing the button before it would
    // leave no proper value to return to.
    w.StepFrames(1);
    auto& camera = *cam->GetComponent<engine::Camera>();
    EXPECT_FLOAT_EQ(buttons->aimButtoninfo.DefaultFOV, 60);

    buttons->AimButton();
    EXPECT_TRUE(buttons->aimButtoninfo.Aim);
    EXPECT_TRUE(scope->activeSelf());
    EXPECT_FALSE(cursor->activeSelf());
    EXPECT_FLOAT_EQ(camera.fieldOfView, 20);
    EXPECT_EQ(camera.cullingMask, 0xF0);
    EXPECT_FALSE(joystick->activeSelf());
    EXPECT_FALSE(tanksLeft->activeSelf());

    buttons->AimButton();
    EXPECT_FALSE(buttons->aimButtoninfo.Aim);
    EXPECT_FALSE(scope->activeSelf());
    EXPECT_TRUE(cursor->activeSelf());
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60);
    EXPECT_EQ(camera.cullingMask, 0x0F);
    EXPECT_TRUE(joystick->activeSelf());
    // The joystick comes back in both runs, but this object comes back only if the scene has a
    // counter.
    EXPECT_EQ(tanksLeft->activeSelf(), counter);

    // A second leave must not take anything from the current view as a new default, so the field
    // of view stays at 60.
    buttons->AimDeactiveNormalValues();  // forced off while already off: the same leave
    EXPECT_FALSE(buttons->aimButtoninfo.Aim);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60);
  }
}

}  // namespace
}  // namespace tank_rig
