// The slide carousel: drag inside the band, fling, slow down, snap the nearest slide to the
// centre.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/frontend/ScrollingSystem.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::ScrollingSystem;

// An orthographic camera 20 x 10 world units over a 1000 x 500 screen: 50 px per unit, the
// world origin at the screen's centre. Four slides 2 units wide, the first at the centre.
class ScrollingSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::width = 1000;
    engine::Screen::height = 500;
    w.WritePrefab("menu/Slide", R"({ "name": "Slide", "scale": [2, 2, 1],
        "components": [ { "type": "SpriteRenderer" } ] })");
    w.world().CreateScene("menu");
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->aspect = 2;
    GameObject* row = GameObject::Create("Slides");
    row->SetActive(false);
    carousel = row->AddComponent<ScrollingSystem>();
    for (int i = 0; i < 4; ++i) carousel->SlideBlueprints.push_back(w.world().LoadPrefab("menu/Slide"));
    Pointer(0, 0);
    row->SetActive(true);
  }
  engine::InputSystem& input() { return w.world().GetSystem<engine::InputSystem>(); }
  void Pointer(float worldX, float worldY) { input().SetMousePosition({500 + 50 * worldX, 250 + 50 * worldY, 0}); }
  float X(int slide) const { return carousel->Slides.at(slide)->transform()->position().x; }
  // Presses at the pointer, drags by `dx` world units on the next frame and lets go after `seconds`.
  void Drag(float fromY, float dx, float seconds) {
    Pointer(0, fromY);
    input().SetMouseButton(0, true);
    w.StepFrames(1);
    Pointer(dx, fromY);
    w.StepSeconds(seconds - w.dt());
    input().SetMouseButton(0, false);
    w.StepFrames(1);
  }

  testing_support::TestWorld w;
  ScrollingSystem* carousel = nullptr;
};

TEST_F(ScrollingSystemTest, SlidesAreLaidOutInARowAndScaledAndFadedByDistance) {
  w.StepFrames(1);
  ASSERT_EQ(carousel->length, 4);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(X(i), 2.0f * i);
  EXPECT_FLOAT_EQ(carousel->screenSize.x, 10);
  EXPECT_FLOAT_EQ(carousel->screenSize.y, 5);
  // Slide 2 is 4 units out, against half the corner's x of 10: scale 0.5 * 0.8 + 1 * 0.2 = 0.6 of 2.
  EXPECT_NEAR(carousel->Slides.at(2)->transform()->localScale().x, 1.2f, 1e-5);
  EXPECT_NEAR(carousel->Slides.at(2)->GetComponent<engine::SpriteRenderer>()->color.a, 0.6f, 1e-5);
  EXPECT_NEAR(carousel->Slides.at(0)->GetComponent<engine::SpriteRenderer>()->color.a, 1.0f, 1e-5);
}

TEST_F(ScrollingSystemTest, ADragFlingsSlowsDownAndSnapsTheNearestSlideToTheCentre) {
  w.StepFrames(1);
  Drag(0, 2, 0.5f);
  EXPECT_FALSE(carousel->isDrawerGrabbed);
  EXPECT_NEAR(carousel->speed, 4 - w.dt(), 0.02);  // 2 units in 0.5 s, one frame of damping
  EXPECT_TRUE(carousel->TEMPsimulateInertia);
  w.StepSeconds(3.9f);
  EXPECT_GT(carousel->speed, 0);
  w.StepSeconds(0.2f);
  EXPECT_FALSE(carousel->TEMPsimulateInertia);
  // 2 dragged plus 8 of inertia: slide 0 is the nearest, about 10 units out, and comes back in
  // about SnapTime, fast enough to pass the stop window within one frame.
  EXPECT_NEAR(X(0), 10, 0.3);
  EXPECT_TRUE(carousel->TEMPisSnap);
  w.StepSeconds(1.1f);
  EXPECT_NEAR(X(0), 0, 0.15);
  EXPECT_EQ(carousel->speed, 0);
  w.StepSeconds(3);
  EXPECT_NEAR(X(0), 0, 0.15);
  EXPECT_NEAR(X(1), 2, 0.15);
}

TEST_F(ScrollingSystemTest, APressOutsideTheBandDoesNotDrag) {
  w.StepFrames(1);
  Drag(1.5f, 3, 0.5f);  // the band is y -1..1 (slide 0's height of 2)
  EXPECT_FALSE(carousel->isDrawerGrabbed);
  EXPECT_EQ(carousel->speed, 0);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(X(i), 2.0f * i);
}

TEST_F(ScrollingSystemTest, ADragWhileTheGameIsPausedReleasesWithoutSpeed) {
  w.StepFrames(1);
  w.SetTimeScale(0);  // no frame time: the drag lasts 0 s
  Drag(0, 2, 0.2f);
  EXPECT_EQ(carousel->timeTakenToDrag, 0);
  EXPECT_EQ(carousel->speed, 0);
  w.SetTimeScale(1);
  w.StepSeconds(2.5f);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(X(i)));
  EXPECT_NEAR(X(0), 0, 0.15);  // snapped back from where the drag left it
}

}  // namespace
