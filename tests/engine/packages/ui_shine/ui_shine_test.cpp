// The shine band's clock: a sweep of `duration` seconds, a rest of `interval` at the start while
// looping, one sweep that stays at the far end without looping, Stop and the scaled clock.
// Frames are 1/8 s.
#include <gtest/gtest.h>

#include <vector>

#include "engine/packages/ui_shine/UIShine.h"
#include "engine/scene/GameObject.h"
#include "support/TestWorld.h"

namespace {

using engine::UIShine;

UIShine* MakeShine(float duration, float interval, bool loop) {
  auto* go = engine::GameObject::Create("Shine");
  go->SetActive(false);
  auto* s = go->AddComponent<UIShine>();
  s->duration = duration;
  s->interval = interval;
  s->loop = loop;
  go->SetActive(true);
  return s;
}

std::vector<float> Track(testing_support::TestWorld& w, UIShine* s, int frames) {
  std::vector<float> out;
  for (int f = 0; f < frames; ++f) {
    w.StepFrames(1);
    out.push_back(s->location());
  }
  return out;
}

TEST(UIShineClockTest, ALoopingSweepRestsAtTheStartBetweenPasses) {
  testing_support::TestWorld w(0.125f);
  UIShine* s = MakeShine(0.5f, 0.25f, true);
  EXPECT_EQ(Track(w, s, 8), (std::vector<float>{0.25f, 0.5f, 0.75f, 0, 0, 0, 0.25f, 0.5f}));
}

TEST(UIShineClockTest, OneSweepStaysAtTheFarEndAndStopPutsItBack) {
  testing_support::TestWorld w(0.125f);
  UIShine* s = MakeShine(0.5f, 2, false);
  EXPECT_EQ(Track(w, s, 6), (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1, 1}));
  s->Play();
  EXPECT_EQ(Track(w, s, 1), (std::vector<float>{0.25f}));
  s->Stop();
  EXPECT_EQ(Track(w, s, 3), (std::vector<float>{0, 0, 0}));
}

TEST(UIShineClockTest, ItFollowsTheScaledClockAndReplaysWhenEnabledAgain) {
  testing_support::TestWorld w(0.125f);
  UIShine* s = MakeShine(1, 0, true);
  w.SetTimeScale(0);
  EXPECT_EQ(Track(w, s, 3), (std::vector<float>{0, 0, 0}));
  w.SetTimeScale(1);
  EXPECT_EQ(Track(w, s, 2), (std::vector<float>{0.125f, 0.25f}));
  s->gameObject()->SetActive(false);
  s->gameObject()->SetActive(true);  // playOnEnable starts the sweep over
  EXPECT_EQ(Track(w, s, 1), (std::vector<float>{0.125f}));
}

}  // namespace
