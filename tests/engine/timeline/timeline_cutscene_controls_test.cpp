// What cutscene code does to a director: the stop-play-resume-rewind restart, a mute toggled
// mid-play with the graph rebuilt and the time put back, a mute only evaluated, the stopped
// event heard and dropped by one listener, and a camera moved by an animation track.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TimelineProbes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"

namespace {

using engine::GameObject;
using engine::PlayableDirector;
using engine::PlayState;
using Calls = std::vector<std::string>;

const char* kTwoVoices = R"({ "duration": 3, "tracks": [
  { "type": "signal", "name": "English", "markers": [ { "time": 0.5, "method": "Say", "arg": "en1" },
                                                      { "time": 2, "method": "Say", "arg": "en2" } ] },
  { "type": "signal", "name": "Chinese", "muted": true,
    "markers": [ { "time": 0.5, "method": "Say", "arg": "zh1" }, { "time": 2, "method": "Say", "arg": "zh2" } ] } ] })";

class CutsceneControls : public ::testing::Test, public timeline_test::TimelineFixture {};

TEST_F(CutsceneControls, RestartPlaysFromZeroWithTheNewMutesWhetherPlayingOrNot) {
  for (bool wasPlaying : {false, true}) {
    SCOPED_TRACE(wasPlaying);
    PlayableDirector* d = Director(Asset("voices", kTwoVoices));
    Listen(d);
    if (wasPlaying) {
      d->Play();
      w.StepSeconds(1);
    }
    stoppedEvents = 0;
    probe->calls.clear();
    d->GetOutputTrack(0)->muted = true;
    d->GetOutputTrack(1)->muted = false;
    d->Stop();
    d->Play();
    d->Resume();
    d->SetTime(0);
    EXPECT_EQ(stoppedEvents, wasPlaying ? 1 : 0);  // only a playing director reports a stop
    EXPECT_EQ(d->state(), PlayState::Playing);
    EXPECT_DOUBLE_EQ(d->time(), 0);
    w.StepSeconds(2.5f);
    EXPECT_EQ(probe->calls, (Calls{"Say:zh1", "Say:zh2"}));
    d->GetOutputTrack(0)->muted = false;  // the asset is shared: put it back for the next case
    d->GetOutputTrack(1)->muted = true;
  }
}

TEST_F(CutsceneControls, ARestartToZeroStillPlaysWhatLiesOnZero) {
  PlayableDirector* d = Director(Asset("zero", R"({ "duration": 2, "tracks": [
    { "type": "signal", "markers": [ { "time": 0, "method": "Boom" }, { "time": 1, "method": "Say", "arg": "one" } ] } ] })"));
  d->Play();
  w.StepSeconds(1.5f);
  d->Stop();
  d->Play();
  d->Resume();
  d->SetTime(0);
  w.StepSeconds(1.5f);
  EXPECT_EQ(probe->calls, (Calls{"Boom", "Say:one", "Boom", "Say:one"}));
  d->SetTime(0.5);  // a real jump back still skips the instant it lands on
  d->SetTime(0);
  w.StepSeconds(0.25f);
  EXPECT_EQ(probe->calls.size(), 4u);
}

TEST_F(CutsceneControls, AToggledMuteWithARebuildGoesOnFromTheSameMoment) {
  PlayableDirector* d = Director(Asset("voices", kTwoVoices));
  d->Play();
  w.StepSeconds(1);
  EXPECT_EQ(probe->calls, (Calls{"Say:en1"}));
  for (int track : {0, 1}) d->GetOutputTrack(track)->muted = !d->GetOutputTrack(track)->muted;
  const double at = d->time();
  d->RebuildGraph();
  d->SetTime(at);
  EXPECT_DOUBLE_EQ(d->time(), 1);
  w.StepSeconds(1.5f);
  EXPECT_EQ(probe->calls, (Calls{"Say:en1", "Say:zh2"}));  // nothing replayed, nothing skipped
}

TEST_F(CutsceneControls, AMuteOnlyEvaluatedLeavesPlaybackAsTheGraphWasBuilt) {
  PlayableDirector* d = Director(Asset("voices", kTwoVoices));
  d->Play();
  w.StepSeconds(1);
  d->GetOutputTrack(0)->muted = true;
  d->Evaluate();
  w.StepSeconds(1.5f);
  EXPECT_EQ(probe->calls, (Calls{"Say:en1", "Say:en2"}));
  EXPECT_TRUE(d->GetOutputTrack(0)->muted);  // the flag reads as set all the same
}

TEST_F(CutsceneControls, TheStoppedEventNamesItsDirectorAndARemovedListenerHearsNothing) {
  engine::TimelineAsset* asset = Asset("short", R"({ "duration": 1, "tracks": [] })");
  PlayableDirector* a = Director(asset);
  PlayableDirector* b = Director(asset);
  std::vector<PlayableDirector*> heard;
  const int token = a->stopped.AddListener([&](PlayableDirector* sender) { heard.push_back(sender); });
  b->stopped.AddListener([&](PlayableDirector* sender) { heard.push_back(sender); });
  a->Play();
  b->Play();
  w.StepSeconds(1.5f);  // both reach their end (wrap Hold): nobody stops
  EXPECT_TRUE(heard.empty());
  b->Stop();
  a->stopped.RemoveListener(token);
  a->Stop();
  EXPECT_EQ(heard, (std::vector<PlayableDirector*>{b}));
}

TEST_F(CutsceneControls, AnAnimationTrackMovesTheCameraItIsBoundTo) {
  w.WriteFile("anim/camrail.controller.json", R"({ "layers": [ { "states": [
    { "name": "Idle", "length": 1, "loop": true },
    { "name": "Dolly", "clip": { "length": 2, "curves": [
      { "property": "localPosition", "keys": [ [0, [0, 1, 0]], [2, [4, 1, 0]] ] },
      { "property": "localEulerAngles.y", "keys": [ [0, 0], [2, 90] ] } ] } } ] } ] })");
  PlayableDirector* d = Director(Asset("dolly", R"({ "duration": 3, "tracks": [
    { "type": "animation", "name": "Camera", "clips": [ { "start": 1, "end": 3, "state": "Dolly" } ] } ] })"));
  GameObject* cam = GameObject::Create("CutsceneCamera");
  cam->AddComponent<engine::Camera>();
  cam->AddComponent<engine::Animator>()->controller = engine::Assets::Load<engine::AnimatorController>("anim/camrail");
  d->SetGenericBinding(0, cam);
  d->Play();
  w.StepSeconds(0.75f);
  EXPECT_FLOAT_EQ(cam->transform()->localPosition().x, 0);
  w.StepSeconds(1.25f);  // one second into the dolly
  EXPECT_NEAR(cam->transform()->localPosition().x, 2, 0.15);
  EXPECT_NEAR(cam->transform()->localEulerAngles().y, 45, 7);
  w.StepSeconds(2);
  EXPECT_NEAR(cam->transform()->localPosition().x, 4, 1e-4);
}

}  // namespace
