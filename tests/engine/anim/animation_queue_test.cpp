// The legacy clip player's queue: the kennel's greeting then resting clip, the wolf's howl chain
// of five clips (one clip three times), PlayNow, a clip queued behind a looping one, and Play and
// Stop dropping the queue. Frames are 1/8 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "support/TestWorld.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::Assets;
using engine::GameObject;
using engine::QueueMode;

class AnimationQueueTest : public ::testing::Test {
 protected:
  AnimationQueueTest() : w(0.125f) {
    w.WriteFile("dog/Attack.anim.json", R"({ "name": "Attack", "length": 0.5 })");
    w.WriteFile("dog/Idled.anim.json", R"({ "name": "Idled", "length": 1, "loop": true })");
    w.WriteFile("dog/Run.anim.json", R"({ "name": "Run", "length": 0.5, "loop": true })");
    w.WriteFile("dog/StartHowling.anim.json", R"({ "name": "start Howling", "length": 0.25 })");
    w.WriteFile("dog/Howling.anim.json", R"({ "name": "Howling", "length": 0.5 })");
    w.WriteFile("dog/EndHowling.anim.json", R"({ "name": "End Howling", "length": 0.25 })");
    dog = GameObject::Create("Dog");
    anim = dog->AddComponent<Animation>();
    anim->playAutomatically = false;
    for (const char* c : {"dog/Attack", "dog/Idled", "dog/Run", "dog/StartHowling", "dog/Howling", "dog/EndHowling"})
      anim->clips.emplace_back(Assets::Load<AnimationClip>(c));
  }

  // The single playing clip's name, "" when none, "+" when several.
  std::string Playing() {
    std::string name;
    for (const char* c : {"Attack", "Idled", "Run", "start Howling", "Howling", "End Howling"}) {
      if (!anim->IsPlaying(c)) continue;
      if (!name.empty()) return "+";
      name = c;
    }
    return name;
  }

  testing_support::TestWorld w;
  GameObject* dog = nullptr;
  Animation* anim = nullptr;
};

TEST_F(AnimationQueueTest, TheGreetingPlaysOnceThenTheRestingClipQueuedEveryFrameTakesOver) {
  // As the kennel does: "Attack" queued with a cross-fade once, then "Idled" every frame.
  ASSERT_TRUE(anim->CrossFadeQueued("Attack", 0.125f));
  EXPECT_EQ(Playing(), "Attack");  // nothing was playing: at once
  std::vector<std::string> seen;
  for (int f = 0; f < 12; ++f) {
    ASSERT_TRUE(anim->CrossFadeQueued("Idled", 0.125f));
    w.StepFrames(1);
    seen.push_back(Playing());
  }
  // Attack's 0.5 s are four frames; Idled starts on the frame Attack ends and loops from then on.
  EXPECT_EQ(seen, (std::vector<std::string>{"Attack", "Attack", "Attack", "Idled", "Idled", "Idled", "Idled",
                                            "Idled", "Idled", "Idled", "Idled", "Idled"}));
  EXPECT_FLOAT_EQ(anim->GetState("Idled")->weight, 1);
  EXPECT_GT(anim->GetState("Idled")->time, 0.5f);  // never restarted by the entries behind it
}

TEST_F(AnimationQueueTest, TheHowlChainPlaysItsFiveClipsInOrder) {
  anim->Play("Run");
  w.StepFrames(1);
  // Run loops, so the chain waits until it is stopped by name.
  for (const char* c : {"start Howling", "Howling", "Howling", "Howling", "End Howling"})
    ASSERT_TRUE(anim->PlayQueued(c));
  w.StepFrames(4);
  EXPECT_EQ(Playing(), "Run");
  anim->Stop("Run");
  // Each start of a clip: a new name, or the same clip's time going back to its start.
  std::vector<std::string> starts;
  std::string prev;
  float prevTime = 0;
  for (int f = 0; f < 20; ++f) {
    w.StepFrames(1);
    const std::string now = Playing();
    const engine::AnimationState* s = now.empty() || now == "+" ? nullptr : anim->GetState(now);
    const float t = s ? s->time : 0;
    if (now != prev || t < prevTime) starts.push_back(now);
    prev = now;
    prevTime = t;
  }
  EXPECT_EQ(starts, (std::vector<std::string>{"start Howling", "Howling", "Howling", "Howling", "End Howling", ""}));
}

TEST_F(AnimationQueueTest, PlayNowStartsAtOnceAndKeepsWhatIsQueued) {
  anim->Play("Run");
  anim->PlayQueued("Attack");
  ASSERT_TRUE(anim->PlayQueued("Howling", QueueMode::PlayNow));
  EXPECT_EQ(Playing(), "Howling");  // Run stopped, as Play stops the others
  w.StepFrames(4);                  // Howling's 0.5 s
  EXPECT_EQ(Playing(), "Attack");
}

TEST_F(AnimationQueueTest, PlayAndStopDropTheQueueAndAnUnknownClipIsRefused) {
  anim->Play("Run");
  anim->PlayQueued("Attack");
  anim->Play("Howling");
  w.StepFrames(6);
  EXPECT_EQ(Playing(), "");  // Attack was dropped with the explicit Play

  anim->Play("Run");
  anim->CrossFadeQueued("Attack");
  anim->Stop();
  w.StepFrames(2);
  EXPECT_EQ(Playing(), "");

  w.ClearLogs();
  EXPECT_FALSE(anim->PlayQueued("Sit"));
  EXPECT_FALSE(w.logs().empty());
  w.StepFrames(1);
  EXPECT_EQ(Playing(), "");
}

TEST_F(AnimationQueueTest, QueueingEveryFrameBehindALoopKeepsTheQueueBounded) {
  anim->Play("Idled");
  for (int f = 0; f < 400; ++f) {
    anim->PlayQueued("Attack");
    w.StepFrames(1);
  }
  EXPECT_EQ(Playing(), "Idled");
  anim->Stop("Idled");
  // What is left plays one after the other: at most 32 entries of 0.5 s, four frames each.
  int attackFrames = 0;
  for (int f = 0; f < 200; ++f) {
    w.StepFrames(1);
    if (Playing() == "Attack") ++attackFrames;
  }
  EXPECT_EQ(attackFrames, 32 * 4);
  EXPECT_EQ(Playing(), "");
}

}  // namespace
