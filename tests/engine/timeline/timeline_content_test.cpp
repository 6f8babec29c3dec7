// Timeline files: what a good one holds, and bad ones as content errors naming the file and the
// JSON path, with the scene that names them still loading.
#include <gtest/gtest.h>

#include <string>

#include "TimelineProbes.h"
#include "engine/scene/Assets.h"

namespace {

using engine::TimelineAsset;
using engine::TrackType;

// gtest builds a new object for each test, so the world, the probe pointer and the counters start
// fresh every time.
class TimelineContent : public ::testing::Test, public timeline_test::TimelineFixture {};

TEST_F(TimelineContent, ReadsTracksInOrderWithTheirClipsAndMarkers) {
  // The clip has to exist before Asset() runs, because a timeline naming an unknown audio clip
  // fails to load.
  w.WriteFile("audio/shot.clip.json", R"({ "length": 0.3 })");
  TimelineAsset* a = Asset("full", R"({ "duration": 3.5, "tracks": [
    { "type": "activation", "name": "Actors", "clips": [ { "start": 0, "end": 1.5 } ] },
    { "type": "animation", "muted": true, "clips": [ { "start": 1, "end": 2, "state": "Run" } ] },
    { "type": "audio", "clips": [ { "start": 2, "end": 2.3, "clip": "audio/shot" } ] },
    { "type": "signal", "markers": [ { "time": 3.5, "method": "Say", "arg": "end" }, { "time": 1, "method": "Boom" } ] },
    { "type": "signal" } ] })");
  // Stops the test on a failed load, since every line below dereferences the asset.
  ASSERT_NE(a, nullptr);
  EXPECT_DOUBLE_EQ(a->duration, 3.5);
  // The muted track and the signal track without markers count too, so a track's index is its
  // position in the JSON array.
  ASSERT_EQ(a->outputTrackCount(), 5);
  EXPECT_EQ(a->tracks[0].type, TrackType::Activation);
  EXPECT_EQ(a->tracks[0].name, "Actors");
  EXPECT_TRUE(a->tracks[1].muted);
  EXPECT_EQ(a->tracks[1].clips.at(0).state, "Run");
  // The clip's path has become a loaded asset by now, and its name is the last path part without
  // the folder.
  ASSERT_TRUE(a->tracks[2].clips.at(0).audio);
  EXPECT_EQ(a->tracks[2].clips.at(0).audio->GetName(), "shot");
  // Markers keep the order of the file, not of time: the one at 3.5 stays at index 0 ahead of the
  // one at 1.
  EXPECT_EQ(a->tracks[3].markers.at(0).arg.AsString(), "end");
  // Leaving out "arg" gives an empty value and is no error.
  EXPECT_TRUE(a->tracks[3].markers.at(1).arg.empty());
  EXPECT_TRUE(a->tracks[4].markers.empty());
  EXPECT_EQ(a->GetOutputTrack(-1), nullptr);
}

// Every row is written as its own file and loaded. The load must give null, and the message must
// contain the file name, the JSON path and a piece of the reason. Only substrings are compared, so
// the rest of the wording may change.
TEST_F(TimelineContent, BadFilesNameTheFileAndThePath) {
  struct Case {
    const char* json;
    const char* path;  // JSON path in the error
    const char* what;
  };
  // Paths count from zero and point at the offending key: a clip from 0.5 to 0.25 is reported at
  // its "end", not its "start". The argument 9999999999 is valid JSON but larger than 2147483647,
  // the top of a 32-bit int, so it must be refused rather than cut down.
  const Case cases[] = {
      {R"({ "tracks": [] })", "duration", "missing"},
      {R"({ "duration": -1 })", "duration", "0 or more"},
      {R"({ "duration": 1, "speed": 2 })", "speed", "unknown key"},
      {R"({ "duration": 1, "tracks": {} })", "tracks", "expected an array"},
      {R"({ "duration": 1, "tracks": [ { "type": "video" } ] })", "tracks[0].type", "expected \"activation\""},
      {R"({ "duration": 1, "tracks": [ { "type": "signal", "clips": [] } ] })", "tracks[0].clips", "unknown key"},
      {R"({ "duration": 1, "tracks": [ { "type": "activation", "muted": "yes" } ] })", "tracks[0].muted", "true or false"},
      {R"({ "duration": 1, "tracks": [ { "type": "activation", "clips": [ { "start": 0.5, "end": 0.25 } ] } ] })",
       "tracks[0].clips[0].end", "ends before it starts"},
      {R"({ "duration": 1, "tracks": [ { "type": "activation", "clips": [ { "start": 0, "end": 2 } ] } ] })",
       "tracks[0].clips[0].end", "outside the timeline"},
      {R"({ "duration": 1, "tracks": [ { "type": "animation", "clips": [ { "start": 0, "end": 1 } ] } ] })",
       "tracks[0].clips[0].state", "missing"},
      {R"({ "duration": 1, "tracks": [ { "type": "audio", "clips": [ { "start": 0, "end": 1, "clip": "audio/none" } ] } ] })",
       "tracks[0].clips[0].clip", "no audio clip"},
      {R"({ "duration": 1, "tracks": [ { "type": "signal", "markers": [ { "time": 0.5 } ] } ] })",
       "tracks[0].markers[0].method", "missing"},
      {R"({ "duration": 1, "tracks": [ { "type": "signal", "markers": [ { "time": 0.5, "method": "Boom", "arg": [1] } ] } ] })",
       "tracks[0].markers[0].arg", "int, float, string or bool"},
      {R"({ "duration": 1, "tracks": [ { "type": "signal", "markers": [ { "time": 0.5, "method": "Boom", "arg": 9999999999 } ] } ] })",
       "tracks[0].markers[0].arg", "out of range"},
      {R"([ 1, 2 ])", "(root)", "expected an object"},
      {R"({ "duration": 1, )", "", ""},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Names run bad0, bad1 and so on, so each row loads its own file and the message has to name
    // exactly that one.
    const std::string name = "bad" + std::to_string(i++);
    w.WriteFile("timelines/" + name + ".timeline.json", c.json);
    std::string error;
    // This form of Load hands the message back in a string, which lets the row check its text
    // directly.
    EXPECT_EQ(engine::Assets::Load("timelines/" + name, typeid(TimelineAsset), error), nullptr);
    EXPECT_NE(error.find(name + ".timeline.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
  }
}

TEST_F(TimelineContent, ASceneNamingABadTimelineStillLoads) {
  // The only fault is a marker at 5 s in a timeline of 1 s.
  w.WriteFile("timelines/broken.timeline.json", R"({ "duration": 1, "tracks": [ { "type": "signal", "markers": [ { "time": 5, "method": "Boom" } ] } ] })");
  w.WriteScene("Cutscene", R"({ "objects": [
    { "id": 1, "name": "Director", "components": [
      { "type": "PlayableDirector", "id": 2, "fields": { "playableAsset": { "asset": "timelines/broken" } } } ] },
    { "id": 3, "name": "After", "components": [] } ] })");
  w.world().LoadSceneNow("Cutscene");
  w.StepFrames(2);
  EXPECT_TRUE(w.HasError("broken.timeline.json: tracks[0].markers[0].time"));
  // "After" comes behind the director in the scene, so finding it shows that loading went on past
  // the bad asset.
  ASSERT_NE(engine::GameObject::Find("After"), nullptr);
  auto* d = engine::GameObject::Find("Director")->GetComponent<engine::PlayableDirector>();
  ASSERT_NE(d, nullptr);
  // The component itself survives with an empty asset reference.
  EXPECT_FALSE(d->playableAsset);
  EXPECT_FALSE(d->graphBuilt());  // play on awake without an asset does nothing
}

}  // namespace
