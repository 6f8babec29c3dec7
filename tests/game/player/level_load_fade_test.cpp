// The level fade on its own: the black opening that holds for the scene's first 0.8 s and then
// clears, and the closing fade that reaches black and then opens the game-over screen.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/player/LevelLoadFade.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using testing_support::Obj;

// The fade object starts inactive, under a canvas and with its image switched off, so a test can
// see FadeAndLoadLevel undo each of the three.
class LevelFade : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.world().CreateScene("1");
    Obj("Level").With<GameOverAndCompleteHandler>().Build();
    GameObject* canvas = Obj("Canvas").Children({Obj("Fade").Inactive().With<engine::Image>().With<LevelLoadFade>()}).Build();
    // Fetched before any fade runs: starting one detaches the object from the canvas, after which
    // GetChild(0) would no longer reach it.
    fadeObj_ = canvas->transform()->GetChild(0)->gameObject();
    fade_ = fadeObj_->GetComponent<LevelLoadFade>();
    image_ = fadeObj_->GetComponent<engine::Image>();
    image_->SetEnabled(false);
    fade_->LevelLoadFadeobj = fadeObj_;
    fade_->fadeImage = image_;
  }
  // Counts the log lines that read exactly "Game over"; each comparison adds 0 or 1.
  int GameOvers() const {
    int n = 0;
    for (const auto& line : w_.logs()) n += line.text == "Game over";
    return n;
  }

  testing_support::TestWorld w_;
  GameObject* fadeObj_ = nullptr;
  LevelLoadFade* fade_ = nullptr;
  engine::Image* image_ = nullptr;
};

TEST_F(LevelFade, TheOpeningHoldsBlackForTheScenesFirstMomentThenClears) {
  fade_->FadeAndLoadLevel(engine::Color(0, 0, 0, 1), 1.5f, true);
  EXPECT_TRUE(fadeObj_->activeSelf());
  EXPECT_TRUE(image_->enabled());
  EXPECT_EQ(fadeObj_->layer, 14);
  EXPECT_EQ(fadeObj_->transform()->parent(), nullptr) << "detached from its canvas";
  while (engine::Time::timeSinceLevelLoad < 0.75f) w_.StepFrames(1);
  EXPECT_EQ(image_->color, engine::Color(0, 0, 0, 1));
  // From about 0.75 s this ends near 1.55 s. Clearing began at 0.8 s, so 0.75 s of its 1.5 s has
  // run and alpha is about a half.
  w_.StepSeconds(0.8f);
  EXPECT_NEAR(image_->color.a, 0.5f, 0.03f);
  EXPECT_EQ(image_->color.r, 0);
  // Reaches about 2.25 s, just short of the end at 0.8 + 1.5 = 2.3 s; the next 0.1 s passes it.
  w_.StepSeconds(0.7f);
  EXPECT_TRUE(fadeObj_->activeSelf());
  w_.StepSeconds(0.1f);
  EXPECT_FALSE(fadeObj_->activeSelf());
  EXPECT_EQ(GameOvers(), 0);
}

TEST_F(LevelFade, TheDeathFadeReachesBlackThenOpensTheGameOverScreenOnce) {
  // Leaves the scene's first 0.8 s behind before the closing fade starts.
  w_.StepSeconds(3);
  fade_->FadeAndLoadLevel(engine::Color(0, 0, 0, 1), 2.0f, false);
  EXPECT_LT(image_->color.a, 0.01f) << "it starts clear";
  w_.StepSeconds(1.0f);
  EXPECT_NEAR(image_->color.a, 0.5f, 0.03f);
  EXPECT_EQ(GameOvers(), 0);
  // Brings the total to 2.05 s, just past the 2 s fade.
  w_.StepSeconds(1.05f);
  EXPECT_EQ(image_->color.a, 1);
  EXPECT_EQ(GameOvers(), 1);
  EXPECT_TRUE(fadeObj_->activeSelf()) << "the black stays a second over the screen";
  w_.StepSeconds(1.05f);
  EXPECT_FALSE(fadeObj_->activeSelf());
  EXPECT_EQ(GameOvers(), 1);
}

TEST_F(LevelFade, AFadeWithoutItsImageIsSwallowed) {
  fade_->fadeImage = nullptr;
  fade_->FadeAndLoadLevel(engine::Color(0, 0, 0, 1), 1.0f, false);
  // Twice the fade's length, so a game over would have had time to show up.
  w_.StepSeconds(2);
  EXPECT_EQ(GameOvers(), 0);
  EXPECT_TRUE(w_.Errors().empty());
}

}  // namespace
}  // namespace game
