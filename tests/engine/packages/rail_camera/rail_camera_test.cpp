// Rails, carts and the brain that shows the live virtual camera.
#include <gtest/gtest.h>

#include "engine/packages/rail_camera/CameraBrain.h"
#include "engine/packages/rail_camera/SmoothPath.h"
#include "engine/packages/rail_camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Compares each axis to within 0.001. It serves for directions and camera positions too, not just
// points on a rail.
void ExpectOnRail(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST(SmoothPath, LengthAndPointsFollowTheRailsObject) {
  testing_support::TestWorld w;
  w.world().CreateScene("rails");
  GameObject* rail = GameObject::Create("Rail");
  auto* path = rail->AddComponent<engine::SmoothPath>();
  ExpectOnRail(path->EvaluatePosition(3), {0, 0, 0}, "no waypoints: the object itself");
  EXPECT_FLOAT_EQ(path->PathLength(), 0);

  path->m_Waypoints = {{0, 0, 0}, {3, 0, 0}, {3, 0, 1}};
  rail->transform()->SetPosition({10, 0, 0});
  rail->transform()->SetLocalScale({2, 2, 2});
  // The legs are 3 and 1 long, doubled by the scale to 6 and 2; moving the object adds nothing.
  EXPECT_NEAR(path->PathLength(), 8, 1e-4f) << "the object's scale stretches the rail";
  const struct {
    float distance;
    Vector3 point;
    const char* what;
  } cases[] = {
      {-1, {10, 0, 0}, "before the start"}, {0, {10, 0, 0}, "start"},   {4, {14, 0, 0}, "on the first leg"},
      {7, {16, 0, 1}, "on the second leg"}, {8, {16, 0, 2}, "the end"}, {50, {16, 0, 2}, "past the end"},
  };
  // Distances are measured along the scaled rail: 7 is the whole first leg of 6 plus 1 on the
  // second, giving (16, 0, 1). Values outside 0 to 8 land on the nearer end.
  for (const auto& c : cases) ExpectOnRail(path->EvaluatePosition(c.distance), c.point, c.what);
  // The direction has unit length in spite of the object's scale of 2.
  ExpectOnRail(path->EvaluateTangent(7), {0, 0, 1}, "direction on the second leg");
}

TEST(DollyCart, RidesItsRailAtItsSpeedInScaledTimeAndStopsAtTheEnd) {
  testing_support::TestWorld w{0.1f};
  w.world().CreateScene("rails");
  auto* path = GameObject::Create("Rail")->AddComponent<engine::SmoothPath>();
  path->m_Waypoints = {{0, 0, 0}, {0, 0, 10}};
  GameObject* cartObj = GameObject::Create("Cart");
  auto* cart = cartObj->AddComponent<engine::DollyCart>();
  cart->m_Speed = 2;
  w.StepSeconds(1);
  ExpectOnRail(cartObj->transform()->position(), {0, 0, 0}, "no rail: the cart stays");

  // The second without a rail must not count: the cart is expected at 2 afterwards, not at 4.
  cart->m_Path = path;
  w.StepSeconds(1);
  ExpectOnRail(cartObj->transform()->position(), {0, 0, 2}, "2 m in a second");
  w.SetTimeScale(0.5f);
  // Two seconds at half time scale are one scaled second, so 2 m more, from 2 to 4.
  w.StepSeconds(2);
  ExpectOnRail(cartObj->transform()->position(), {0, 0, 4}, "half speed in slow time");
  w.SetTimeScale(1);
  // Ten seconds at 2 m/s would carry the cart from 4 to 24, far past the rail's end at 10.
  w.StepSeconds(10);
  ExpectOnRail(cartObj->transform()->position(), {0, 0, 10}, "stops at the end");
}

TEST(CameraBrain, ShowsTheHighestPriorityLiveCameraTheNewestAmongEquals) {
  testing_support::TestWorld w;
  w.world().CreateScene("shots");
  GameObject* brainObj = GameObject::Create("Brain");
  brainObj->AddComponent<engine::Camera>();
  brainObj->AddComponent<engine::CameraBrain>();
  GameObject* target = GameObject::Create("Target");
  target->transform()->SetPosition({0, 0, 10});

  // Calling order matters, since among shots of equal priority the one made live last wins.
  auto shot = [&](const char* name, Vector3 at) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(at);
    return o->AddComponent<engine::VirtualCamera>();
  };
  engine::VirtualCamera* first = shot("First", {1, 0, 0});
  w.StepFrames(1);
  ExpectOnRail(brainObj->transform()->position(), {1, 0, 0}, "the only live shot");

  engine::VirtualCamera* second = shot("Second", {2, 0, 0});
  second->LookAt = target->transform();
  w.StepFrames(1);
  ExpectOnRail(brainObj->transform()->position(), {2, 0, 0}, "the newer of equal priority");
  // The target at (0, 0, 10) minus the shot at (2, 0, 0) gives (-2, 0, 10).
  ExpectOnRail(brainObj->transform()->forward(), glm::normalize(Vector3{-2, 0, 10}), "turned to its target");

  first->Priority = 20;
  w.StepFrames(1);
  ExpectOnRail(brainObj->transform()->position(), {1, 0, 0}, "a higher priority wins over a newer one");

  first->gameObject()->SetActive(false);
  w.StepFrames(1);
  ExpectOnRail(brainObj->transform()->position(), {2, 0, 0}, "an inactive shot is not live");
  first->gameObject()->SetActive(true);
  // Second still has its default priority. The two must tie again here, so that becoming active
  // last is what puts First in front.
  first->Priority = 10;
  w.StepFrames(1);
  ExpectOnRail(brainObj->transform()->position(), {1, 0, 0}, "switched on again it is the newest");

  engine::Destroy(first->gameObject());
  // Both are destroyed before the next frame; a frame with Second alone would move the brain to
  // (2, 0, 0).
  engine::Destroy(second->gameObject());
  w.StepFrames(2);
  ExpectOnRail(brainObj->transform()->position(), {1, 0, 0}, "none live: the brain stays put");
}

}  // namespace
