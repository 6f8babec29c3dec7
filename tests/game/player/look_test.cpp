// The look (sensitivity, limits, recoil, yaw delta, cursor), the teleport of the shipped rig's
// player, camera and weapons with its one-shot request, and the weapon-rendering setups.
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/packages/touch_controls/TouchControls.h"
#include "game/player/ReconfigureBlueprint.h"
#include "game/player/player_rig.h"
#include "game/weapons/placed_rig.h"
#include "support/TempPrefs.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using engine::touch::TouchControls;
using testing_rig::BuildRig;
using testing_rig::Rig;

// Compares each axis on its own, so a failure names the axis and the others are still checked.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Runs the hand-built rig for half a second before a test writes to its look or input.
class Look : public ::testing::Test {
 protected:
  void SetUp() override {
    r = BuildRig();
    w.StepSeconds(0.5f);
  }
  testing_support::TestWorld w;
  Rig r;
};

TEST_F(Look, TurnsBySensitivityTimesTimeScale) {
  r.driver->tickPlayer = false;  // keep the time scale where the test puts it
  struct Case {
    float lookX, lookY, timeScale;
    bool invert, dzAiming;
    float yawStep, pitchStep;
  };
  // A step is look times sensitivity 4 times time scale: 1 * 4 * 1 = 4 degrees of yaw, and 2 at
  // half scale. Inverting flips only the pitch, and a dead-zone frame adds nothing on either axis.
  const std::vector<Case> cases = {
      {1, 0.5f, 1, false, false, 4, 2},   {1, 0.5f, 0.5f, false, false, 2, 1}, {0, 1, 1, true, false, 0, -4},
      {1, 1, 1, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    // The look accumulates its steps, so both angles are zeroed to leave just this case's single
    // frame in them.
    r.look->rotationX = 0;
    r.look->rotationY = 0;
    r.look->invertVerticalLook = c.invert;
    r.look->dzAiming = c.dzAiming;
    r.input->lookX = c.lookX;
    r.input->lookY = c.lookY;
    w.SetTimeScale(c.timeScale);
    w.StepFrames(1);
    EXPECT_FLOAT_EQ(r.look->rotationX, c.yawStep) << c.lookX << " " << c.timeScale;
    EXPECT_FLOAT_EQ(r.look->rotationY, c.pitchStep) << c.lookY << " " << c.invert;
  }
}

TEST_F(Look, PitchIsClampedAndYawWrapsByItsRemainder) {
  // A look of 10 is 40 degrees a frame: 40, 80, then 120 clamped to 85, so five frames are more
  // than enough. The way down, 45, 5, -35, -75, -85, also takes five of the ten frames given.
  r.input->lookY = 10;
  w.StepFrames(5);
  EXPECT_FLOAT_EQ(r.look->rotationY, 85);
  r.input->lookY = -10;
  w.StepFrames(10);
  EXPECT_FLOAT_EQ(r.look->rotationY, -85);
  r.input->lookY = 0;

  // 359 + 4 = 363, whose remainder by 360 is 3.
  r.look->rotationX = 359;
  r.input->lookX = 1;
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(r.look->rotationX, 3);
  // The pivot looks where the look says, without roll.
  r.input->lookX = 0;
  // The pivot follows the look with smoothing, so it gets a second to arrive before its angles are
  // read.
  w.StepSeconds(1);
  const Vector3 e = r.pivot->transform()->eulerAngles();
  EXPECT_NEAR(e.y, 3, 0.05f);
  // The pitch left over from above is -85; the transform shows it with the opposite sign.
  EXPECT_NEAR(e.x, 85, 0.05f);  // pitched 85 down
  EXPECT_NEAR(e.z, 0, 1e-3f);
}

TEST_F(Look, YawDeltaIsSignedAcrossTheWrap) {
  struct Case {
    float from, lookX, delta;
  };
  // Sensitivity 4: a look of 5 is 20 degrees.
  for (const Case& c : std::vector<Case>{{350, 5, 20}, {10, -5, -20}, {0, 2.5f, 10}, {90, -1, -4}}) {
    // The start angle is written by hand and must not count as turning: the expected delta is this
    // frame's step alone. From 350 a step of 20 wraps to 10, where a plain subtraction would give
    // -340 instead of 20.
    r.look->rotationX = c.from;
    r.input->lookX = c.lookX;
    w.StepFrames(1);
    EXPECT_NEAR(r.look->horizontalDelta, c.delta, 1e-3f) << c.from;
  }
}

TEST_F(Look, RecoilPastThePitchLimitIsFoldedInAtOnce) {
  r.look->rotationY = 10;
  // 10 + 20 = 30 stays under the limit of 85, so the two values remain separate and inputY carries
  // their sum.
  r.look->recoilY = 20;  // kept apart: it fits
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(r.look->recoilY, 20);
  EXPECT_FLOAT_EQ(r.look->rotationY, 10);
  EXPECT_FLOAT_EQ(r.look->inputY, 30);

  // 10 + 90 = 100 is over 85, so the recoil is emptied into the pitch, which stops at the limit.
  r.look->recoilY = 90;  // more than the limit leaves: folded into the pitch and clamped
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(r.look->recoilY, 0);
  EXPECT_FLOAT_EQ(r.look->rotationY, 85);
  EXPECT_FLOAT_EQ(r.look->inputY, 85);

  r.look->rotationX = 0;
  // 0 + 400 passes 360, so the recoil is emptied into the yaw, and the remainder is 40.
  r.look->recoilX = 400;  // past the yaw limit: folded in and wrapped
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(r.look->recoilX, 0);
  EXPECT_FLOAT_EQ(r.look->rotationX, 40);
}

TEST_F(Look, RecoilIsFoldedInOnceItExceedsTheRoomLeftAfterThisFramesStep) {
  // The room for recoil is the limit minus the pitch after this frame's step. Pitch 80 with a look
  // of -1 becomes 76, leaving 9: a recoil of 8 stays apart, while 10 is folded in, giving 86,
  // clamped to 85.
  struct Case {
    float pitch, lookY;
    bool dzAiming;
    float recoil;
    bool folded;
    float pitchAfter;
  };
  // Sensitivity 4: a look of 1 is 4 degrees; the pitch limit is 85.
  const std::vector<Case> cases = {
      {70, 1, false, 10, false, 74},   // 74 after the step leaves 11
      {70, 1, false, 12, true, 85},
      {80, -1, false, 8, false, 76},   // 76 after the step leaves 9
      {80, -1, false, 10, true, 85},
      {0, 0, false, 85, false, 0},     // exactly the room left still fits
      {80, 1, true, 6, true, 85},      // a dead-zone frame takes no step: 5 left
  };
  for (const Case& c : cases) {
    // Pitch and recoil are both rewritten for each case because the frame before may have folded
    // one into the other.
    r.look->rotationY = c.pitch;
    r.look->recoilY = c.recoil;
    r.look->dzAiming = c.dzAiming;
    r.input->lookY = c.lookY;
    w.StepFrames(1);
    const float recoilAfter = c.folded ? 0 : c.recoil;
    EXPECT_FLOAT_EQ(r.look->recoilY, recoilAfter) << c.pitch << " " << c.lookY << " " << c.recoil;
    EXPECT_FLOAT_EQ(r.look->rotationY, c.pitchAfter) << c.pitch << " " << c.lookY << " " << c.recoil;
    // inputY is the sum of both values, whether or not the recoil was folded.
    EXPECT_FLOAT_EQ(r.look->inputY, c.pitchAfter + recoilAfter) << c.pitch << " " << c.recoil;
  }

  // The yaw folds the same way against its own limit, then wraps.
  r.input->lookY = 0;
  // The last case left dead-zone aiming on, and with it the yaw would take no step.
  r.look->dzAiming = false;
  r.look->rotationX = 350;
  // 354 + 8 = 362 is past 360, so the recoil is folded in and the yaw wraps to 2.
  r.look->recoilX = 8;
  r.input->lookX = 1;  // 354 after the step leaves 6
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(r.look->recoilX, 0);
  EXPECT_FLOAT_EQ(r.look->rotationX, 2);
}

TEST_F(Look, PausingFreesTheCursorAndResumingLocksIt) {
  EXPECT_TRUE(TouchControls::IsCursorLocked());
  EXPECT_FALSE(TouchControls::IsCursorVisible());
  // With the player ticking, the time scale would climb back by itself; here it must stay at 0 for
  // the pause to be seen.
  r.driver->tickPlayer = false;
  w.SetTimeScale(0);
  w.StepFrames(1);
  EXPECT_FALSE(TouchControls::IsCursorLocked());
  EXPECT_TRUE(TouchControls::IsCursorVisible());
  w.SetTimeScale(1);
  w.StepFrames(1);
  EXPECT_TRUE(TouchControls::IsCursorLocked());
  EXPECT_FALSE(TouchControls::IsCursorVisible());
}

// The shipped rig on a floor, ticked by its dispatchers, with the weapon in hand.
class ShippedTeleport : public ::testing::Test, protected ShippedRigParts {
 protected:
  // Places the rig, lets FindParts fill the part pointers the tests use, then waits for a weapon.
  // A failed ASSERT in here keeps the test body from running, so the tests can use the pointers
  // without checking them again.
  void SetUp() override {
    GameObject* rig = PlaceRigOnFloor(w);
    ASSERT_NE(rig, nullptr);
    FindParts(*rig);
    w.StepSeconds(2.5f);  // past the level's first switch waits: the weapon is in hand
    ASSERT_TRUE(armoury->CurrentWeaponBehaviorComponent);
    weapon = armoury->CurrentWeaponBehaviorComponent.get();
  }
  // Declared before the world, so the preferences are in place when the world is built and outlive
  // it when it is torn down.
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  WeaponBehavior* weapon = nullptr;
};

TEST_F(ShippedTeleport, TeleportPlacesPlayerCameraAndWeaponsAndResetsTheLook) {
  // Puts the look, walker, sights and weapons into states the teleport has to undo, so the checks
  // below can't pass on default values.
  look->rotationX = 45;
  look->recoilY = 3;
  walker->jumping = true;
  walker->crouched = true;
  walker->sprintActive = true;
  player->zoomed = true;
  sights->reloading = true;
  sights->nextFov = 55;
  weapon->fireHoldMult = 0.5f;
  armoury->pullGrenadeState = true;

  mover->MovePlayer({10, 2, 5}, 90, -1);
  // The body goes to the given point; the pivot, the weapons and the stored camera position go to
  // eye height, standingCamHeight above it.
  const Vector3 eye{10, 2 + walker->standingCamHeight, 5};
  ExpectNear(body->transform()->position(), {10, 2, 5});
  ExpectNear(pivot->transform()->position(), eye);
  ExpectNear(weapons->transform()->position(), eye);
  ExpectNear(rigControl->camPos, eye);
  EXPECT_NEAR(pivot->transform()->eulerAngles().y, 90, 1e-3f);
  EXPECT_FLOAT_EQ(look->rotationX, 90);
  EXPECT_FLOAT_EQ(look->rotationY, -1);
  EXPECT_FLOAT_EQ(look->recoilY, 0);
  // The rig control and the look both stamp the moment of the teleport with the current time.
  EXPECT_FLOAT_EQ(rigControl->movingTime, engine::Time::time);
  EXPECT_FLOAT_EQ(look->playerMovedTime, engine::Time::time);
  // Whatever the player was doing is cancelled.
  EXPECT_FALSE(walker->jumping);
  EXPECT_FALSE(walker->crouched);
  EXPECT_FALSE(walker->sprintActive);
  EXPECT_TRUE(walker->cancelSprint);
  EXPECT_FALSE(player->zoomed);
  EXPECT_FALSE(sights->reloading);
  EXPECT_FLOAT_EQ(sights->nextFov, sights->defaultFov);
  EXPECT_FLOAT_EQ(weapon->fireHoldMult, 0);
  EXPECT_FALSE(armoury->pullGrenadeState);
  EXPECT_TRUE(armoury->cameraToggleState);

  // Right after the teleport the look applies its rotation without smoothing.
  w.StepFrames(1);
  // One frame is enough here, unlike after an ordinary turn. The pitch of -1 again reads as +1 on
  // the transform.
  EXPECT_NEAR(pivot->transform()->eulerAngles().y, 90, 1e-3f);
  EXPECT_NEAR(pivot->transform()->eulerAngles().x, 1, 1e-3f);
  ExpectNear(camera->transform()->position(), {10, 2 + walker->midPos, 5});
}

TEST_F(ShippedTeleport, ATeleportWithYawZeroKeepsTheViewAndAnInactiveBodyStaysPut) {
  look->rotationX = 45;
  w.StepSeconds(0.5f);
  // A yaw of 0 means "keep the current view", not "face zero", so the look stays at 45.
  mover->MovePlayer({3, 1, 3}, 0, -1);
  ExpectNear(body->transform()->position(), {3, 1, 3});
  EXPECT_FLOAT_EQ(look->rotationX, 45);
  w.StepFrames(1);
  EXPECT_NEAR(pivot->transform()->eulerAngles().y, 45, 0.05f);

  // With the body inactive the call does nothing: neither the new position nor the yaw of 90 is
  // taken.
  body->SetActive(false);
  mover->MovePlayer({50, 1, 50}, 90, 0);
  ExpectNear(body->transform()->position(), {3, 1, 3});
  EXPECT_FLOAT_EQ(look->rotationX, 45);
}

TEST_F(ShippedTeleport, TheTeleportRequestIsServedOnceAndNeedsADestination) {
  // The marker lies at floor height. The body is placed half a capsule height above it, so that it
  // stands on the marker rather than being centred in the floor.
  GameObject* marker = testing_support::Obj("Marker").At({4, 0, -2}).Build();
  mover->movePos = marker->transform();
  mover->moveCamYaw = 180;
  mover->MovePlayer1 = true;
  w.StepFrames(1);
  // The flag is the request itself; serving it clears it, so later frames don't teleport again.
  EXPECT_FALSE(mover->MovePlayer1);
  const float halfCapsule = walker->capsule->height * 0.5f;
  ExpectNear(body->transform()->position(), {4, halfCapsule, -2});
  EXPECT_FLOAT_EQ(look->rotationX, 180);

  // Without a destination the request is dropped.
  mover->movePos = nullptr;
  mover->MovePlayer1 = true;
  // The flag is cleared even though nothing moved, so the request doesn't linger until a
  // destination turns up.
  w.StepFrames(1);
  EXPECT_FALSE(mover->MovePlayer1);
  ExpectNear(body->transform()->position(), {4, halfCapsule, -2});
}

TEST(ReconfigureBlueprint, AppliesEachCameraSetupOnceWhenTheSwitchChanges) {
  testing_support::TestWorld w;
  Rig r = BuildRig();
  // The two-camera setup switches this collider off and the one-camera setup switches it back on.
  r.body->AddComponent<engine::SphereCollider>();
  auto* light = testing_support::Obj("Flashlight").With<engine::Light>().Build()->GetComponent<engine::Light>();
  r.weapon->point = light;
  GameObject* weaponCam = testing_support::Obj("Weapon Camera").With<engine::Camera>().Build();
  ReconfigureBlueprint* blueprint = r.body->AddComponent<ReconfigureBlueprint>();
  blueprint->WeaponCamera = weaponCam;
  // The two masks differ, so the camera's culling mask tells which setup was applied.
  blueprint->mainTwoCamMask = 0x0F;
  blueprint->mainOneCamMask = 0xFF;
  w.StepFrames(1);
  blueprint->Init();

  // The first Tick applies the two-camera setup without the test setting TwoCameraSetup.
  blueprint->Tick();
  auto* cam = r.camera->GetComponent<engine::Camera>();
  EXPECT_EQ(cam->cullingMask, 0x0F);
  EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.22f);
  EXPECT_FLOAT_EQ(r.weapons->transform()->localScale().x, 20);
  EXPECT_FALSE(r.body->GetComponent<engine::SphereCollider>()->enabled());
  EXPECT_TRUE(r.weapon->shadeWeapon);
  EXPECT_FLOAT_EQ(light->range, 8);
  EXPECT_TRUE(weaponCam->activeSelf());
  EXPECT_FLOAT_EQ(weaponCam->GetComponent<engine::Camera>()->nearClipPlane, 0.45f);
  EXPECT_TRUE(blueprint->TwoCamState);

  // Applied once: a change made afterwards stands until the switch flips.
  cam->nearClipPlane = 1;
  blueprint->Tick();
  EXPECT_FLOAT_EQ(cam->nearClipPlane, 1);

  // Flipping the switch makes the next Tick apply the other setup, replacing the hand-written near
  // plane as well. The two state flags swap, so just one of them is set.
  blueprint->TwoCameraSetup = false;
  blueprint->Tick();
  EXPECT_EQ(cam->cullingMask, 0xFF);
  EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.02f);
  EXPECT_FLOAT_EQ(r.weapons->transform()->localScale().x, 1);
  EXPECT_TRUE(r.body->GetComponent<engine::SphereCollider>()->enabled());
  EXPECT_FALSE(r.weapon->shadeWeapon);
  EXPECT_FLOAT_EQ(light->range, 0.2f);
  EXPECT_FALSE(weaponCam->activeSelf());
  EXPECT_TRUE(blueprint->OneCamState);
  EXPECT_FALSE(blueprint->TwoCamState);
}

TEST(ReconfigureBlueprint, ALevelWithoutItsPlayerCameraSkipsTheSetUp) {
  // Each pass builds a fresh world, so the level manager of the first pass isn't there in the
  // second.
  for (const bool withManager : {true, false}) {
    testing_support::TestWorld w;
    // A level manager that names no camera, or no level manager at all.
    if (withManager) testing_support::Obj("Level").With<TempGameManager>().Build();
    auto* blueprint =
        testing_support::Obj("FPS Player").With<ReconfigureBlueprint>().Build()->GetComponent<ReconfigureBlueprint>();
    w.StepFrames(1);
    EXPECT_NO_THROW(blueprint->Init()) << withManager;
    EXPECT_NO_THROW(blueprint->Tick()) << withManager;
    // Both flags staying false shows that neither setup was marked as applied.
    EXPECT_FALSE(blueprint->TwoCamState) << withManager;
    EXPECT_FALSE(blueprint->OneCamState) << withManager;
  }
}

}  // namespace
}  // namespace game
