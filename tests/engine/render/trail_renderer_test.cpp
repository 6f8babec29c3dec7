// The trail renderer as state: points laid as its object moves, aged out after `time`.
#include <gtest/gtest.h>

#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::TrailRenderer;

class TrailRendererTest : public ::testing::Test {
 protected:
  TrailRendererTest() : w(0.1f) {
    rocket = GameObject::Create("Rocket");
    trail = rocket->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
  }
  // One frame with the rocket moved to x first.
  void FlyTo(float x) {
    rocket->transform()->SetPosition({x, 0, 0});
    w.StepFrames(1);
  }

  testing_support::TestWorld w;
  GameObject* rocket = nullptr;
  TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, PointsAreLaidAsTheObjectMovesAndAgeOutAfterTheTime) {
  EXPECT_EQ(trail->positionCount(), 0);
  FlyTo(0);
  EXPECT_EQ(trail->positionCount(), 1);
  FlyTo(0.3f);  // nearer than the minimum vertex distance
  EXPECT_EQ(trail->positionCount(), 1);
  FlyTo(1);
  FlyTo(2);
  ASSERT_EQ(trail->positionCount(), 3);
  EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 0);
  EXPECT_FLOAT_EQ(trail->GetPosition(2).x, 2);
  EXPECT_EQ(trail->GetPosition(3), engine::Vector3(0, 0, 0));

  // Standing still, the points go one by one, oldest first, `time` after each was laid.
  w.StepFrames(3);  // 0.6 s after the first point, 0.4 s after the second
  ASSERT_EQ(trail->positionCount(), 2);
  EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 1);
  w.StepFrames(3);
  // All aged out: a trail standing still keeps only the point where it stands.
  ASSERT_EQ(trail->positionCount(), 1);
  EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 2);
}

TEST_F(TrailRendererTest, NotEmittingLaysNothingAndClearEmptiesTheTrail) {
  FlyTo(0);
  FlyTo(1);
  trail->emitting = false;
  FlyTo(2);
  EXPECT_EQ(trail->positionCount(), 2);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  trail->emitting = true;
  FlyTo(3);
  ASSERT_EQ(trail->positionCount(), 1);
  EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 3);
}

TEST_F(TrailRendererTest, ASwitchedOffTrailKeepsItsPoints) {
  FlyTo(0);
  FlyTo(1);
  rocket->SetActive(false);
  w.StepFrames(10);
  rocket->SetActive(true);
  EXPECT_EQ(trail->positionCount(), 2);
  trail->SetEnabled(false);
  FlyTo(5);
  EXPECT_EQ(trail->positionCount(), 2);
}

}  // namespace
