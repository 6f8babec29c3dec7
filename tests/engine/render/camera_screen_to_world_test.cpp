// Screen points back into the world, for perspective and orthographic cameras.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

// World points are projected to the screen and brought back, and a view corner is compared with a
// position worked out by hand, for both projections. Both tests set the static screen size before
// they use the camera. The z of a screen point carries its depth, without which the way back could
// not pick one point on the ray.
TEST(CameraScreenToWorld, ScreenPointsRunBackToTheWorldPointsTheyCameFrom) {
  testing_support::TestWorld w;
  Screen::width = 1280;
  Screen::height = 720;
  GameObject* go = GameObject::Create("Cam");
  go->transform()->SetPosition({3, 2, -1});
  go->transform()->SetRotation(Euler(20, 135, 0));
  Camera* cam = go->AddComponent<Camera>();
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    cam->orthographic = ortho;
    cam->orthographicSize = 4;
    for (const Vector3 world : {Vector3{3, 2, 5}, Vector3{-4, 1, 2}, Vector3{0, -3, -8}}) {
      const Vector3 screen = cam->WorldToScreenPoint(world);
      // The 135 degree yaw looks towards +x and -z, so {3, 2, 5} lies behind the camera and is
      // skipped, while {0, -3, -8} lies in front and makes the round trip.
      if (screen.z <= 0) continue;  // behind the camera
      const Vector3 back = cam->ScreenToWorldPoint(screen);
      EXPECT_NEAR(back.x, world.x, 1e-3f);
      EXPECT_NEAR(back.y, world.y, 1e-3f);
      EXPECT_NEAR(back.z, world.z, 1e-3f);
    }
  }
}

TEST(CameraScreenToWorld, AnOrthographicCamerasCornerIsHalfItsViewAway) {
  testing_support::TestWorld w;
  Screen::width = 1000;
  Screen::height = 500;
  GameObject* go = GameObject::Create("Cam");
  go->transform()->SetPosition({1, 0, -10});
  Camera* cam = go->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5;
  cam->aspect = 2;
  // The half height is 5 and the half width 5 * 2 = 10, so the corner is at x 1 + 10 = 11 and y 5.
  // Depth 0 keeps the camera's z of -10.
  const Vector3 corner = cam->ScreenToWorldPoint({1000, 500, 0});
  EXPECT_NEAR(corner.x, 11, 1e-4f);
  EXPECT_NEAR(corner.y, 5, 1e-4f);
  EXPECT_NEAR(corner.z, -10, 1e-4f);
  // A perspective camera's point at depth 0 is the camera itself.
  cam->orthographic = false;
  // The sideways offset of a perspective view shrinks with the depth, so at 0 even a corner pixel
  // falls on the camera.
  const Vector3 eye = cam->ScreenToWorldPoint({1000, 500, 0});
  EXPECT_NEAR(eye.x, 1, 1e-4f);
  EXPECT_NEAR(eye.z, -10, 1e-4f);
}

}  // namespace
}  // namespace engine
