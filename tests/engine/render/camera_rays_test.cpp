// Rays through the view: the inverse of the viewport mapping, from the near plane.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(CameraRays, ViewportRaysRunBackThroughTheirViewportPoint) {
  testing_support::TestWorld w;
  GameObject* go = GameObject::Create("Cam");
  go->transform()->SetPosition({3, 2, -1});
  go->transform()->SetRotation(Euler(20, 135, 0));
  Camera* cam = go->AddComponent<Camera>();
  cam->fieldOfView = 50;
  cam->nearClipPlane = 0.5f;

  const Ray centre = cam->ViewportPointToRay({0.5f, 0.5f, 0});
  ExpectNear(centre.direction, go->transform()->forward());
  ExpectNear(centre.origin, go->transform()->position() + go->transform()->forward() * 0.5f);

  for (const Vector3 vp : {Vector3{0, 0, 0}, Vector3{1, 1, 0}, Vector3{0.2f, 0.9f, 0}, Vector3{0.75f, 0.1f, 0}}) {
    const Ray r = cam->ViewportPointToRay(vp);
    const Vector3 back = cam->WorldToViewportPoint(r.GetPoint(10));
    EXPECT_NEAR(back.x, vp.x, 1e-4f);
    EXPECT_NEAR(back.y, vp.y, 1e-4f);
    EXPECT_GT(back.z, 0.5f);
  }
}

TEST(CameraRays, ScreenPointsScaleByTheScreenSize) {
  testing_support::TestWorld w;
  EXPECT_EQ(Screen::width, 1920);
  EXPECT_EQ(Screen::height, 1080);
  Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  ExpectNear(cam->ScreenPointToRay({960, 540, 0}).direction, Vec3::forward);
  const Ray corner = cam->ScreenPointToRay({1920, 1080, 0});
  ExpectNear(corner.direction, cam->ViewportPointToRay({1, 1, 0}).direction);

  Screen::width = 800;
  Screen::height = 600;
  ExpectNear(cam->ScreenPointToRay({400, 300, 0}).direction, Vec3::forward);
  // A broken zero-sized screen gives a ray, not a division by zero.
  Screen::width = 0;
  const Ray r = cam->ScreenPointToRay({0, 300, 0});
  EXPECT_FLOAT_EQ(Magnitude(r.direction), 1.0f);
}

// Screen points back to the world, for both kinds of camera: the inverse of the mapping, the
// screen's corner at the depth asked, and an orthographic view of its half height.
TEST(CameraRays, ScreenPointsGoBackToTheWorldAtTheirDepth) {
  testing_support::TestWorld w;
  GameObject* go = GameObject::Create("MenuCam");
  go->transform()->SetPosition({2, 1, -10});
  go->transform()->SetRotation(Euler(0, 30, 0));
  Camera* cam = go->AddComponent<Camera>();
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    cam->orthographic = ortho;
    cam->orthographicSize = 4;
    for (const Vector3 world : {Vector3{2, 1, 0}, Vector3{-3, 5, 4}, Vector3{6, -2, -1}}) {
      const Vector3 screen = cam->WorldToScreenPoint(world);
      ExpectNear(cam->ScreenToWorldPoint(screen), world, 1e-3f);
    }
    // The middle of the screen lies straight ahead at the depth asked.
    ExpectNear(cam->ScreenToWorldPoint({960, 540, 7}), go->transform()->position() + go->transform()->forward() * 7.0f);
  }
  // Orthographic: the top right corner is the half height up and the half width across, at any depth.
  cam->orthographic = true;
  const Vector3 corner = cam->ScreenToWorldPoint({1920, 1080, 0});
  ExpectNear(corner, go->transform()->position() + go->transform()->right() * (4 * 16.0f / 9.0f) +
                         go->transform()->up() * 4.0f);
  // Its rays all run along its forward axis.
  ExpectNear(cam->ScreenPointToRay({0, 0, 0}).direction, go->transform()->forward());
  // Perspective: depth 0 is the camera's own position.
  cam->orthographic = false;
  ExpectNear(cam->ScreenToWorldPoint({1920, 1080, 0}), go->transform()->position());
}

}  // namespace
}  // namespace engine
