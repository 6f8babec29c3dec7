// Which camera is the main one, the viewport mapping, and particle systems as observable state.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "support/TestWorld.h"

namespace {

using engine::Camera;
using engine::GameObject;

// Each test adds cameras or particle systems to objects in a simulated world, changes their public
// state and reads the outcome back. Googletest builds a new fixture object for each test, so each
// starts with its own world and none of another test's cameras. Camera lookups and matrices are
// read straight after a change, while particle playback needs the world stepped before its clock
// moves.
class RenderTest : public ::testing::Test {
 protected:
  // The order of calls matters to the caller: objects are created in call order, and that order
  // decides between two cameras that both qualify as main.
  Camera* MakeCamera(const char* name, const char* tag) {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    return go->AddComponent<Camera>();
  }
  testing_support::TestWorld w;
};

TEST_F(RenderTest, MainIsTheFirstEnabledCameraOnAnActiveMainCameraObject) {
  // With no camera in the world the lookup answers null, so callers have to check for it.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = MakeCamera("Minimap", "Untagged");
  Camera* first = MakeCamera("PlayerCam", "MainCamera");
  Camera* second = MakeCamera("CinemaCam", "MainCamera");
  w.StepFrames(1);
  EXPECT_EQ(Camera::main(), first);

  // Disabling the component and deactivating its object each take the camera out of the running.
  // No frame is stepped in between, so the lookup has to follow the change at once.
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->SetEnabled(true);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  first->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), first);  // creation order, not the order of enabling

  // The tag counts as it stands at the time of the lookup, not as it was when the camera was
  // added. Once the second camera is destroyed as well, two enabled cameras remain but neither
  // carries the tag, so the answer is null.
  first->gameObject()->tag = "Untagged";
  EXPECT_EQ(Camera::main(), second);
  engine::DestroyImmediate(second->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  untagged->gameObject()->tag = "MainCamera";
  EXPECT_EQ(Camera::main(), untagged);
}

TEST_F(RenderTest, ASetViewMatrixHoldsUntilTheResetHandsTheViewBackToTheTransform) {
  Camera* cam = MakeCamera("Cam", "MainCamera");
  cam->transform()->SetPosition({1, 2, 3});
  // By default a point straight ahead lands on -z, one to the right on +x.
  const engine::Vector4 ahead = cam->worldToCameraMatrix() * engine::Vector4{1, 2, 8, 1};
  // The camera stands at z 3 and the point at z 8, so it is 5 ahead and reads -5.
  EXPECT_NEAR(ahead.z, -5, 1e-5f);
  const engine::Vector4 right = cam->worldToCameraMatrix() * engine::Vector4{2, 2, 3, 1};
  EXPECT_NEAR(right.x, 1, 1e-5f);
  EXPECT_FALSE(cam->worldToCameraOverridden());

  // This matrix differs from the view of either position used here, so equality below can only
  // come from the override.
  const engine::Matrix4x4 set{2.0f};
  cam->SetWorldToCameraMatrix(set);
  cam->transform()->SetPosition({9, 9, 9});
  EXPECT_TRUE(cam->worldToCameraOverridden());
  EXPECT_EQ(cam->worldToCameraMatrix(), set) << "the transform no longer moves the view";
  cam->ResetWorldToCameraMatrix();
  EXPECT_FALSE(cam->worldToCameraOverridden());
  // The view after the reset follows the current position {9, 9, 9}, not the one from before the
  // override: z 10 is 1 ahead, which reads -1.
  const engine::Vector4 now = cam->worldToCameraMatrix() * engine::Vector4{9, 9, 10, 1};
  EXPECT_NEAR(now.z, -1, 1e-5f);
}

TEST_F(RenderTest, WorldToViewportPoint) {
  Camera* cam = MakeCamera("Cam", "MainCamera");
  cam->transform()->SetPosition({0, 1, 0});
  // The angle is vertical: at 90 degrees the half height equals the depth, and an aspect of 2
  // makes the half width twice that. At depth 10, {10, -4, 10} is 10 of 20 across and -5 of 10 up
  // from the camera's y of 1, giving 0.5 + 0.25 = 0.75 and 0.5 - 0.25 = 0.25.
  cam->fieldOfView = 90;
  cam->aspect = 2;
  struct Case {
    engine::Vector3 world, viewport;
  };
  const Case cases[] = {
      {{0, 1, 10}, {0.5f, 0.5f, 10}},
      {{0, 11, 10}, {0.5f, 1, 10}},   // top edge at 45 degrees up
      {{-20, 1, 10}, {0, 0.5f, 10}},  // left edge: twice as wide
      {{10, -4, 10}, {0.75f, 0.25f, 10}},
  };
  for (const Case& c : cases) {
    const engine::Vector3 v = cam->WorldToViewportPoint(c.world);
    EXPECT_NEAR(v.x, c.viewport.x, 1e-5f);
    EXPECT_NEAR(v.y, c.viewport.y, 1e-5f);
    EXPECT_NEAR(v.z, c.viewport.z, 1e-5f);
  }
  // Turned to face +X, a point ahead on X is the centre.
  cam->transform()->SetEulerAngles({0, 90, 0});
  // The z result is the distance along the view direction, not world z: the point is 5 along X, so
  // it reads 5.
  const engine::Vector3 v = cam->WorldToViewportPoint({5, 1, 0});
  EXPECT_NEAR(v.x, 0.5f, 1e-5f);
  EXPECT_NEAR(v.y, 0.5f, 1e-5f);
  EXPECT_NEAR(v.z, 5, 1e-5f);
}

TEST_F(RenderTest, ParticleSystemsRecordEmitsAndStopAfterTheirDuration) {
  GameObject* root = GameObject::Create("BlockParticles");
  auto* ps = root->AddComponent<engine::ParticleSystem>();
  GameObject* child = GameObject::Create("Sparks");
  child->transform()->SetParent(root->transform());
  auto* childPs = child->AddComponent<engine::ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());  // plays on awake by default
  for (auto* p : {ps, childPs}) {
    p->main.playOnAwake = false;
    p->main.loop = false;
    p->main.duration = 0.5f;
    // Clearing playOnAwake does not stop a system that already plays, hence the explicit stop. The
    // argument false keeps the call to this system alone, as the loop visits the child itself.
    p->Stop(false);
  }
  w.StepFrames(1);
  EXPECT_FALSE(ps->isPlaying());

  ps->Emit(12);
  // An emit of zero leaves no trace: the total is 12 + 3 = 15, two calls are counted, and the last
  // amount is that of the third call.
  ps->Emit(0);
  ps->Emit(3);
  EXPECT_EQ(ps->totalEmitted(), 15);
  EXPECT_EQ(ps->emitCalls(), 2);
  EXPECT_EQ(ps->lastEmitted(), 3);

  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(childPs->isPlaying());
  // The 0.4 s are still inside the 0.5 s duration. The next 0.2 s bring the total to 0.6 s, and
  // both systems stop by themselves.
  w.world().StepSeconds(0.4f, 0.1f);
  EXPECT_TRUE(ps->isPlaying());
  w.world().StepSeconds(0.2f, 0.1f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(childPs->isPlaying());

  ps->main.loop = true;
  // Two seconds are four durations, so only looping keeps the parent playing. Play(false) leaves
  // the child stopped, unlike the plain Play above.
  ps->Play(false);
  w.world().StepSeconds(2, 0.1f);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(childPs->isPlaying());
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
