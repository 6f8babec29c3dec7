// A camera path moves its object along its points over its time, from the first point each time
// its object is switched on, keeping the look-at point ahead.
#include <gtest/gtest.h>

#include "engine/packages/camera_path/CameraPath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::camera_path::CameraPath;
using engine::camera_path::CameraPathAnimator;

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// The fraction is measured over the summed legs, not per point. With legs of 3 and 1 the whole is
// 4, so 0.5 lands 2 along the first leg and 0.875 is 3.5, half way up the second.
TEST(CameraPath, PointsAtAFractionOfTheWholeLength) {
  testing_support::TestWorld w;
  w.world().CreateScene("shots");
  auto* path = GameObject::Create("Shot")->AddComponent<CameraPath>();
  path->points = {{0, 0, 0}, {3, 0, 0}, {3, 0, 1}};  // legs of 3 and 1
  ExpectNear(path->PointAt(0), {0, 0, 0}, "start");
  ExpectNear(path->PointAt(0.5f), {2, 0, 0}, "half of 4 m");
  ExpectNear(path->PointAt(0.875f), {3, 0, 0.5f}, "on the second leg");
  ExpectNear(path->PointAt(1), {3, 0, 1}, "end");
  ExpectNear(path->PointAt(2), {3, 0, 1}, "past the end");
  // A single point has no length to divide by, and any fraction must still give that point.
  path->points = {{5, 1, 5}};
  ExpectNear(path->PointAt(0.5f), {5, 1, 5}, "one point");
}

TEST(CameraPath, TheAnimatorStartsOverWheneverItsObjectIsSwitchedOn) {
  testing_support::TestWorld w{0.1f};
  w.world().CreateScene("shots");
  GameObject* camera = GameObject::Create("Camera");
  GameObject* shot = GameObject::Create("Shot");
  // Switched off before the components are added, so the path, target and time are all set by the
  // time the animator is first enabled.
  shot->SetActive(false);
  auto* path = shot->AddComponent<CameraPath>();
  path->points = {{0, 2, -10}, {10, 2, -10}};
  path->useLookAt = true;
  path->lookAt = {5, 2, 0};
  auto* animator = shot->AddComponent<CameraPathAnimator>();
  // The animator sits on the shot but moves this other object, so switching the shot off never
  // hides the camera.
  animator->animationObject = camera;
  animator->pathTime = 2;
  w.StepSeconds(1);
  ExpectNear(camera->transform()->position(), {0, 0, 0}, "idle while off");

  shot->SetActive(true);
  // No frame has run since SetActive, so enabling itself must place the camera; otherwise one
  // frame would show the old position.
  ExpectNear(camera->transform()->position(), {0, 2, -10}, "first point at once");
  w.StepSeconds(1);
  // One second of pathTime 2 is half of the 10 long path, hence x = 5. The look-at point then lies
  // straight ahead along +z.
  ExpectNear(camera->transform()->position(), {5, 2, -10}, "half way after half the time");
  ExpectNear(camera->transform()->forward(), {0, 0, 1}, "looking at the point");
  // Four seconds have now run against a path time of two, so the camera must hold the last point
  // and not wrap.
  w.StepSeconds(3);
  ExpectNear(camera->transform()->position(), {10, 2, -10}, "stays at the end");

  shot->SetActive(false);
  shot->SetActive(true);
  ExpectNear(camera->transform()->position(), {0, 2, -10}, "again from the start");
}

}  // namespace
