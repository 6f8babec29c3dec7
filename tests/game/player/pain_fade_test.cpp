// The pain flash's two sequences.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "game/player/PainFade.h"
#include "support/TestWorld.h"

namespace game {
namespace {

class PainFadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.world().CreateScene("1");
    engine::GameObject* go = engine::GameObject::Create("PainFade");
    image_ = go->AddComponent<engine::Image>();
    fade_ = go->AddComponent<PainFade>();
    fade_->Init();
  }
  testing_support::TestWorld w_;
  engine::Image* image_ = nullptr;
  PainFade* fade_ = nullptr;
};

// Time runs 1.15 times faster than the frames: clear after 0.5 / 1.15 s, over after 1.5 / 1.15 s.
TEST_F(PainFadeTest, FadeInClearsAfterItsLengthOver115AndRunsOnToThreeLengths) {
  // Starting the coroutine runs it up to its first wait, so the image is already coloured before
  // any frame is stepped.
  engine::CoroutineHandle run = fade_->StartCoroutine(fade_->FadeIn(engine::Color(1, 0, 0, 1.4f), 0.5f));
  EXPECT_EQ(image_->color.r, 1);
  EXPECT_GT(image_->color.a, 0.9f);  // the colour's alpha is clamped to 1
  EXPECT_LE(image_->color.a, 1.0f);
  // The image clears at 0.5 / 1.15 = 0.435 s, between this check at 0.40 s and the next at 0.45 s.
  w_.StepSeconds(0.40f);
  EXPECT_GT(image_->color.a, 0);
  w_.StepSeconds(0.05f);
  EXPECT_EQ(image_->color.a, 0);
  EXPECT_FALSE(run->done());
  // 1.25 s in total, short of the end at 1.5 / 1.15 = 1.304 s; the next step reaches 1.35 s.
  w_.StepSeconds(0.8f);
  EXPECT_FALSE(run->done());
  w_.StepSeconds(0.1f);
  EXPECT_TRUE(run->done());
}

TEST_F(PainFadeTest, BombFlashTakes51StepsThenHidesItsObject) {
  fade_->StartCoroutine(fade_->BombFadeIn());
  // The alpha is a countdown from 50 divided by 20 and, unlike in FadeIn, isn't clamped to 1. It
  // reaches 0 after 50 frames, and one more hides the object.
  EXPECT_FLOAT_EQ(image_->color.a, 2.5f);
  w_.StepFrames(1);
  EXPECT_FLOAT_EQ(image_->color.a, 49.0f / 20.0f);
  w_.StepFrames(49);
  EXPECT_FLOAT_EQ(image_->color.a, 0);
  EXPECT_TRUE(fade_->gameObject()->activeSelf());
  w_.StepFrames(1);
  EXPECT_FALSE(fade_->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game
