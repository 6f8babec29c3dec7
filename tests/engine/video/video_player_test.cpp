// The video player's clock: it plays on being enabled, calls loopPointReached once at the end of a
// clip that does not loop (and stops there), once per pass of a looping one, does not advance
// while disabled or while the game is paused, and Stop goes back to the start. Frames are 1/8 s.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "support/TestWorld.h"

namespace {

using engine::VideoPlayer;

class VideoPlayerClockTest : public ::testing::Test {
 protected:
  VideoPlayerClockTest() : w(0.125f) {
    player = engine::GameObject::Create("SplashVideo")->AddComponent<VideoPlayer>();
    player->length = 1;
    player->AddLoopPointReached([this](VideoPlayer* p) {
      ++ends;
      EXPECT_EQ(p, player);
    });
  }
  testing_support::TestWorld w;
  VideoPlayer* player = nullptr;
  int ends = 0;
};

TEST_F(VideoPlayerClockTest, AClipThatDoesNotLoopReportsItsEndOnceAndStops) {
  EXPECT_TRUE(player->isPlaying());  // playOnAwake: it started when enabled
  w.StepFrames(7);
  EXPECT_DOUBLE_EQ(player->time(), 0.875);
  EXPECT_EQ(ends, 0);
  w.StepFrames(1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->time(), 1);
  w.StepFrames(16);
  EXPECT_EQ(ends, 1);
  player->Stop();
  EXPECT_DOUBLE_EQ(player->time(), 0);
  player->Play();
  w.StepFrames(8);
  EXPECT_EQ(ends, 2);
}

TEST_F(VideoPlayerClockTest, ALoopingClipReportsEachPassAndGoesOn) {
  player->isLooping = true;
  w.StepFrames(8 * 3 + 2);
  EXPECT_EQ(ends, 3);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->time(), 0.25);
}

TEST_F(VideoPlayerClockTest, ItWaitsWhileDisabledOrPausedByTheTimeScale) {
  w.StepFrames(2);
  player->SetEnabled(false);
  w.StepFrames(20);
  EXPECT_DOUBLE_EQ(player->time(), 0.25);
  EXPECT_EQ(ends, 0);
  player->SetEnabled(true);  // playOnAwake plays it again, from where it stood
  w.SetTimeScale(0);
  w.StepFrames(20);
  EXPECT_DOUBLE_EQ(player->time(), 0.25);
  w.SetTimeScale(1);
  w.StepFrames(6);
  EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerClockTest, APlayerWithoutPlayOnAwakeWaitsForPlay) {
  engine::GameObject* go = engine::GameObject::Create("Idle");
  go->SetActive(false);
  auto* idle = go->AddComponent<VideoPlayer>();
  idle->playOnAwake = false;
  go->SetActive(true);
  idle->length = 0.5;
  int idleEnds = 0;
  idle->AddLoopPointReached([&](VideoPlayer*) { ++idleEnds; });
  w.StepFrames(8);
  EXPECT_FALSE(idle->isPlaying());
  EXPECT_DOUBLE_EQ(idle->time(), 0);
  idle->Play();
  w.StepFrames(4);
  EXPECT_EQ(idleEnds, 1);
}

}  // namespace
