// The legacy clip player: play and cross-fade by name, isPlaying, clip lengths, state speed and
// time, events, curves, and bad curve bindings. Frames are 1/8 s.
#include <gtest/gtest.h>

#include <string>

#include "AnimProbes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "support/TestWorld.h"

namespace {

using anim_test::AnimCurveProbe;
using anim_test::AnimEventProbe;
using engine::Animation;
using engine::AnimationClip;
using engine::Assets;
using engine::GameObject;

// One object with an event probe and a player holding three clips. Tests that need curves build
// their own object and leave this one idle.
class LegacyAnimationTest : public ::testing::Test {
 protected:
  LegacyAnimationTest() : w(0.125f) {
    w.WriteFile("anim/SettingOn.anim.json",
                R"({ "length": 0.5, "events": [ { "time": 0.5, "function": "Say", "string": "open" } ] })");
    w.WriteFile("anim/Idle.anim.json",
                R"({ "length": 1, "loop": true, "events": [ { "time": 0, "function": "FootstepSfx" } ] })");
    // The only one of the three with a name of its own, so it is looked up as "Shoot"; the other
    // two go by the last part of their path.
    w.WriteFile("anim/Fire.anim.json", R"({ "name": "Shoot", "length": 0.25 })");
    go = GameObject::Create("Rifle");
    probe = go->AddComponent<AnimEventProbe>();
    anim = go->AddComponent<Animation>();
    // Each test starts its own clip, so a frame step must not start one first.
    anim->playAutomatically = false;
    for (const char* c : {"anim/SettingOn", "anim/Idle", "anim/Fire"}) anim->clips.emplace_back(Assets::Load<AnimationClip>(c));
  }

  testing_support::TestWorld w;
  GameObject* go = nullptr;
  AnimEventProbe* probe = nullptr;
  Animation* anim = nullptr;
};

TEST_F(LegacyAnimationTest, AClipThatDoesNotLoopStopsAndRewindsAtItsEnd) {
  EXPECT_EQ(anim->GetClipCount(), 3);
  ASSERT_NE(anim->GetClip("Shoot"), nullptr);  // a clip's own name wins over its file's
  EXPECT_FLOAT_EQ((*anim)["SettingOn"]->length(), 0.5f);
  EXPECT_FALSE(anim->isPlaying());

  ASSERT_TRUE(anim->Play("SettingOn"));
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_TRUE(anim->IsPlaying("SettingOn"));
  w.StepFrames(2);
  EXPECT_FLOAT_EQ((*anim)["SettingOn"]->time, 0.25f);
  EXPECT_FLOAT_EQ((*anim)["SettingOn"]->normalizedTime(), 0.5f);
  // Four frames of 0.125 s reach the 0.5 s length. The state is already rewound to 0 by then, so
  // the event count is what shows that the end was played.
  w.StepFrames(2);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ((*anim)["SettingOn"]->time, 0);
  EXPECT_EQ(probe->Count("Say open"), 1);  // the event on the last frame
  w.StepFrames(4);
  EXPECT_EQ(probe->Count("Say open"), 1);
}

TEST_F(LegacyAnimationTest, PlayStopsTheOthersButDoesNotRewindAPlayingState) {
  anim->Play("Idle");
  w.StepFrames(3);
  anim->Play("Idle");
  EXPECT_FLOAT_EQ(anim->GetState("Idle")->time, 0.375f);
  // Three frames and seven more make 1.25 s of a 1 s clip. The event at time 0 fires on the start
  // and again on the wrap at 1.0, hence two calls.
  w.StepFrames(7);  // looping: time keeps growing, the event fires every pass
  EXPECT_FLOAT_EQ(anim->GetState("Idle")->normalizedTime(), 1.25f);
  EXPECT_EQ(probe->Count("FootstepSfx"), 2);

  anim->Play("Shoot");
  EXPECT_FALSE(anim->IsPlaying("Idle"));
  EXPECT_FLOAT_EQ(anim->GetState("Idle")->time, 0);
  // State speed scales the time step, not the length: one frame adds 0.125 x 0.5 = 0.0625 s, a
  // quarter of the 0.25 s clip.
  anim->GetState("Shoot")->speed = 0.5f;
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(anim->GetState("Shoot")->length(), 0.25f);
  EXPECT_FLOAT_EQ(anim->GetState("Shoot")->normalizedTime(), 0.25f);
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());

  w.ClearLogs();
  EXPECT_FALSE(anim->Play("Reload"));
  EXPECT_EQ(anim->GetState("Reload"), nullptr);
  EXPECT_FALSE(w.logs().empty());
}

TEST_F(LegacyAnimationTest, CrossFadeBlendsInAndStopsWhatFadedOut) {
  anim->Play("Idle");
  w.StepFrames(2);
  // A fade of 0.25 s is two frames: the weights meet at 0.5 after the first, and Idle is stopped
  // on the second. SettingOn's time runs during the fade, so it ends at 0.25.
  anim->CrossFade("SettingOn", 0.25f);
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  EXPECT_TRUE(anim->IsPlaying("SettingOn"));
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(anim->GetState("Idle")->weight, 0.5f);
  EXPECT_FLOAT_EQ(anim->GetState("SettingOn")->weight, 0.5f);
  w.StepFrames(1);
  EXPECT_FALSE(anim->IsPlaying("Idle"));
  EXPECT_FLOAT_EQ(anim->GetState("SettingOn")->weight, 1);
  EXPECT_FLOAT_EQ(anim->GetState("SettingOn")->time, 0.25f);
}

TEST_F(LegacyAnimationTest, PlaysItsDefaultClipWhenEnabledAndHoldsWhileInactive) {
  GameObject* panel = GameObject::Create("Panel");
  // Inactive while it is put together, so that the clip is already set when activation enables the
  // component and starts it.
  panel->SetActive(false);
  auto* a = panel->AddComponent<Animation>();
  a->clip = Assets::Load<AnimationClip>("anim/Idle");
  panel->SetActive(true);
  EXPECT_TRUE(a->IsPlaying("Idle"));
  w.StepFrames(2);
  panel->SetActive(false);
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(a->GetState("Idle")->time, 0.25f);
  // Disabled before the object comes back, so this checks the component's own switch: the object
  // is active again and the time still holds at 0.25.
  a->SetEnabled(false);
  panel->SetActive(true);
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(a->GetState("Idle")->time, 0.25f);
}

TEST_F(LegacyAnimationTest, CurvesDriveFieldsByWeightAndStayWhenStopped) {
  w.WriteFile("anim/Slide.anim.json", R"({ "length": 1, "curves": [
    { "component": "AnimCurveProbe", "property": "camPosAnim.x", "keys": [ [0, 0], [1, 8] ] },
    { "path": "Door", "property": "localEulerAngles", "keys": [ [0, [0, 0, 0]], [1, [0, 80, 0]] ] } ] })");
  GameObject* obj = GameObject::Create("Slider");
  auto* probe2 = obj->AddComponent<AnimCurveProbe>();
  // The curve names only the x part; the 3 in y shows that the rest of the vector is left alone.
  probe2->camPosAnim = {0, 3, 0};
  GameObject* door = GameObject::Create("Door");
  // The curve's path "Door" is looked up below the object that carries the player, so the door has
  // to be its child.
  door->transform()->SetParent(obj->transform(), false);
  auto* a = obj->AddComponent<Animation>();
  a->playAutomatically = false;
  a->clip = Assets::Load<AnimationClip>("anim/Slide");
  a->Play();
  // 0.25 s into a 1 s clip is a quarter of each curve: x is 8 / 4 = 2 and the door's angle 80 / 4
  // = 20.
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(probe2->camPosAnim.x, 2);
  EXPECT_FLOAT_EQ(probe2->camPosAnim.y, 3);
  EXPECT_NEAR(door->transform()->localEulerAngles().y, 20, 1e-3);
  // Stopping writes nothing back: the fields keep the last values the curves gave them.
  a->Stop();
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(probe2->camPosAnim.x, 2);
  w.StepFrames(1);
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(LegacyAnimationTest, AStatePlayedBackwardsFromItsEndRunsToTheStartAndStops) {
  w.WriteFile("anim/LieDown.anim.json", R"({ "length": 1, "curves": [
    { "component": "AnimCurveProbe", "property": "camPosAnim.x", "keys": [ [0, 0], [1, 8] ] } ] })");
  GameObject* obj = GameObject::Create("Hostage");
  auto* pose = obj->AddComponent<AnimCurveProbe>();
  auto* a = obj->AddComponent<Animation>();
  a->playAutomatically = false;
  a->clips = {Assets::Load<AnimationClip>("anim/LieDown")};
  // A reference to the player's own state, so the speed and time set here are what Play starts
  // from.
  engine::AnimationState& s = *a->GetState("LieDown");
  s.speed = -1;
  s.time = s.length();
  // Paused: the state waits at its end rather than counting as finished.
  w.SetTimeScale(0);
  a->Play("LieDown");
  w.StepFrames(2);
  EXPECT_TRUE(a->IsPlaying("LieDown"));
  EXPECT_FLOAT_EQ(pose->camPosAnim.x, 8);
  w.SetTimeScale(1);
  // Two frames at speed -1 take the time from 1 to 0.75, where the curve gives 0.75 x 8 = 6.
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(s.time, 0.75f);
  EXPECT_FLOAT_EQ(pose->camPosAnim.x, 6);
  // Seven frames back in all leave 0.125 s, so x is 1 and the state still plays; the next two
  // frames cover the rest.
  w.StepFrames(5);
  EXPECT_TRUE(a->IsPlaying("LieDown"));
  EXPECT_FLOAT_EQ(pose->camPosAnim.x, 1);
  w.StepFrames(2);
  EXPECT_FALSE(a->IsPlaying("LieDown"));
  EXPECT_FLOAT_EQ(pose->camPosAnim.x, 0);  // the first frame's pose stays
  EXPECT_FLOAT_EQ(s.time, 0);
}

TEST_F(LegacyAnimationTest, CurvesThatNameNoPropertyAreReportedOnce) {
  // Four bindings that cannot work, in order: an unknown property, a string field, one number for
  // a vector, and a missing child. The fifth is sound and must run in spite of them, reaching 2
  // halfway from 1 to 3.
  w.WriteFile("anim/Broken.anim.json", R"({ "length": 1, "loop": true, "curves": [
    { "component": "AnimCurveProbe", "property": "nothing", "keys": [ [0, 1] ] },
    { "component": "AnimCurveProbe", "property": "label", "keys": [ [0, 1] ] },
    { "component": "AnimCurveProbe", "property": "camPosAnim", "keys": [ [0, 1] ] },
    { "path": "Gone", "property": "localScale", "keys": [ [0, [1, 1, 1]] ] },
    { "component": "AnimCurveProbe", "property": "amount", "keys": [ [0, 1], [1, 3] ] } ] })");
  GameObject* obj = GameObject::Create("Broken");
  auto* probe2 = obj->AddComponent<AnimCurveProbe>();
  auto* a = obj->AddComponent<Animation>();
  a->clip = Assets::Load<AnimationClip>("anim/Broken");
  a->Play();
  w.StepFrames(4);
  EXPECT_FLOAT_EQ(probe2->amount, 2);  // the good curve still runs
  EXPECT_TRUE(w.HasError("\"nothing\""));
  EXPECT_TRUE(w.HasError("\"label\""));
  EXPECT_TRUE(w.HasError("\"Gone\""));
  EXPECT_TRUE(w.HasError("has 1 values"));
  EXPECT_EQ(probe2->camPosAnim.x, 0);  // one value for a vector: skipped
  // The clip loops and keeps running its curves, so an error logged per frame would raise this
  // count over the next four frames.
  const size_t errors = w.Errors().size();
  w.StepFrames(4);
  EXPECT_EQ(w.Errors().size(), errors);
}

}  // namespace
