// The view shake: presets drive a noise offset that replaces the view of the parent camera and
// of a second camera; shakes add up, end by time, by stop or one second after a fading stop,
// loop until told otherwise, and are refused while the camera-shake switch is off.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Noise.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/EnemyAI.h"
#include "game/player/CameraShake.h"
#include "game/player/FPSPlayer.h"
#include "game/story/CamShake.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Vector3;
using game::CamShake;
using testing_support::Obj;

// Builds one preset from a few numbers: all three rotation axes share `rot`, all three position
// axes share `pos`, and the shake speed is 4 throughout. With `pos` left at 0 the preset only
// turns the view, so a test about position offsets must pass it.
CamShake::ShakeData Preset(float duration, std::vector<engine::Keyframe> curve, float rot, float pos = 0) {
  CamShake::ShakeData d;
  d.Duration = duration;
  d.Curve.keys = std::move(curve);
  d.ShakeSpeed = 4;
  d.rotX = d.rotY = d.rotZ = rot;
  d.posX = d.posY = d.posZ = pos;
  return d;
}
// Each key is time, value and two slopes, on a time axis from 0 to 1. `kFlat` holds full strength
// to the end, while `kFalling` drops in a straight line from 1 to 0, so its shake has no swing
// left when it finishes.
const std::vector<engine::Keyframe> kFlat{{0, 1, 0, 0}, {1, 1, 0, 0}};
const std::vector<engine::Keyframe> kFalling{{0, 1, -1, -1}, {1, 0, -1, -1}};

bool Near(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-4f) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (std::abs(a[c][r] - b[c][r]) > eps) return false;
  return true;
}

bool IsZero(const Vector3& v) { return engine::Magnitude(v) < 1e-5f; }

class CamShakeTest : public ::testing::Test {
 protected:
  // The order matters: the scene exists before the objects, the shake goes on a child of the main
  // camera so that it can find that camera as its parent, and the presets are in place before the
  // single frame that lets the component start up. The fixed random seed makes the noise
  // repeatable.
  void SetUp() override {
    w.world().CreateScene("level");
    engine::Random::InitState(7);
    gate = Obj("Switch").With<game::CameraShake>().Build()->GetComponent<game::CameraShake>();
    GameObject* view = Obj("Main Camera").At({2, 1, -3}).With<Camera>().Children({Obj("Shake")}).Build();
    // A moved and turned camera has a view far from identity, so a matrix that ignores the
    // placement cannot pass the comparisons by luck.
    view->transform()->SetRotation(engine::Euler(0, 30, 0));
    main = view->GetComponent<Camera>();
    second = Obj("Weapon Camera").With<Camera>().Build()->GetComponent<Camera>();
    shake = view->transform()->GetChild(0)->gameObject()->AddComponent<CamShake>();
    shake->CameraMain2 = second;
    // Tests pick presets by index: 0 is a long steady turn, 1 a half-second falling shake that
    // also moves, 2 a long shake with no swing, 3 a half-second steady turn. Reordering the list
    // changes what nearly every test exercises.
    shake->ShakeDataSet = {Preset(10, kFlat, 3), Preset(0.5f, kFalling, 4, 0.2f), Preset(10, kFlat, 0),
                           Preset(0.5f, kFlat, 2)};
    w.StepFrames(1);
  }
  // The view the shake asks for from its current offsets.
  Matrix4x4 Expected() const {
    // Read from right to left: a world point goes into the shake object's space, has its z
    // flipped, and is then turned and moved by the current offsets. Another multiplication order
    // would move the pivot of the shake.
    const Matrix4x4 m = glm::translate(Matrix4x4(1.0f), shake->RandPosMov) *
                        glm::mat4_cast(engine::Euler(shake->RandRotMov)) *
                        glm::scale(Matrix4x4(1.0f), Vector3{1, 1, -1});
    return m * shake->transform()->worldToLocalMatrix();
  }
  // Steps frames until the main camera follows its transform again; the seconds that took.
  float SecondsUntilStill(float limit) {
    // The result is a whole number of frames. A shake that never ends returns about `limit`, so
    // callers choose a limit well away from the time they expect.
    float t = 0;
    while (main->worldToCameraOverridden() && t < limit) {
      w.StepFrames(1);
      t += w.dt();
    }
    return t;
  }

  testing_support::TestWorld w{0.02f};
  testing_support::MemoryPrefs prefs;
  game::CameraShake* gate = nullptr;
  Camera* main = nullptr;
  Camera* second = nullptr;
  CamShake* shake = nullptr;
};

TEST_F(CamShakeTest, FirstFrameFindsTheParentCameraAndTheStartPlacement) {
  EXPECT_EQ(CamShake::instance.get(), shake);
  EXPECT_EQ(shake->CameraMain.get(), main);
  EXPECT_TRUE(IsZero(shake->StartPosition));
  EXPECT_FALSE(main->worldToCameraOverridden());
}

TEST_F(CamShakeTest, AStillShakeDrawsExactlyTheCamerasOwnView) {
  // No swing: the shaken matrix must be the view the camera has by itself, which pins the
  // flipped-z convention on both sides.
  const Matrix4x4 own = main->worldToCameraMatrix();
  // No frame is stepped before the checks below, so the override has to be installed by the call
  // itself. Preset 2 has zero rotation and position, which leaves the offsets at zero whatever the
  // noise gives.
  CamShake::shake(2);
  ASSERT_TRUE(main->worldToCameraOverridden());
  EXPECT_TRUE(second->worldToCameraOverridden());
  EXPECT_TRUE(Near(main->worldToCameraMatrix(), own));
}

TEST_F(CamShakeTest, BothCamerasGetTheViewOfTheOffsetsEveryFrame) {
  CamShake::shake(0);
  for (int i = 0; i < 5; ++i) {
    w.StepFrames(1);
    EXPECT_FALSE(IsZero(shake->RandRotMov));
    EXPECT_TRUE(Near(main->worldToCameraMatrix(), Expected()));
    // The second camera stands elsewhere with no rotation, yet must get the same matrix: its view
    // comes from the shake object's transform, not from its own.
    EXPECT_TRUE(Near(second->worldToCameraMatrix(), Expected()));
  }
}

TEST_F(CamShakeTest, AShakeWithAFallingEnvelopeEndsOnTimeWithNoOffsetLeft) {
  CamShake::shake(1);
  w.StepFrames(3);
  EXPECT_FALSE(IsZero(shake->RandPosMov));
  const float took = SecondsUntilStill(5);
  // The three frames stepped earlier are added back to get the whole length. The tolerance of 0.05
  // s is two and a half frames of 0.02 s.
  EXPECT_NEAR(took + 3 * w.dt(), 0.5f, 0.05f);
  EXPECT_FALSE(second->worldToCameraOverridden());
  EXPECT_TRUE(IsZero(shake->RandRotMov));
  EXPECT_TRUE(IsZero(shake->RandPosMov));
}

TEST_F(CamShakeTest, OverlappingShakesAddTheirOwnTerms) {
  // Measures the rotation offset four frames after the chosen presets start. Every run first stops
  // all shakes, clears the offset and reseeds the generator, so runs differ only in their
  // arguments. `skipSeed` uses up one random draw, so preset 3 started alone gets the value it
  // received as the second shake in the combined run.
  auto offsetsAfter = [&](bool a, bool b, bool skipSeed) {
    CamShake::stopall();
    shake->RandRotMov = {0, 0, 0};
    engine::Random::InitState(11);
    if (skipSeed) engine::Random::Range(0.0f, 36.0f);
    if (a) CamShake::shake(0);
    if (b) CamShake::shake(3);
    w.StepFrames(4);
    return shake->RandRotMov;
  };
  const Vector3 both = offsetsAfter(true, true, false);
  const Vector3 first = offsetsAfter(true, false, false);
  const Vector3 other = offsetsAfter(false, true, true);  // the seed it drew second
  EXPECT_FALSE(IsZero(first));
  EXPECT_FALSE(IsZero(other));
  EXPECT_TRUE(IsZero(both - (first + other))) << "both " << both.x << " sum " << first.x + other.x;
}

TEST_F(CamShakeTest, TheSwitchIsReadOnlyAtTheStart) {
  gate->DisableCameraShake = true;
  CamShake::shake(3);
  EXPECT_FALSE(main->worldToCameraOverridden()) << "refused during a freeze";
  EXPECT_TRUE(IsZero(shake->RandRotMov));

  gate->DisableCameraShake = false;
  CamShake::shake(3);
  gate->DisableCameraShake = true;
  w.StepFrames(5);
  EXPECT_TRUE(main->worldToCameraOverridden()) << "a shake under way goes on";
  // Five frames are 0.1 s, so about 0.4 s of the half-second shake should remain. Waiting it out
  // also clears the override before the next case.
  EXPECT_NEAR(SecondsUntilStill(5), 0.5f - 5 * w.dt(), 0.05f);

  game::CameraShake::Instance = nullptr;
  CamShake::shake(0);
  EXPECT_FALSE(main->worldToCameraOverridden()) << "no switch in the scene: no shake";
}

TEST_F(CamShakeTest, StopFadeEndsOneSecondLaterAndStopAtTheNextStep) {
  CamShake::shake(0);
  w.StepSeconds(2);
  CamShake::stopfade(0);
  // Preset 0 still has about 8 s to run here. The limit of 20 s lies beyond that, so a fade that
  // was ignored would show up as roughly 8 rather than 1.
  EXPECT_NEAR(SecondsUntilStill(20), 1.0f, 0.08f) << "a second and the frames that see it";

  CamShake::shake(0);
  w.StepFrames(3);
  CamShake::stop(0);
  w.StepFrames(1);
  EXPECT_FALSE(main->worldToCameraOverridden());
  EXPECT_TRUE(IsZero(shake->RandRotMov)) << "a stopped preset puts the offsets back";
}

TEST_F(CamShakeTest, AStopWithNothingRunningOnlyWaitsForTheNextShakeToClearIt) {
  // The flag is set although nothing is running. If the next start did not clear it, that shake
  // would be cut short by an old request.
  CamShake::stop(3);
  EXPECT_TRUE(shake->ShakeDataSet.at(3).stop);
  CamShake::shake(3);
  EXPECT_FALSE(shake->ShakeDataSet.at(3).stop);
  w.StepFrames(2);
  EXPECT_TRUE(main->worldToCameraOverridden()) << "the new shake runs normally";
}

TEST_F(CamShakeTest, ALoopRestartsUntilStopLoopLetsTheLastShakeFinish) {
  CamShake::shakeloop(3);
  // At 1.7 s three half-second shakes are over and a fourth is under way, so at most 0.5 s can
  // remain once the loop is told to stop. The extra second further down would reveal another
  // restart.
  w.StepSeconds(1.7f);
  EXPECT_TRUE(shake->ShakeDataSet.at(3).loop);
  EXPECT_TRUE(main->worldToCameraOverridden()) << "three shakes of half a second in";
  CamShake::stoploop(3);
  EXPECT_LE(SecondsUntilStill(5), 0.5f);
  w.StepSeconds(1);
  EXPECT_FALSE(main->worldToCameraOverridden());

  shake->gameObject()->SetActive(false);
  CamShake::shakeloop(3);
  EXPECT_TRUE(shake->ShakeDataSet.at(3).loop);
  shake->gameObject()->SetActive(true);
  w.StepFrames(1);
  EXPECT_FALSE(main->worldToCameraOverridden()) << "an inactive shake object starts nothing";
}

TEST_F(CamShakeTest, StopAllPutsTheOffsetsBackToTheFirstFramePlacement) {
  shake->transform()->SetLocalPosition({0.1f, 0.2f, 0});
  // The first frame has already recorded a start position of zero, so a different one is written
  // by hand. Otherwise a reset to the start and a reset to zero would look alike.
  shake->StartPosition = {0.1f, 0.2f, 0};
  CamShake::shake(0);
  CamShake::shake(3);
  w.StepFrames(4);
  CamShake::stopall();
  EXPECT_FALSE(main->worldToCameraOverridden());
  EXPECT_FALSE(second->worldToCameraOverridden());
  EXPECT_TRUE(IsZero(shake->RandPosMov - Vector3{0.1f, 0.2f, 0}));
  EXPECT_TRUE(IsZero(shake->RandRotMov));
  w.StepSeconds(1);
  EXPECT_FALSE(main->worldToCameraOverridden()) << "every sequence was stopped";
}

TEST_F(CamShakeTest, RequestsForAPresetTheTableLacksOrWithoutAShakerDoNothing) {
  // The table has indices 0 to 3: -1 lies below it, 4 is the first index past the end and 17 is
  // far beyond.
  for (int bad : {-1, 4, 17}) {
    CamShake::shake(bad);
    CamShake::shakeloop(bad);
    CamShake::stop(bad);
    CamShake::stopfade(bad);
    CamShake::stoploop(bad);
  }
  w.StepFrames(1);
  EXPECT_FALSE(main->worldToCameraOverridden());
  EXPECT_TRUE(w.Errors().empty());
  engine::Destroy(shake->gameObject());
  w.StepFrames(1);
  // The shaker is destroyed by now. These calls have no expectation after them; the test passes if
  // they return without crashing.
  CamShake::shake(0);
  CamShake::stopall();
}

TEST(PerlinNoise, StaysInRangeIsSmoothAndHalfOnTheLattice) {
  EXPECT_FLOAT_EQ(engine::Mathf::PerlinNoise(3, 7), 0.5f);
  float lo = 1, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    // `x` climbs steadily to about 74 while `y` cycles from 0 to 25.56, so the samples spread over
    // many lattice cells instead of following one line.
    const float x = static_cast<float>(i) * 0.037f, y = static_cast<float>(i % 37) * 0.71f;
    const float n = engine::Mathf::PerlinNoise(x, y);
    lo = std::min(lo, n);
    hi = std::max(hi, n);
    EXPECT_NEAR(n, engine::Mathf::PerlinNoise(x + 0.001f, y), 0.01f);
  }
  EXPECT_GE(lo, 0);
  EXPECT_LE(hi, 1);
  EXPECT_GT(hi - lo, 0.4f) << "it actually varies";
}

TEST(Curve, HoldsItsEndsAndFollowsItsSlopes) {
  engine::Curve c;
  EXPECT_EQ(c.Evaluate(0.3f), 0) << "no keys";
  c.keys = {{0, 1, -1, -1}, {1, 0, -1, -1}};
  EXPECT_FLOAT_EQ(c.Evaluate(-1), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 0);
  EXPECT_NEAR(c.Evaluate(0.25f), 0.75f, 1e-5f) << "slopes of -1 make it a straight line";
  c.keys = {{0, 0, 0, 0}, {1, 1, 0, 0}};
  EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-5f);
  // A cubic ease, 3t² - 2t³, would give 0.028 at 0.1 and exactly 0.5 at the middle, which fits
  // both checks on this curve.
  EXPECT_LT(c.Evaluate(0.1f), 0.1f) << "flat slopes ease in";
}

// The shipped soldier rig: the shake sits under the main camera with the weapon camera as its
// second view, and a soldier's melee blow shakes both.
class ShippedCamShake : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
};

TEST_F(ShippedCamShake, ASoldiersBlowShakesTheMainAndWeaponCameras) {
  w.world().LoadSceneNow("Skirmish");
  w.StepFrames(2);
  CamShake* shaker = CamShake::instance.get();
  ASSERT_NE(shaker, nullptr);
  GameObject* mainCam = GameObject::Find("Main Camera");
  ASSERT_NE(mainCam, nullptr);
  Camera* mainView = mainCam->GetComponent<Camera>();
  EXPECT_EQ(shaker->CameraMain.get(), mainView);
  ASSERT_TRUE(shaker->CameraMain2);
  EXPECT_EQ(shaker->CameraMain2->gameObject()->GetName(), "Weapon Camera");
  // Index 17 is requested at the end of this test, and that needs at least 18 entries. With a
  // shorter table the last check would pass for the wrong reason.
  EXPECT_GE(shaker->ShakeDataSet.size(), 18u);

  game::EnemyAI* soldier = engine::FindObjectOfType<game::EnemyAI>();
  ASSERT_NE(soldier, nullptr);
  ASSERT_TRUE(game::FPSPlayer::Instance);
  const float hp = game::FPSPlayer::Instance->hitPoints;
  // The blow is sent by method name, as an animation event would do it. The drop in hit points
  // proves that it landed before the cameras are examined.
  soldier->gameObject()->SendMessage("MeeleHitFromAnimation2", {}, true);
  EXPECT_LT(game::FPSPlayer::Instance->hitPoints, hp);
  w.StepFrames(2);
  EXPECT_TRUE(mainView->worldToCameraOverridden());
  EXPECT_TRUE(shaker->CameraMain2->worldToCameraOverridden());
  EXPECT_FALSE(IsZero(shaker->RandRotMov));
  // Index 4 is the preset of the melee blow. Its length is read from the scene's own table, so
  // retuning the duration does not break the test.
  w.StepSeconds(shaker->ShakeDataSet.at(4).Duration + 0.1f);
  EXPECT_FALSE(mainView->worldToCameraOverridden()) << "back to the camera's own view";
  EXPECT_TRUE(IsZero(shaker->RandRotMov)) << "the melee envelope falls to nothing";

  game::CameraShake::Instance->DisableCameraShake = true;
  CamShake::shake(17);
  EXPECT_FALSE(mainView->worldToCameraOverridden()) << "no shake while the HUD is frozen";
}

}  // namespace
