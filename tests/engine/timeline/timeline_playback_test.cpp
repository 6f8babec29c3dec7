// The timeline player as cutscene code sees it: signals in time, mutes and graph rebuilds, play
// state, wrap modes, jumps, activation, animation and audio clips, and the director's events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TimelineProbes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Time.h"

namespace {

using engine::DirectorWrapMode;
using engine::GameObject;
using engine::PlayableDirector;
using engine::PlayState;
using Calls = std::vector<std::string>;

// Four signals on two tracks; two share a time, the last sits on the end.
const char* kSignals = R"({ "duration": 2, "tracks": [
  { "type": "signal", "markers": [ { "time": 0, "method": "Boom" }, { "time": 1, "method": "Say", "arg": "one" },
                                   { "time": 2, "method": "Count", "arg": 2 } ] },
  { "type": "signal", "name": "second", "markers": [ { "time": 0.5, "method": "Count", "arg": 5 },
                                                     { "time": 1, "method": "Say", "arg": "again" } ] } ] })";

// Unless a test sets another frame time, a step is 0.125 s. Sums of it are exact in binary, which
// is why times are compared for equality.
class TimelinePlayback : public ::testing::Test, public timeline_test::TimelineFixture {};

TEST_F(TimelinePlayback, SignalsFireOnceEachInTimeOrderWhateverTheFrameTime) {
  // A frame of 1.5 s crosses several signals at once; they still come once each, in order.
  engine::Time::maximumDeltaTime = 10;
  for (float dt : {0.125f, 0.3f, 1.5f, 5.0f}) {
    SCOPED_TRACE(dt);
    // Each pass makes a new director and probe. Those of earlier passes stay in the world, held at
    // their end, where they cross no more markers.
    PlayableDirector* d = Director(Asset("signals", kSignals));
    w.SetDeltaTime(dt);
    d->Play();
    w.StepSeconds(6);
    // Both tracks have a marker at 1; the tie goes to the earlier track, so "one" comes before
    // "again".
    EXPECT_EQ(probe->calls, (Calls{"Boom", "Count:5", "Say:one", "Say:again", "Count:2"}));
    // The director's time stands on the marker itself during each call. With a 1.5 s frame Count
    // still sees 0.5, not the frame's end.
    EXPECT_EQ(probe->at, (std::vector<double>{0, 0.5, 1, 1, 2}));
    EXPECT_EQ(d->state(), PlayState::Playing);  // hold: stays at the end, playing
    EXPECT_DOUBLE_EQ(d->time(), 2);
  }
}

TEST_F(TimelinePlayback, SignalsFireInTheFrameThatReachesThem) {
  PlayableDirector* d = Director(Asset("signals", kSignals));
  d->Play();
  w.StepFrames(1);  // (0, 0.125], and the start itself
  EXPECT_EQ(probe->calls, (Calls{"Boom"}));
  w.StepFrames(3);  // up to 0.5
  EXPECT_EQ(probe->calls, (Calls{"Boom", "Count:5"}));
  w.StepFrames(3);  // 0.875: nothing new
  EXPECT_EQ(probe->calls.size(), 2u);
  w.StepFrames(1);  // exactly 1
  // Eight frames of 0.125 make exactly 1, where two markers lie, so the count goes from 2 to 4.
  EXPECT_EQ(probe->calls.size(), 4u);
}

TEST_F(TimelinePlayback, LoopRunsEveryPassAFrameCrosses) {
  PlayableDirector* d = Director(Asset("loop", R"({ "duration": 1, "tracks": [
    { "type": "signal", "markers": [ { "time": 0.5, "method": "Boom" } ] } ] })"),
                                 DirectorWrapMode::Loop);
  // Raises the cap on frame time so that the 2.5 s frame below counts in full.
  engine::Time::maximumDeltaTime = 10;
  w.SetDeltaTime(2.5f);
  d->Play();
  w.StepFrames(1);  // passes (0, 1], (0, 1], (0, 0.5]
  EXPECT_EQ(probe->CountOf("Boom"), 3);
  // 2.5 s is two whole passes of 1 s with 0.5 left over.
  EXPECT_DOUBLE_EQ(d->time(), 0.5);
  w.SetDeltaTime(0.25f);
  w.StepFrames(4);  // 0.75, 0 (wrapped), 0.25, 0.5
  // The marker at 0.5 already fired as the long frame ended on it, and a window leaves out its own
  // start. Only the last of the four frames, which lands on 0.5 again, adds a call.
  EXPECT_EQ(probe->CountOf("Boom"), 4);
  EXPECT_EQ(d->state(), PlayState::Playing);
}

TEST_F(TimelinePlayback, WrapModesAtTheEnd) {
  struct Case {
    DirectorWrapMode wrap;
    double timeAfter;
    PlayState state;
    int stoppedEvents;
  };
  // Starting at 0.25 and running 2.25 s gives 2.5 on a timeline of 2 s. Hold stays at 2, Loop goes
  // on at 2.5 - 2 = 0.5, and None stops and returns to 0.25.
  const Case cases[] = {
      {DirectorWrapMode::Hold, 2, PlayState::Playing, 0},
      {DirectorWrapMode::Loop, 0.5, PlayState::Playing, 0},  // 2.5 s into a 2 s loop
      {DirectorWrapMode::None, 0.25, PlayState::Paused, 1},  // back at initialTime
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.wrap));
    PlayableDirector* d = Director(Asset("signals", kSignals), c.wrap);
    d->initialTime = 0.25;
    // The counter belongs to the fixture, so a stop in one case would otherwise show up in the
    // next.
    stoppedEvents = 0;
    Listen(d);
    d->Play();
    EXPECT_DOUBLE_EQ(d->time(), 0.25);
    w.StepSeconds(2.25f);
    EXPECT_DOUBLE_EQ(d->time(), c.timeAfter);
    EXPECT_EQ(d->state(), c.state);
    EXPECT_EQ(stoppedEvents, c.stoppedEvents);
    // The graph lives until the director stops, so only the None case has lost it.
    EXPECT_EQ(d->graphBuilt(), c.stoppedEvents == 0);
    // Starting at 0.25 skips the marker at 0. Only Loop comes past it, once, when it wraps.
    EXPECT_EQ(probe->CountOf("Boom"), c.wrap == DirectorWrapMode::Loop ? 1 : 0);  // 0 is before the start
  }
}

TEST_F(TimelinePlayback, MutesTakeEffectOnlyWhenTheGraphIsRebuilt) {
  engine::TimelineAsset* asset = Asset("mutes", R"({ "duration": 4, "tracks": [
    { "type": "signal", "muted": true, "markers": [ { "time": 0.5, "method": "Say", "arg": "muted" },
                                                    { "time": 2.5, "method": "Say", "arg": "muted" } ] },
    { "type": "signal", "markers": [ { "time": 1, "method": "Say", "arg": "live" },
                                     { "time": 3, "method": "Say", "arg": "live" } ] } ] })");
  PlayableDirector* d = Director(asset);
  d->Play();
  w.StepSeconds(0.75f);
  EXPECT_EQ(probe->calls, Calls{});  // muted in content

  // These flags are written to the asset's tracks, while the running graph keeps the mutes it was
  // built with.
  d->GetOutputTrack(0)->muted = false;
  d->GetOutputTrack(1)->muted = true;
  // Runs from 0.75 to 1.25, over the marker at 1 on the track just muted, which still fires.
  w.StepSeconds(0.5f);  // the graph still has the old mutes
  EXPECT_EQ(probe->calls, (Calls{"Say:live"}));

  d->RebuildGraph();  // keeps time and play state
  EXPECT_DOUBLE_EQ(d->time(), 1.25);
  EXPECT_EQ(d->state(), PlayState::Playing);
  // Runs from 1.25 to 3.25. The newly live track fires at 2.5 and the newly muted one stays silent
  // at 3; the marker at 0.5, already passed, is not made up for.
  w.StepSeconds(2.0f);
  EXPECT_EQ(probe->calls, (Calls{"Say:live", "Say:muted"}));
  // The asset has two tracks, so index 2 is one past the end and gives null.
  EXPECT_EQ(d->GetOutputTrack(2), nullptr);
}

TEST_F(TimelinePlayback, StopAndPlayRebuildsFromTheAssetsMutes) {
  engine::TimelineAsset* asset = Asset("mutes2", R"({ "duration": 2, "tracks": [
    { "type": "signal", "markers": [ { "time": 1, "method": "Boom" } ] } ] })");
  PlayableDirector* d = Director(asset);
  d->Play();
  // Set after Play(), so the first graph was built with this track live. Stop() drops that graph
  // and the next Play() reads the new flag. The marker at 1 lies within the 1.5 s played, so a
  // stale graph would show as one call.
  d->GetOutputTrack(0)->muted = true;
  d->Stop();
  d->Play();
  w.StepSeconds(1.5f);
  EXPECT_EQ(probe->CountOf("Boom"), 0);
}

TEST_F(TimelinePlayback, PauseHoldsTimeAndResumeGoesOn) {
  PlayableDirector* d = Director(Asset("signals", kSignals));
  d->Play();
  w.StepSeconds(0.25f);
  d->Pause();
  EXPECT_EQ(d->state(), PlayState::Paused);
  // Longer than what is left of the timeline, so a clock that leaked through the pause would run
  // to the end and fire the remaining signals.
  w.StepSeconds(3);
  EXPECT_DOUBLE_EQ(d->time(), 0.25);
  EXPECT_EQ(probe->calls, (Calls{"Boom"}));

  d->Resume();
  w.StepSeconds(0.25f);
  EXPECT_DOUBLE_EQ(d->time(), 0.5);
  EXPECT_EQ(probe->calls, (Calls{"Boom", "Count:5"}));

  // Play on a paused director goes on from its time too.
  d->Pause();
  d->Play();
  w.StepSeconds(0.5f);
  // Going on from 0.5 gives 1; a restart from zero would read 0.5 here.
  EXPECT_DOUBLE_EQ(d->time(), 1);
}

TEST_F(TimelinePlayback, StopEndsPlaybackAndResumeCannotRestartIt) {
  PlayableDirector* d = Director(Asset("signals", kSignals));
  Listen(d);
  d->Play();
  w.StepSeconds(0.75f);
  d->Stop();
  EXPECT_EQ(stoppedEvents, 1);
  EXPECT_DOUBLE_EQ(d->time(), 0);
  EXPECT_FALSE(d->graphBuilt());
  // Unlike after Pause(), there is no graph left to go on with, so the second that follows adds no
  // calls.
  d->Resume();
  d->Stop();  // already stopped: no second event
  w.StepSeconds(1);
  EXPECT_EQ(probe->calls, (Calls{"Boom", "Count:5"}));
  EXPECT_EQ(stoppedEvents, 1);

  d->Play();  // a new pass from the start
  w.StepSeconds(0.5f);
  EXPECT_EQ(probe->calls, (Calls{"Boom", "Count:5", "Boom", "Count:5"}));
  // One event for each of the two Play() calls; the Resume() in between raised none.
  EXPECT_EQ(playedEvents, 2);
}

TEST_F(TimelinePlayback, WritingTimeJumpsOverEverythingBetween) {
  PlayableDirector* d = Director(Asset("signals", kSignals));
  d->Play();
  w.StepSeconds(0.25f);
  d->SetTime(1);  // over 0.5 and onto 1: neither fires
  EXPECT_DOUBLE_EQ(d->time(), 1);
  // Covers the window after 1 up to 1.5. The instant jumped to is its open start, so neither
  // marker at 1 fires.
  w.StepSeconds(0.5f);
  EXPECT_EQ(probe->calls, (Calls{"Boom"}));
  w.StepSeconds(1);
  EXPECT_EQ(probe->calls, (Calls{"Boom", "Count:2"}));

  // A director held at its end is still playing, so a jump back carries on without another Play().
  d->SetTime(0.25);  // back: what comes after fires again
  w.StepSeconds(0.25f);
  EXPECT_EQ(probe->calls.back(), "Count:5");
  d->SetTime(99);  // clamped to the end
  EXPECT_DOUBLE_EQ(d->time(), 2);
}

TEST_F(TimelinePlayback, ASignalThatJumpsTakesOverTheStep) {
  // The jump back to the signal's own time must not fire it again, and the rest of the frame's
  // window is dropped with it.
  PlayableDirector* d = Director(Asset("jump", R"({ "duration": 3, "tracks": [
    { "type": "signal", "markers": [ { "time": 1, "method": "JumpTo", "arg": 1.0 }, { "time": 1.25, "method": "Boom" },
                                     { "time": 2, "method": "JumpTo", "arg": 2.75 }, { "time": 2.5, "method": "Say", "arg": "skipped" } ] } ] })"));
  w.SetDeltaTime(0.25f);
  d->Play();
  // Four frames of 0.25 end on 1, where the signal sets the time to 1 again. The next window
  // starts after 1, so it reaches Boom at 1.25 without repeating the jump.
  w.StepFrames(4);  // (0.75, 1]: the jump to 1
  w.StepFrames(1);  // (1, 1.25]
  EXPECT_EQ(probe->calls, (Calls{"JumpTo", "Boom"}));
  // Frames end at 1.5, 1.75 and 2, where the signal jumps to 2.75; the fourth goes from there to
  // 3. The marker at 2.5 is never crossed.
  w.StepFrames(4);
  EXPECT_EQ(probe->calls, (Calls{"JumpTo", "Boom", "JumpTo"}));
  EXPECT_DOUBLE_EQ(d->time(), 3);
}

TEST_F(TimelinePlayback, ActivationTracksShowTheBoundObjectInsideTheirClips) {
  engine::TimelineAsset* asset = Asset("actors", R"({ "duration": 2, "tracks": [
    { "type": "activation", "clips": [ { "start": 0.5, "end": 1 }, { "start": 1.5, "end": 2 } ] },
    { "type": "activation", "muted": true, "clips": [ { "start": 0, "end": 2 } ] } ] })");
  PlayableDirector* d = Director(asset);
  GameObject* actor = GameObject::Create("Actor");
  GameObject* mutedActor = GameObject::Create("Muted actor");
  // Starts inactive under a muted track whose clip spans the whole timeline, so any effect of that
  // track would switch it on.
  mutedActor->SetActive(false);
  d->SetGenericBinding(0, actor);
  d->SetGenericBinding(1, mutedActor);
  EXPECT_EQ(d->GetGenericBinding(1), mutedActor);
  d->Play();
  struct Step {
    float seconds;
    bool active;
  };
  // Times after each step: 0.25, 0.5, 0.875, 1, 1.5, 2 (the end: the last clip's last instant).
  const Step steps[] = {{0.25f, false}, {0.25f, true}, {0.375f, true}, {0.125f, false}, {0.5f, true}, {0.5f, true}};
  // A clip holds from its start up to but not including its end: the actor is on at 0.5 and off at
  // 1. The clip ending with the timeline is the exception, since the director rests at 2 and the
  // actor must stay visible there. The actor was created active, so the first step also shows that
  // the track hides it outside its clips.
  for (const Step& s : steps) {
    w.StepSeconds(s.seconds);
    EXPECT_EQ(actor->activeSelf(), s.active) << "at " << d->time();
    EXPECT_FALSE(mutedActor->activeSelf());
  }
  // A jump is applied at the next step (or by Evaluate), with nothing in between.
  d->Pause();
  d->SetTime(0.125);
  // The paused director does not advance, so Evaluate() is what applies the jump. At 0.125 no clip
  // has begun, and the actor that was on at 2 goes off.
  d->Evaluate();
  EXPECT_FALSE(actor->activeSelf());
}

TEST_F(TimelinePlayback, AnimationAndAudioClipsStartOnTheirBoundComponents) {
  w.WriteFile("anim/pose.controller.json", R"({ "layers": [ { "states": [
    { "name": "Idle", "length": 1, "loop": true }, { "name": "Salute", "length": 1 } ] } ] })");
  // Must be written before the timeline that names it is loaded.
  w.WriteFile("audio/voice.clip.json", R"({ "length": 0.5 })");
  engine::TimelineAsset* asset = Asset("scene", R"({ "duration": 2, "tracks": [
    { "type": "animation", "clips": [ { "start": 0.5, "end": 1.5, "state": "Salute" } ] },
    { "type": "audio", "clips": [ { "start": 1, "end": 1.5, "clip": "audio/voice" } ] } ] })");
  PlayableDirector* d = Director(asset);
  GameObject* officer = GameObject::Create("Officer");
  auto* animator = officer->AddComponent<engine::Animator>();
  animator->controller = engine::Assets::Load<engine::AnimatorController>("anim/pose");
  GameObject* radio = GameObject::Create("Radio");
  auto* source = radio->AddComponent<engine::AudioSource>();
  // Keeps the source from starting by itself, so each counted play comes from the track.
  source->playOnAwake = false;
  // A binding pairs a track's index with an object; the track then drives the animator or audio
  // source on that object.
  d->SetGenericBinding(0, officer);
  d->SetGenericBinding(1, radio);
  d->Play();
  w.StepSeconds(0.75f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Salute"));
  EXPECT_EQ(source->PlayCount("voice"), 0);
  // Time is now 1.25, a quarter second into a sound of 0.5 s, so it has started once and is still
  // playing.
  w.StepSeconds(0.5f);
  EXPECT_EQ(source->PlayCount("voice"), 1);
  EXPECT_TRUE(source->isPlaying());
  // Carries the director past its end, where it holds; the clip must not start a second time.
  w.StepSeconds(1);
  EXPECT_EQ(source->PlayCount("voice"), 1);
}

TEST_F(TimelinePlayback, UnscaledDirectorsPlayThroughAPause) {
  for (auto mode : {engine::DirectorUpdateMode::GameTime, engine::DirectorUpdateMode::UnscaledGameTime}) {
    PlayableDirector* d = Director(Asset("signals", kSignals));
    d->timeUpdateMode = mode;
    d->Play();
    // Scaled time stands still at 0, so the GameTime director stays at 0 while the unscaled one
    // reaches 1.
    w.SetTimeScale(0);
    w.StepSeconds(1);
    // Put back so that the next mode starts from a running clock.
    w.SetTimeScale(1);
    EXPECT_DOUBLE_EQ(d->time(), mode == engine::DirectorUpdateMode::GameTime ? 0 : 1);
  }
}

TEST_F(TimelinePlayback, SwitchingTheDirectorOffStopsItAndOnAgainReplaysItOnAwake) {
  PlayableDirector* d = Director(Asset("signals", kSignals));
  Listen(d);
  // The fixture switched this off. With it on, the object coming back is enough to start playback,
  // without a Play() call.
  d->playOnAwake = true;
  d->Play();
  w.StepSeconds(0.75f);
  d->gameObject()->SetActive(false);
  EXPECT_EQ(stoppedEvents, 1);
  w.StepSeconds(1);
  d->gameObject()->SetActive(true);
  EXPECT_EQ(d->state(), PlayState::Playing);
  w.StepSeconds(0.5f);
  // The second Boom proves a new pass from zero. Going on from 0.75 would have crossed 1 within
  // the last half second and added the two Say calls.
  EXPECT_EQ(probe->calls, (Calls{"Boom", "Count:5", "Boom", "Count:5"}));
}

TEST_F(TimelinePlayback, ASignalWithoutReceiverIsAnErrorAndPlaybackGoesOn) {
  PlayableDirector* d = Director(Asset("orphan", R"({ "duration": 1, "tracks": [
    { "type": "signal", "markers": [ { "time": 0.25, "method": "NobodyHasThis" }, { "time": 0.5, "method": "Boom" } ] } ] })"));
  d->Play();
  w.StepSeconds(1);
  // The missing method is reported by name at 0.25, and the marker at 0.5 still reaches the probe.
  EXPECT_TRUE(w.HasError("NobodyHasThis"));
  EXPECT_EQ(probe->calls, (Calls{"Boom"}));
}

TEST_F(TimelinePlayback, SceneContentBindsTracksAndEventsByMethodName) {
  w.WriteFile("timelines/intro.timeline.json", R"({ "duration": 1, "tracks": [
    { "type": "activation", "clips": [ { "start": 0, "end": 0.5 } ] },
    { "type": "signal", "markers": [ { "time": 0.75, "method": "Boom" } ] } ] })");
  // Everything is wired by content here. The bindings go by track order, so object 10 gets the
  // activation track and object 11 the signals. The played and stopped entries name a component by
  // id and a registered method.
  w.WriteScene("Intro", R"({ "objects": [
    { "id": 1, "name": "Cutscene", "components": [
      { "type": "PlayableDirector", "id": 2, "fields": {
          "playableAsset": { "asset": "timelines/intro" }, "extrapolationMode": 2,
          "bindings": [ { "ref": 10 }, { "ref": 11 } ],
          "played": [ { "target": { "ref": 3 }, "method": "Started" } ],
          "stopped": [ { "target": { "ref": 3 }, "method": "Ended" } ] } } ] },
    { "id": 10, "name": "Actor", "active": false, "components": [] },
    { "id": 11, "name": "Listener", "components": [
      { "type": "SignalProbe", "id": 3, "fields": { "director": { "ref": 2 } } } ] } ] })");
  w.world().LoadSceneNow("Intro");
  w.StepFrames(1);
  GameObject* actor = GameObject::Find("Actor");
  ASSERT_NE(actor, nullptr);
  // The scene loads the actor inactive, so its being on after one frame is the work of the clip
  // that starts at 0.
  EXPECT_TRUE(actor->activeSelf());
  // This probe comes from the scene; the fixture's own pointer is still null because Director()
  // was not called.
  auto* listener = GameObject::Find("Listener")->GetComponent<timeline_test::SignalProbe>();
  w.StepSeconds(1.5f);
  EXPECT_FALSE(actor->activeSelf());
  // Play on awake raises played first, the signal follows at 0.75, and the stop at the end of the
  // 1 s timeline comes last.
  EXPECT_EQ(listener->calls, (Calls{"Started", "Boom", "Ended"}));
  EXPECT_TRUE(w.Errors().empty());
}

}  // namespace
