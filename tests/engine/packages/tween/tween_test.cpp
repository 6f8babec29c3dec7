// The tween component moving its own object: an anchored move, a fade of the canvas group, eases,
// rewind after a partial run, restart with its delay, pause, loops, and the scaled game clock.
// Frames are 1/8 s.
#include <gtest/gtest.h>

#include <vector>

#include "engine/packages/tween/TweenAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

using engine::TweenAnimation;
using engine::TweenEase;
using engine::TweenKind;

// Restarts its tween from its own Update when asked, as the menu's handlers do from a button.
class TweenKicker : public engine::Behaviour {
 public:
  TweenAnimation* tween = nullptr;
  bool kick = false;
  void Update() override {
    // The request is cleared even when no tween is set, and one kick gives exactly one restart.
    if (kick && tween) tween->Restart();
    kick = false;
  }
};

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : w(0.125f) {
    go = engine::GameObject::Create("Card");
    rt = go->AddComponent<engine::RectTransform>();
    group = go->AddComponent<engine::CanvasGroup>();
    // No tween here starts at -50 or 7, so reading these values later shows that nothing has
    // written the position.
    rt->anchoredPosition = {-50, 7};
  }
  // The fields are set after AddComponent returns, so automatic play has to wait for the first
  // frame; starting inside AddComponent would use defaults. The ease is always linear, which lets
  // the tests work out positions by counting frames.
  TweenAnimation* Add(TweenKind kind, engine::Vector3 from, engine::Vector3 to, float duration, float delay = 0,
                      int loops = 1, bool autoPlay = true) {
    auto* t = go->AddComponent<TweenAnimation>();
    t->kind = kind;
    t->from = from;
    t->to = to;
    t->duration = duration;
    t->delay = delay;
    t->loops = loops;
    t->autoPlay = autoPlay;
    t->ease = TweenEase::Linear;
    return t;
  }
  float X() const { return rt->anchoredPosition.x; }

  testing_support::TestWorld w;
  engine::GameObject* go = nullptr;
  engine::RectTransform* rt = nullptr;
  engine::CanvasGroup* group = nullptr;
};

TEST_F(TweenTest, AnAnchoredMovePlaysOnTheFirstFrameAndEndsAtItsTarget) {
  auto* t = Add(TweenKind::AnchorPos, {0, 0, 0}, {100, 200, 0}, 1);
  EXPECT_FLOAT_EQ(X(), -50);  // nothing before the first frame
  w.StepFrames(1);
  // The first frame already counts: 1/8 of the way to (100, 200) is (12.5, 25). Eight frames
  // finish the move.
  EXPECT_FLOAT_EQ(X(), 12.5f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 25);
  w.StepFrames(3);
  EXPECT_FLOAT_EQ(X(), 50);
  EXPECT_TRUE(t->isPlaying());
  w.StepFrames(4);
  EXPECT_FLOAT_EQ(X(), 100);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 200);
  EXPECT_TRUE(t->isComplete());
  EXPECT_FALSE(t->isPlaying());
  t->Play();  // a finished tween stays at its end until rewound
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(X(), 100);
}

TEST_F(TweenTest, AFadeDrivesTheGroupsAlphaAndMovesNothingElse) {
  const engine::Vector3 scale = go->transform()->localScale();
  // A fade uses only x as its alpha. The nines in y and z would show up in the checks if they
  // reached anything.
  Add(TweenKind::Fade, {1, 9, 9}, {0, 9, 9}, 0.5f);
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FLOAT_EQ(X(), -50);
  EXPECT_EQ(go->transform()->localScale(), scale);
}

TEST_F(TweenTest, LocalMoveAndScaleDriveTheTransform) {
  Add(TweenKind::LocalMove, {0, 0, 0}, {4, 0, -8}, 1);
  Add(TweenKind::Scale, {0, 0, 0}, {2, 2, 2}, 0.5f);
  // Two frames are a quarter of the one second move but half of the half second scale, so the two
  // tweens on one object keep separate clocks.
  w.StepFrames(2);
  EXPECT_EQ(go->transform()->localPosition(), engine::Vector3(1, 0, -2));
  EXPECT_EQ(go->transform()->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(TweenTest, EasesMeetAtTheEndsAndShapeTheMiddle) {
  struct Case {
    TweenEase ease;
    float at, expected;
  };
  // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and at
  // 0.75 it mirrors that to 0.875.
  const std::vector<Case> cases = {
      {TweenEase::Linear, 0.25f, 0.25f},   {TweenEase::OutQuad, 0.5f, 0.75f},  {TweenEase::InOutQuad, 0.25f, 0.125f},
      {TweenEase::InOutQuad, 0.75f, 0.875f}, {TweenEase::OutBack, 0.0f, 0.0f}, {TweenEase::OutBack, 1.0f, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(TweenAnimation::Eased(c.ease, c.at), c.expected, 1e-5f) << c.at;
  for (TweenEase e : {TweenEase::Linear, TweenEase::OutQuad, TweenEase::InOutQuad})
    EXPECT_FLOAT_EQ(TweenAnimation::Eased(e, 1), 1);
  EXPECT_GT(TweenAnimation::Eased(TweenEase::OutBack, 0.7f), 1);  // overshoots on the way
}

TEST_F(TweenTest, RewindAfterAPartialRunGoesBackToTheStartAndStops) {
  auto* t = Add(TweenKind::AnchorPos, {0, 0, 0}, {80, 0, 0}, 1);
  w.StepFrames(3);
  EXPECT_FLOAT_EQ(X(), 30);
  t->Rewind();
  // Rewind writes the start pose itself, before any frame runs, and leaves the tween stopped until
  // Play.
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FALSE(t->isPlaying());
  w.StepFrames(3);
  EXPECT_FLOAT_EQ(X(), 0);
  t->Play();
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(X(), 10);
}

TEST_F(TweenTest, PauseHoldsThePoseAndPlayResumesFromIt) {
  auto* t = Add(TweenKind::AnchorPos, {0, 0, 0}, {80, 0, 0}, 1);
  w.StepFrames(2);
  t->Pause();
  w.StepFrames(3);
  // The three paused frames add nothing: two frames at 10 each give 20, and the next one after
  // Play gives 30.
  EXPECT_FLOAT_EQ(X(), 20);
  t->Play();
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(X(), 30);
}

TEST_F(TweenTest, RestartRunsTheDelayAgainFromTheStartPose) {
  // The delay takes two frames and the move four, at 20 a frame, so the target is reached on the
  // sixth.
  auto* t = Add(TweenKind::AnchorPos, {0, 0, 0}, {80, 0, 0}, 0.5f, /*delay=*/0.25f);
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(X(), 0);  // the start pose during the delay
  w.StepFrames(5);
  EXPECT_FLOAT_EQ(X(), 80);
  t->Restart();
  EXPECT_FLOAT_EQ(X(), 0);
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(X(), 0);  // the delay again
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(X(), 20);
  t->Complete();
  EXPECT_FLOAT_EQ(X(), 80);
  EXPECT_TRUE(t->isComplete());
}

TEST_F(TweenTest, LoopsRestartFromTheStartAndMinusOneNeverEnds) {
  auto* twice = Add(TweenKind::AnchorPos, {0, 0, 0}, {40, 0, 0}, 0.5f, /*delay=*/0.25f, /*loops=*/2);
  std::vector<float> xs;
  for (int f = 0; f < 11; ++f) {
    w.StepFrames(1);
    xs.push_back(X());
  }
  // The delay runs once, before the first pass, and each pass takes four frames at 10 each. The
  // frame that ends the first pass shows 0 and not 40, since it already belongs to the second;
  // only the last pass reaches 40 and holds it.
  EXPECT_EQ(xs, (std::vector<float>{0, 0, 10, 20, 30, 0, 10, 20, 30, 40, 40}));
  EXPECT_TRUE(twice->isComplete());

  auto* ever = Add(TweenKind::Fade, {0, 0, 0}, {1, 0, 0}, 0.5f, 0, /*loops=*/-1);
  w.StepFrames(1);  // its first frame
  // In all 203 frames run, which is 50 full passes of four and three more, so the alpha stands at
  // 0.75.
  w.StepFrames(4 * 50 + 2);
  EXPECT_TRUE(ever->isPlaying());
  EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
}

TEST_F(TweenTest, ARestartFromAnUpdateMovesInThatSameFrame) {
  auto* t = Add(TweenKind::AnchorPos, {0, 0, 0}, {80, 0, 0}, 1);
  // Creation order is the point: the tween exists before the handler, yet the restart must still
  // move it in the same frame. The 10 below is one step from the start, so tweens have to advance
  // after the Update calls; stepping earlier would leave it at 0.
  auto* kicker = engine::GameObject::Create("Handler")->AddComponent<TweenKicker>();  // made after the tween
  kicker->tween = t;
  w.StepFrames(4);
  EXPECT_FLOAT_EQ(X(), 40);
  kicker->kick = true;
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(X(), 10);
  // Disabled, it holds; enabled again, it goes on.
  t->SetEnabled(false);
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(X(), 10);
  t->SetEnabled(true);
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(X(), 20);
}

TEST_F(TweenTest, RunsOnScaledTimeAndWaitsForPlayWithoutAutoPlay) {
  auto* t = Add(TweenKind::AnchorPos, {0, 0, 0}, {80, 0, 0}, 1, 0, 1, /*autoPlay=*/false);
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(X(), -50);
  t->Play();
  // Play places the start pose at once, even though the tween had left the card at -50 until now.
  EXPECT_FLOAT_EQ(X(), 0);
  w.SetTimeScale(0);
  w.StepFrames(4);
  EXPECT_FLOAT_EQ(X(), 0);
  w.SetTimeScale(0.5f);
  w.StepFrames(2);
  // Two frames at half speed add up to 1/8 s of game time, one step of 10.
  EXPECT_FLOAT_EQ(X(), 10);
}

}  // namespace
