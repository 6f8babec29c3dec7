// The shine sweep of menu buttons: "_ShineLocation" of the image's own material runs 0 to 1.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/frontend/ShinerMover.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;

// A 0.25 s frame is a hundredth of the 25 s sweep: frame 1 reads 0.01, frame 50 reads 0.5 and
// frame 100 reads 1. Frame 101 only goes back to 0.
TEST(ShinerMoverTest, TheShineSweepsForTotalZSecondsHoldsAtOneForAFrameAndStartsAgain) {
  testing_support::TestWorld w(0.25f);
  w.world().CreateScene("menu");
  GameObject* button = GameObject::Create("Play");
  auto* image = button->AddComponent<engine::Image>();
  button->AddComponent<game::ShinerMover>();
  // Fetches the material on each call, so a replaced material is still the one read.
  auto shine = [&] { return image->material()->GetFloat("_ShineLocation"); };
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(shine(), 0.01f);
  w.StepFrames(49);
  EXPECT_FLOAT_EQ(shine(), 0.5f);
  w.StepFrames(50);  // 25 s
  EXPECT_FLOAT_EQ(shine(), 1.0f);
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(shine(), 0.0f);
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(shine(), 0.01f);
}

}  // namespace
