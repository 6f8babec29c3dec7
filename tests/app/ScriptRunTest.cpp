// The runner playing a script against a small scene of its own: calls, input, clicks,
// inspection, preference events and the clock of every event line.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "RunnerHarness.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"

namespace runner_test {
namespace {

// Drives the runner in process with small JSON scripts and checks its event lines, exit code and
// error log. A probe component notes the input, calls and random draw it receives in fields that
// are registered by name, so a script step changes the probe and a later inspect step carries the
// result back as an event. The fixture writes the probe's scene into temporary content before each
// test body, and builder functions shape the steps. Most runs fix the frame length at 0.1 s, which
// turns a step's time into a frame number: 0.5 is frame 5. Runs inside one test share a data
// directory, and all runs share the process, so the probe's static counter has to be reset between
// them.
class RunnerProbe : public engine::Behaviour {
 public:
  // Shared by all probes in the process and raised in Awake; the statics block below puts it back
  // to 0 so that one run's count doesn't leak into the next.
  static int created;
  float hitPoints = 100;
  std::string lastAttacker;
  // Starts true so that a call which leaves the argument out, and so binds false, leaves a visible
  // change.
  bool lastMelee = true;
  float lastAxis = 0;
  bool fireHeld = false;
  int escapes = 0;
  int clicks = 0;
  int createdOrder = 0;
  int roll = 0;

  void Awake() override {
    // Raised before it is stored, so the first probe after a reset gets 1, and 0 means Awake has
    // not run.
    createdOrder = ++created;
    // Drawn once in Awake, so the value is already there for a step at time 0. The range of 2^30
    // values makes it very unlikely that two different seeds give the same roll.
    roll = engine::Random::Range(0, 1 << 30);
  }
  void Update() override {
    // Axis and button are sampled again each frame and overwrite the last value, so an inspect
    // shows the state as of the latest Update, not a history.
    lastAxis = engine::Input::GetAxis("Horizontal");
    fireHeld = engine::Input::GetButton("Fire");
    // Counts the press, not the hold: a key that stays down over many frames adds 1.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ++escapes;
  }
  // Three parameters of different kinds, so that scripts can exercise number, object and boolean
  // binding, and leave the last two out. A null attacker is recorded as "none", which differs from
  // the empty text the field starts with.
  void ApplyDamage(float damage, engine::Transform* attacker, bool isMeleeAttack) {
    hitPoints -= damage;
    lastAttacker = attacker ? attacker->GetName() : "none";
    lastMelee = isMeleeAttack;
    // Reads the stored count and writes it back one higher, so each call that lands gives one
    // preference event, and the total carries over to a later run on the same data directory.
    engine::PlayerPrefs::SetInt("Hits", engine::PlayerPrefs::GetInt("Hits") + 1);
  }
  void Clicked() { ++clicks; }
  // Two floats is the shape an aim step needs. The names fit the plain form; with "euler" the
  // first argument is the angle about x, so aimYaw then holds the pitch and aimPitch the yaw.
  void Aim(float yaw, float pitch) {
    aimYaw = yaw;
    aimPitch = pitch;
  }
  float aimYaw = 0;
  float aimPitch = 0;
  // Asks for the load from inside a scripted call; the new scene is in place at the start of the
  // next frame, not when this returns.
  void LoadScene(std::string name) { engine::SceneManager::LoadScene(name); }
  // A coroutine: it gives up control at the wait and writes the field when resumed. The amount is
  // taken by value, so it is kept in the coroutine's own frame across the wait.
  engine::Sequence Countdown(int amount) {
    co_await engine::Wait(0.25f);
    countdown = amount;
  }
  int countdown = 0;
};
int RunnerProbe::created = 0;

// Puts the counter back to its program-load value for a new run in the same process; without it
// the second run's probe would report 2 as its order.
KESTREL_STATICS(RunnerProbe) { RunnerProbe::created = 0; }

// The strings are the names that scripts, scene content and the assertions use, so renaming one
// here means changing them there too. The static counter is not registered; tests see it through
// createdOrder.
KESTREL_COMPONENT(RunnerProbe, Behaviour) {
  t.Field("hitPoints", &RunnerProbe::hitPoints);
  t.Field("lastAttacker", &RunnerProbe::lastAttacker);
  t.Field("lastMelee", &RunnerProbe::lastMelee);
  t.Field("lastAxis", &RunnerProbe::lastAxis);
  t.Field("fireHeld", &RunnerProbe::fireHeld);
  t.Field("escapes", &RunnerProbe::escapes);
  t.Field("clicks", &RunnerProbe::clicks);
  t.Field("createdOrder", &RunnerProbe::createdOrder);
  t.Field("roll", &RunnerProbe::roll);
  t.Method("ApplyDamage", &RunnerProbe::ApplyDamage);
  t.Method("Clicked", &RunnerProbe::Clicked);
  t.Method("Aim", &RunnerProbe::Aim);
  t.Field("aimYaw", &RunnerProbe::aimYaw);
  t.Field("aimPitch", &RunnerProbe::aimPitch);
  // Registered like the plain methods although it returns a sequence; a call step starts it by
  // name and the run carries it on over later frames.
  t.Method("Countdown", &RunnerProbe::Countdown);
  t.Method("LoadScene", &RunnerProbe::LoadScene);
  t.Field("countdown", &RunnerProbe::countdown);
}

// Target sits at (1, 2, 3) under Holder at (10, 0, 0), so its world position (11, 2, 3) differs
// from its local one and an inspect shows which is reported. The button's click refers to id 3,
// which is the probe component and not its object, so that id must stay in step with the
// reference. The children of Marks are targets for the aim tests.
Json ProbeScene() {
  return Json::parse(R"({ "name": "Probe", "objects": [
    { "id": 1, "name": "Holder", "position": [10, 0, 0], "children": [
      { "id": 2, "name": "Target", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [ { "type": "RunnerProbe", "id": 3, "fields": { "hitPoints": 100 } } ] } ] },
    { "id": 20, "name": "Marks", "position": [11, 2, 3], "rotation": [0, 45, 0], "children": [
      { "id": 21, "name": "Ahead", "position": [0, 0, 5], "rotation": [0, -45, 0] },
      { "id": 22, "name": "Right", "position": [4, 0, 0], "rotation": [0, -45, 0] },
      { "id": 23, "name": "BehindLeft", "position": [-1, 0, -1], "rotation": [0, -45, 0] },
      { "id": 24, "name": "Above", "position": [0, 3, 3], "rotation": [0, -45, 0] },
      { "id": 25, "name": "LeftBelow", "position": [-3, -4, 0], "rotation": [0, -45, 0] } ] },
    { "id": 10, "name": "Canvas", "children": [
      { "id": 11, "name": "Fire", "components": [
        { "type": "Button", "id": 12, "fields": { "onClick": [ { "target": { "ref": 3 }, "method": "Clicked" } ] } } ] } ] } ] })");
}

// Builds a call step for the probe. A braced list such as {25} becomes a JSON array, but empty
// braces would become null, so a call without arguments has to pass Json::array().
Json Call(double at, const std::string& method, Json args, const std::string& object = "Holder/Target") {
  return {{"at", at}, {"call", {{"object", object}, {"component", "RunnerProbe"}, {"method", method}, {"args", args}}}};
}

class ScriptRun : public ::testing::Test {
 protected:
  // Runs before each test body. Runs that name no scene of their own open with Probe; tests that
  // need a second scene add it to the same content themselves.
  void SetUp() override {
    dir.Scene("Probe", ProbeScene());
    dir.BuildList({"Probe"});
  }
  // A new fixture object is made for each test, so content and preferences start fresh per test,
  // while several runs within one test see the same preferences.
  TempContent dir;
};

// One script sends input, a click, calls, inspects and a quit through a single run. At 0.1 s a
// frame, the hits land in frames 5 and 10 and the quit in frame 15.
TEST_F(ScriptRun, DamagesInspectsAndReportsEveryEvent) {
  // Steps that share a time are applied in the order listed: the second hit and the inspect are
  // both at 1.0, and the inspect must come after the hit to see 50 points.
  Json steps = Json::array({
      Json{{"at", 0.2}, {"axis", "Horizontal"}, {"value", 0.5}},
      Json{{"at", 0.3}, {"button", "Fire"}, {"down", true}},
      Json{{"at", 0.3}, {"key", "Escape"}, {"down", true}},
      Json{{"at", 0.4}, {"click", "Canvas/Fire"}},
      Call(0.5, "ApplyDamage", {25}),
      Call(1.0, "ApplyDamage", {25, {{"object", "Holder"}}, true}),
      Json{{"at", 1.0}, {"inspect", "Holder/Target"}},
      Call(1.1, "NoSuchMethod", Json::array()),
      Json{{"at", 1.1}, {"inspect", "Holder/Nobody"}},
      Json{{"at", 1.2}, {"prefs", true}},
      Json{{"at", 1.5}, {"quit", true}},
      Json{{"at", 3.0}, {"inspect", "Holder/Target"}},  // after the quit: never applied
  });
  RunResult r = RunInProcess(dir.Args({"--dt", "0.1", "--script", dir.Script(steps).string()}));
  ASSERT_EQ(r.code, 0) << r.err << r.out;

  ASSERT_FALSE(r.events.empty());
  // Compares the whole object, so an extra or missing key on the scene line fails as well as a
  // wrong value.
  EXPECT_EQ(r.events.front(), (Json{{"type", "scene"}, {"t", 0.0}, {"frame", 0}, {"name", "Probe"}}));
  EXPECT_EQ(r.events.back(), (Json{{"type", "exit"}, {"t", 1.5}, {"frame", 15}, {"code", 0}}));
  // Time may stand still between lines, since several events can share a frame, but it must not
  // run back, and it has to match frame number times frame length.
  double lastT = 0;
  for (const Json& e : r.events) {
    ASSERT_TRUE(e.contains("t") && e.contains("frame")) << e;
    EXPECT_GE(e["t"].get<double>(), lastT) << e;
    EXPECT_NEAR(e["t"].get<double>(), e["frame"].get<int>() * 0.1, 1e-9) << e;
    lastT = e["t"];
  }

  auto inspects = r.OfType("inspect");
  // Three inspects are in the script, but one names an object that isn't there and one comes after
  // the quit, which leaves one event.
  ASSERT_EQ(inspects.size(), 1u);
  const Json& in = inspects[0];
  EXPECT_EQ(in["frame"], 10);
  EXPECT_EQ(in["path"], "Holder/Target");
  EXPECT_EQ(in["active"], true);
  // World position: Holder's 10 plus Target's 1 gives x = 11.
  EXPECT_EQ(in["position"], Json::array({11, 2, 3}));
  ASSERT_EQ(in["rotation"].size(), 3u);
  EXPECT_NEAR(in["rotation"][1].get<double>(), 90, 1e-3);
  const Json& probe = in["components"]["RunnerProbe"];
  // 100 less two hits of 25.
  EXPECT_EQ(probe["hitPoints"], 50);
  EXPECT_EQ(probe["lastAttacker"], "Holder");  // an object argument seen as its transform
  // Proves the second call's argument arrived: the first hit left it out, which had already turned
  // the field to false.
  EXPECT_EQ(probe["lastMelee"], true);
  EXPECT_EQ(probe["lastAxis"], 0.5);
  EXPECT_EQ(probe["fireHeld"], true);
  // The key goes down at 0.3 and is never released, so by frame 10 it has been held for several
  // frames and still counts once.
  EXPECT_EQ(probe["escapes"], 1);
  EXPECT_EQ(probe["clicks"], 1);

  auto prefWrites = r.OfType("pref");
  // One write for each hit that landed; the call to a method that doesn't exist adds none.
  ASSERT_EQ(prefWrites.size(), 2u);
  EXPECT_EQ(prefWrites[0]["key"], "Hits");
  EXPECT_EQ(prefWrites[0]["value"], 1);
  EXPECT_EQ(prefWrites[0]["frame"], 5);
  EXPECT_EQ(prefWrites[1]["value"], 2);
  auto dumps = r.OfType("prefs");
  ASSERT_EQ(dumps.size(), 1u);
  // The dump is compared as a whole, so a run that wrote some other key to the store would fail
  // here.
  EXPECT_EQ(dumps[0]["values"], (Json{{"Hits", 2}}));

  // Steps that name nothing are error lines and the run goes on.
  EXPECT_TRUE(r.HasLog("error", "NoSuchMethod")) << r.out;
  EXPECT_TRUE(r.HasLog("error", "Holder/Nobody")) << r.out;
}

// Passes one argument of three. The probe's fields start as empty text and true, so "none" and
// false can only come from the call itself.
TEST_F(ScriptRun, MissingArgumentsBindAsNullAndFalse) {
  Json steps = Json::array({Call(0, "ApplyDamage", {10}), Json{{"at", 0}, {"inspect", "Holder/Target"}}});
  RunResult r = RunInProcess(dir.Args({"--frames", "1", "--script", dir.Script(steps).string()}));
  ASSERT_EQ(r.code, 0) << r.err;
  auto in = r.OfType("inspect");
  ASSERT_EQ(in.size(), 1u);
  // A step at time 0 is applied in frame 0, before the clock has moved.
  EXPECT_EQ(in[0]["frame"], 0);
  EXPECT_EQ(in[0]["components"]["RunnerProbe"]["hitPoints"], 90);
  EXPECT_EQ(in[0]["components"]["RunnerProbe"]["lastAttacker"], "none");
  EXPECT_EQ(in[0]["components"]["RunnerProbe"]["lastMelee"], false);
}

TEST_F(ScriptRun, CallStartsASequenceByName) {
  // Started at 0.1, the wait of 0.25 s ends at 0.35, which lies between the inspects: frame 3
  // still reads 0 and frame 4, the first past that time, reads 7.
  Json steps = Json::array({Call(0.1, "Countdown", {7}), Json{{"at", 0.3}, {"inspect", "Holder/Target"}},
                            Json{{"at", 0.4}, {"inspect", "Holder/Target"}}});
  RunResult r = RunInProcess(dir.Args({"--dt", "0.1", "--script", dir.Script(steps).string()}));
  ASSERT_EQ(r.code, 0) << r.err;
  auto in = r.OfType("inspect");
  ASSERT_EQ(in.size(), 2u);
  EXPECT_EQ(in[0]["components"]["RunnerProbe"]["countdown"], 0);  // still waiting
  EXPECT_EQ(in[1]["components"]["RunnerProbe"]["countdown"], 7);
}

TEST_F(ScriptRun, EverySceneLoadIsAnEvent) {
  // Holds no probe, just an object that the first scene lacks, so finding Crate later shows that
  // the new scene has replaced the old.
  dir.Scene("Other", Json::parse(R"({ "name": "Other", "objects": [ { "id": 1, "name": "Crate" } ] })"));
  Json steps = Json::array({Call(0.1, "LoadScene", {"Other"}), Json{{"at", 0.5}, {"inspect", "Crate"}}});
  RunResult r = RunInProcess(dir.Args({"--dt", "0.1", "--script", dir.Script(steps).string()}));
  ASSERT_EQ(r.code, 0) << r.err;
  auto scenes = r.OfType("scene");
  ASSERT_EQ(scenes.size(), 2u) << r.out;
  EXPECT_EQ(scenes[0]["name"], "Probe");
  EXPECT_EQ(scenes[0]["frame"], 0);
  EXPECT_EQ(scenes[1]["name"], "Other");
  EXPECT_EQ(scenes[1]["frame"], 2);  // a load completes at the start of the next frame
  // Crate exists in Other alone, so this one event also shows that steps still run after a scene
  // change.
  EXPECT_EQ(r.OfType("inspect").size(), 1u);
}

// A scene wait: the steps after it count their time from the clock of the frame in which that
// scene loaded (the first load of it since the load the steps before counted from), and the run
// ends once its last step is applied.
TEST_F(ScriptRun, StepsAfterASceneWaitCountFromThatLoad) {
  // A copy of the probe scene under another name, so the same Holder/Target path can be inspected
  // whichever scene is loaded.
  Json back = ProbeScene();
  back["name"] = "Other";
  back["objects"].push_back(Json::parse(R"({ "id": 30, "name": "Crate" })"));
  dir.Scene("Other", back);
  auto wait = [](double at, const std::string& scene) { return Json{{"at", at}, {"waitScene", scene}}; };
  auto inspect = [](double at) { return Json{{"at", at}, {"inspect", "Holder/Target"}}; };
  // Frames are times over 0.1. In the first case the call at 0.3 loads Other in frame 4, so
  // offsets 0 and 0.5 fall in frames 4 and 9. In the second, Other loads in frame 2 but the wait
  // starts in frame 10: offset 0.2 was due at 0.4 and runs at once, while 1.5 counts from 0.2 and
  // gives frame 17.
  struct Case {
    const char* what;
    Json steps;
    // In the third case Probe reloads in frame 2, so the inspect at 0.3 and the next load call
    // fall in frame 5; that load completes in frame 6 and the last inspect comes 0.2 later, in
    // frame 8.
    std::vector<long long> inspectFrames;
    long long lastFrame;
  } cases[] = {
      // Other loads in the frame that ends at 0.4: the steps after the wait count from there.
      {"steps count from the load",
       Json::array({Call(0.3, "LoadScene", {"Other"}), wait(0.3, "Other"), inspect(0), inspect(0.5)}), {4, 9}, 9},
      // The wait begins after the load: the steps are overdue at once, then count on from the load.
      {"a load before the wait began",
       Json::array({Call(0.1, "LoadScene", {"Other"}), wait(1.0, "Other"), inspect(0.2), inspect(1.5)}), {10, 17}, 17},
      // The first scene's own load is spent: waiting for it again waits for the next one.
      {"the same scene again",
       Json::array({Call(0.1, "LoadScene", {"Probe"}), wait(0.1, "Probe"), inspect(0.3),
                    Call(0.3, "LoadScene", {"Probe"}), wait(0.3, "Probe"), inspect(0.2)}),
       {5, 8}, 8},
      // Steps before a wait keep their order in time; so do those after it.
      {"each part sorted by time",
       Json::array({inspect(0.2), inspect(0.1), Call(0.2, "LoadScene", {"Other"}), wait(0.3, "Other"), inspect(0.2),
                    inspect(0.1)}),
       {1, 2, 4, 5}, 5},
  };
  for (const Case& c : cases) {
    RunResult r = RunInProcess(dir.Args({"--dt", "0.1", "--script", dir.Script(c.steps).string()}));
    ASSERT_EQ(r.code, 0) << c.what << ": " << r.err;
    std::vector<long long> frames;
    // Collected in the order the events were written, so the comparison checks the order of the
    // steps as well as their frames.
    for (const Json& e : r.OfType("inspect")) frames.push_back(e["frame"].get<long long>());
    EXPECT_EQ(frames, c.inspectFrames) << c.what;
    EXPECT_EQ(r.events.back()["type"], "exit") << c.what;
    EXPECT_EQ(r.events.back()["frame"], c.lastFrame) << c.what;
  }
}

// A scene that never comes fails the run once the wait's time is up; settings at 0 after a wait
// land after that scene's load, not before the run's first scene.
TEST_F(ScriptRun, ASceneWaitThatTimesOutEndsTheRunAndLaterSettingsWait) {
  // The limit counts from the wait's own time: 0.2 plus 0.5 ends the run at 0.7, which is frame 7.
  Json late = Json::array({Json{{"at", 0.2}, {"waitScene", "Nowhere"}, {"within", 0.5}},
                           Json{{"at", 0}, {"inspect", "Holder/Target"}}});
  RunResult r = RunInProcess(dir.Args({"--dt", "0.1", "--script", dir.Script(late).string()}));
  // A wait that runs out has its own exit code, apart from the 3 given for a script that is
  // malformed.
  EXPECT_EQ(r.code, 4);
  EXPECT_TRUE(r.HasLog("error", "script steps[0]: scene \"Nowhere\" did not load within 0.5 s")) << r.out;
  // The inspect stands after the wait, so it must not run even though its offset of 0 would be due
  // at once.
  EXPECT_TRUE(r.OfType("inspect").empty());
  EXPECT_EQ(r.events.back()["frame"], 7);

  dir.Scene("Other", Json::parse(R"({ "name": "Other", "objects": [ { "id": 1, "name": "Crate" } ] })"));
  Json settings = Json::array({Call(0.2, "LoadScene", {"Other"}), Json{{"at", 0.2}, {"waitScene", "Other"}},
                               Json{{"at", 0}, {"setPrefs", {{"After", 1}}}}});
  r = RunInProcess(dir.Args({"--dt", "0.1", "--script", dir.Script(settings).string()}));
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.OfType("pref").size(), 1u) << r.out;
  // The load asked for in frame 2 completes in frame 3, and the setting at offset 0 lands in that
  // same frame; counted from the start of the run it would show frame 0.
  EXPECT_EQ(r.OfType("pref")[0]["frame"], 3);
  EXPECT_EQ(r.OfType("scene").at(1)["frame"], 3);
}

// Each script breaks a rule that is checked on reading: among them a step listed before the wait
// but timed after it (0.5 against 0.2), a limit of zero, and a key that a wait doesn't take. Exit
// code 3 marks a bad script, unlike a step that fails while the run goes on.
TEST_F(ScriptRun, BadSceneWaitsAreBadScripts) {
  const Json cases[] = {
      Json::array({Json{{"at", 0.5}, {"inspect", "Holder/Target"}}, Json{{"at", 0.2}, {"waitScene", "Other"}}}),
      Json::array({Json{{"at", 0.2}, {"waitScene", "Other"}, {"within", 0}}}),
      Json::array({Json{{"at", 0.2}, {"waitScene", ""}}}),
      Json::array({Json{{"at", 0.2}, {"waitScene", "Other"}, {"value", 1}}}),
  };
  for (const Json& steps : cases) {
    RunResult r = RunInProcess(dir.Args({"--script", dir.Script(steps).string()}));
    EXPECT_EQ(r.code, 3) << steps.dump();
  }
}

TEST_F(ScriptRun, BadCallsAreErrorLinesAndTheRunGoesOn) {
  // Each of the first six steps fails for its own reason: object, component, argument count,
  // object argument, missing button, and a screenshot without a window. A call with too many
  // arguments is refused whole, not cut down to three.
  Json steps = Json::array({
      Call(0.1, "ApplyDamage", {1}, "Nowhere"),
      Json{{"at", 0.1}, {"call", {{"object", "Holder/Target"}, {"component", "NoSuchType"}, {"method", "X"}}}},
      Call(0.1, "ApplyDamage", {1, 2, 3, 4}),
      Call(0.1, "ApplyDamage", {1, {{"object", "Missing"}}}),
      Json{{"at", 0.1}, {"click", "Holder/Target"}},
      Json{{"at", 0.1}, {"screenshot", (dir.root() / "shot.png").string()}},  // headless: nothing drawn
      Call(0.2, "ApplyDamage", {5}),
      Json{{"at", 0.2}, {"inspect", "Holder/Target"}},
  });
  RunResult r = RunInProcess(dir.Args({"--dt", "0.1", "--script", dir.Script(steps).string()}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.HasLog("error", "Nowhere"));
  EXPECT_TRUE(r.HasLog("error", "NoSuchType"));
  EXPECT_TRUE(r.HasLog("error", "takes 3 arguments"));
  EXPECT_TRUE(r.HasLog("error", "Missing"));
  EXPECT_TRUE(r.HasLog("error", "has no Button"));
  // Steps are numbered from 0 in the order listed, so the sixth is steps[5].
  EXPECT_TRUE(r.HasLog("error", "script steps[5]: screenshot needs --window"));
  EXPECT_FALSE(fs::exists(dir.root() / "shot.png"));
  auto in = r.OfType("inspect");
  ASSERT_EQ(in.size(), 1u);
  // 100 less 5. Had one of the refused calls reached this probe, its damage of 1 would show as 94.
  EXPECT_EQ(in[0]["components"]["RunnerProbe"]["hitPoints"], 95);  // only the good call landed
  // Without --frames or --seconds the run ends with the script's last step.
  EXPECT_EQ(r.events.back()["frame"], 2);
}

// A set step writes fields as content does; what cannot be written is an error line and the
// rest of the step still lands.
TEST_F(ScriptRun, SetWritesFieldsAndReportsWhatItCannot) {
  // The first step mixes two fields that fit with a text given for a boolean; the other two name a
  // missing object, and an object that exists but lacks the component. The inspect's "fields" list
  // narrows its output to the two values checked.
  Json steps = Json::array({
      Json{{"at", 0.1}, {"set", {{"object", "Holder/Target"}, {"component", "RunnerProbe"},
                                 {"fields", {{"hitPoints", 42.5}, {"lastAttacker", "script"}, {"lastMelee", "yes"}}}}}},
      Json{{"at", 0.1}, {"set", {{"object", "Holder/Nobody"}, {"component", "RunnerProbe"}, {"fields", {{"hitPoints", 1}}}}}},
      Json{{"at", 0.1}, {"set", {{"object", "Canvas"}, {"component", "RunnerProbe"}, {"fields", {{"hitPoints", 1}}}}}},
      Json{{"at", 0.2}, {"inspect", "Holder/Target"}, {"fields", {"RunnerProbe.hitPoints", "RunnerProbe.lastAttacker"}}},
  });
  RunResult r = RunInProcess(dir.Args({"--dt", "0.1", "--script", dir.Script(steps).string()}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.HasLog("error", "lastMelee"));
  EXPECT_TRUE(r.HasLog("error", "Holder/Nobody"));
  EXPECT_TRUE(r.HasLog("error", "has no component RunnerProbe"));
  auto in = r.OfType("inspect");
  ASSERT_EQ(in.size(), 1u);
  EXPECT_EQ(in[0]["components"]["RunnerProbe"]["hitPoints"], 42.5);
  EXPECT_EQ(in[0]["components"]["RunnerProbe"]["lastAttacker"], "script");
}

// Builds an aim step that takes its target as a path. Tests that need another kind of target or
// extra keys build this first and then change the "aim" object in it.
Json Aim(double at, const std::string& target, const std::string& method = "Aim",
         const std::string& object = "Holder/Target", const std::string& component = "RunnerProbe") {
  return {{"at", at},
          {"aim", {{"object", object}, {"component", component}, {"method", method}, {"target", target}}}};
}

// The aim turns a view at the object's world position toward the target's world position;
// neither object's own rotation matters.
TEST_F(ScriptRun, AimPassesTheYawAndPitchTowardTheTarget) {
  // "Marks" stands at the probe's world position (11, 2, 3), turned 45 degrees; its children are
  // turned back, so their world offsets are their local ones turned by 45 degrees.
  const double c = std::sqrt(0.5);
  // The order matters: steps are made from this table and results are matched to it by index.
  struct Case {
    const char* mark;
    double x, y, z;  // local offset
  } cases[] = {
      {"Ahead", 0, 0, 5}, {"Right", 4, 0, 0}, {"BehindLeft", -1, 0, -1}, {"Above", 0, 3, 3}, {"LeftBelow", -3, -4, 0},
  };
  Json steps = Json::array();
  // Each mark gets a frame of its own, and the inspect shares the aim's time so that it reads that
  // view before the next aim replaces it.
  double at = 0.1;
  for (const Case& k : cases) {
    steps.push_back(Aim(at, std::string("Marks/") + k.mark));
    steps.push_back(Json{{"at", at}, {"inspect", "Holder/Target"}, {"fields", {"RunnerProbe.aimYaw", "RunnerProbe.aimPitch"}}});
    at += 0.1;
  }
  RunResult r = RunInProcess(dir.Args({"--dt", "0.1", "--script", dir.Script(steps).string()}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(r.HasLog("error", "")) << r.out;
  auto in = r.OfType("inspect");
  // Stops here if an inspect is missing, since the loop below indexes the events by the table's
  // rows.
  ASSERT_EQ(in.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    // Turned 45 degrees about up: x' = c (x + z), z' = c (z - x).
    const double wx = c * (k.x + k.z), wz = c * (k.z - k.x);
    // Yaw is measured from +z toward +x, hence x before z. Right, at local (4, 0, 0), turns to
    // about (2.83, -2.83) in x and z, which is a yaw of 135.
    const double yaw = std::atan2(wx, wz) * 180 / M_PI;
    // Height over horizontal distance, positive upward. LeftBelow is 4 down and 3 out, which gives
    // -53.13.
    const double pitch = std::atan2(k.y, std::hypot(wx, wz)) * 180 / M_PI;
    const Json& probe = in[i]["components"]["RunnerProbe"];
    EXPECT_NEAR(probe["aimYaw"].get<double>(), yaw, 1e-3) << k.mark;
    EXPECT_NEAR(probe["aimPitch"].get<double>(), pitch, 1e-3) << k.mark;
  }
  // Spot values, so the formula above is not the only witness: ahead turned 45 is yaw 45,
  // above is 45 up, left-below is 53.13 down.
  EXPECT_NEAR(in[0]["components"]["RunnerProbe"]["aimYaw"].get<double>(), 45, 1e-3);
  EXPECT_NEAR(in[3]["components"]["RunnerProbe"]["aimPitch"].get<double>(), 45, 1e-3);
  EXPECT_NEAR(in[4]["components"]["RunnerProbe"]["aimPitch"].get<double>(), -53.1301, 1e-3);

  // With "euler" the same view goes in as Euler angles: x (the pitch, positive down) first, then y.
  Json euler = Aim(0.1, "Marks/Above");
  // The flag goes inside the "aim" object, next to the target, not on the step itself.
  euler["aim"]["euler"] = true;
  Json eulerSteps = Json::array({euler, Json{{"at", 0.1}, {"inspect", "Holder/Target"},
                                             {"fields", {"RunnerProbe.aimYaw", "RunnerProbe.aimPitch"}}}});
  RunResult e = RunInProcess(dir.Args({"--dt", "0.1", "--script", dir.Script(eulerSteps).string()}));
  ASSERT_EQ(e.code, 0) << e.err;
  ASSERT_FALSE(e.HasLog("error", "")) << e.out;
  const Json turned = e.OfType("inspect").at(0)["components"]["RunnerProbe"];
  EXPECT_NEAR(turned["aimYaw"].get<double>(), -45, 1e-3);  // the first argument: 45 up is -45 about x
  EXPECT_NEAR(turned["aimPitch"].get<double>(), 45, 1e-3);  // the second: the yaw
}

// A target { "nearest": PATH, condition } is the nearest child of PATH that holds the condition,
// as an expect step checks it; an offset raises the aim point. None holding it leaves the aim.
TEST_F(ScriptRun, AimAtTheNearestChildThatHoldsTheCondition) {
  // Puts an object target in place of the path and adds an offset if one is given; a null offset
  // leaves the key out, so the default is tested too.
  auto aimAt = [](double at, Json target, Json offset = nullptr) {
    Json step = Aim(at, "");
    step["aim"]["target"] = std::move(target);
    if (!offset.is_null()) step["aim"]["offset"] = std::move(offset);
    return step;
  };
  auto probe = [](double at) {
    return Json{{"at", at}, {"inspect", "Holder/Target"}, {"fields", {"RunnerProbe.aimYaw", "RunnerProbe.aimPitch"}}};
  };
  // Heights are compared in world space: the marks stand at y = 2, 2, 2, 5 and -2, so "above 3"
  // leaves Above alone. Its local height is exactly 3 and would not pass.
  Json steps = Json::array({
      aimAt(0.1, {{"nearest", "Marks"}, {"active", true}}), probe(0.1),  // BehindLeft, 1.4 m away
      aimAt(0.2, {{"nearest", "Marks"}, {"field", "position.y"}, {"above", 3}}, {0, 1, 0}), probe(0.2),  // Above
      aimAt(0.3, {{"nearest", "Marks"}, {"field", "position.y"}, {"above", 100}}), probe(0.3),  // nothing: unchanged
  });
  RunResult r = RunInProcess(dir.Args({"--dt", "0.1", "--script", dir.Script(steps).string()}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(r.HasLog("error", "")) << r.out;
  // Finding no candidate counts as a normal outcome: a line at info level, with no error in the
  // log.
  EXPECT_TRUE(r.HasLog("info", "nothing under \"Marks\" to aim at")) << r.out;
  auto in = r.OfType("inspect");
  ASSERT_EQ(in.size(), 3u);
  // BehindLeft is turned to about (-1.41, 0, 0) from the probe, straight to the left and level
  // with it.
  EXPECT_NEAR(in[0]["components"]["RunnerProbe"]["aimYaw"].get<double>(), -90, 1e-3);
  EXPECT_NEAR(in[0]["components"]["RunnerProbe"]["aimPitch"].get<double>(), 0, 1e-3);
  EXPECT_NEAR(in[1]["components"]["RunnerProbe"]["aimYaw"].get<double>(), 45, 1e-3);
  EXPECT_NEAR(in[1]["components"]["RunnerProbe"]["aimPitch"].get<double>(), 53.1301, 1e-3);  // 3 up, 1 more, 3 out
  // Still the yaw of the second aim: with nothing to aim at, the method isn't given a new view.
  EXPECT_NEAR(in[2]["components"]["RunnerProbe"]["aimYaw"].get<double>(), 45, 1e-3);

  // A group that is not there is an error line; a malformed target or offset is a bad script.
  Json missing = Json::array({aimAt(0.1, {{"nearest", "Nowhere"}, {"active", true}})});
  RunResult m = RunInProcess(dir.Args({"--dt", "0.1", "--script", dir.Script(missing).string()}));
  EXPECT_EQ(m.code, 0);
  EXPECT_TRUE(m.HasLog("error", "Nowhere")) << m.out;
  // In order: no group or path, a group without a condition, both a group and a path, an offset of
  // two numbers, and an offset holding text.
  for (const Json& bad : {aimAt(0.1, {{"active", true}}), aimAt(0.1, {{"nearest", "Marks"}}),
                          aimAt(0.1, {{"nearest", "Marks"}, {"path", "Marks"}, {"active", true}}),
                          aimAt(0.1, {{"nearest", "Marks"}, {"active", true}}, {0, 1}),
                          aimAt(0.1, {{"nearest", "Marks"}, {"active", true}}, {0, "up", 0})}) {
    RunResult b = RunInProcess(dir.Args({"--dt", "0.1", "--script", dir.Script(Json::array({bad})).string()}));
    EXPECT_EQ(b.code, 3) << bad.dump();
    EXPECT_NE(b.err.find("aim."), std::string::npos) << b.err;
  }
}

// With "seen" the nearest is taken among those a ray from the view reaches first; when a wall hides
// them all, the nearest of all.
TEST_F(ScriptRun, AimAtTheNearestInSightPassesOverOneBehindAWall) {
  // The view is at (0, 1, 0) and the wall spans x from -1.5 to 1.5 at z = 2. The line to In The
  // Open crosses there at x = 2 and passes the wall; the lines to the other three are stopped.
  // Targets carry colliders so that a ray can reach them. Far is listed before Near, so taking the
  // first child would give the wrong answer.
  dir.Scene("Sight", Json::parse(R"({ "name": "Sight", "objects": [
    { "id": 1, "name": "Holder", "children": [
      { "id": 2, "name": "Target", "position": [0, 1, 0], "components": [ { "type": "RunnerProbe", "id": 3 } ] } ] },
    { "id": 10, "name": "Wall", "position": [0, 1, 2],
      "components": [ { "type": "BoxCollider", "fields": { "size": [3, 3, 0.2] } } ] },
    { "id": 20, "name": "Soldiers", "children": [
      { "id": 21, "name": "Behind Wall", "position": [0, 1, 4], "components": [ { "type": "BoxCollider" } ] },
      { "id": 22, "name": "In The Open", "position": [6, 1, 6], "components": [ { "type": "BoxCollider" } ] } ] },
    { "id": 30, "name": "Hidden", "children": [
      { "id": 31, "name": "Far", "position": [-0.5, 1, 6], "components": [ { "type": "BoxCollider" } ] },
      { "id": 32, "name": "Near", "position": [0.5, 1, 4], "components": [ { "type": "BoxCollider" } ] } ] } ] })"));
  // Adds "seen" only when asked, so the first aim covers a target without the key.
  auto aimAt = [](double at, const char* group, bool seen) {
    Json step = Aim(at, "");
    step["aim"]["target"] = {{"nearest", group}, {"active", true}};
    if (seen) step["aim"]["target"]["seen"] = true;
    return step;
  };
  auto probe = [](double at) {
    return Json{{"at", at}, {"inspect", "Holder/Target"}, {"fields", {"RunnerProbe.aimYaw"}}};
  };
  Json steps = Json::array({aimAt(0.1, "Soldiers", false), probe(0.1), aimAt(0.2, "Soldiers", true), probe(0.2),
                            aimAt(0.3, "Hidden", true), probe(0.3)});
  RunResult r = RunInProcess(dir.Args({"--scene", "Sight", "--dt", "0.1", "--script", dir.Script(steps).string()}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(r.HasLog("error", "")) << r.out;
  auto in = r.OfType("inspect");
  ASSERT_EQ(in.size(), 3u);
  const auto yaw = [&](size_t i) { return in[i]["components"]["RunnerProbe"]["aimYaw"].get<double>(); };
  EXPECT_NEAR(yaw(0), 0, 1e-3) << "without seen: the nearest, behind the wall";
  EXPECT_NEAR(yaw(1), 45, 1e-3) << "with seen: the one in the open";
  // Near, 0.5 across and 4 ahead, gives about 7.1 degrees; Far would give about -4.8, so the sign
  // alone tells them apart.
  EXPECT_NEAR(yaw(2), std::atan2(0.5, 4) * 180 / M_PI, 1e-3) << "all hidden: the nearest of all";

  Json bad = aimAt(0.1, "Soldiers", true);
  // Text in place of a boolean makes the whole script bad, and the message must name the key by
  // its full path.
  bad["aim"]["target"]["seen"] = "yes";
  RunResult b = RunInProcess(dir.Args({"--scene", "Sight", "--script", dir.Script(Json::array({bad})).string()}));
  EXPECT_EQ(b.code, 3);
  EXPECT_NE(b.err.find("aim.target.seen"), std::string::npos) << b.err;
}

TEST_F(ScriptRun, AimAtWhatIsNotThereIsAnErrorLineAndTheRunGoesOn) {
  struct Case {
    Json step;
    const char* mentions;
  } cases[] = {
      {Aim(0.1, "Marks/Ahead", "Aim", "Holder/Nobody"), "Holder/Nobody"},
      {Aim(0.1, "Marks/Nowhere"), "Marks/Nowhere"},
      {Aim(0.1, "Marks/Ahead", "Aim", "Canvas"), "has no component RunnerProbe"},
      {Aim(0.1, "Marks/Ahead", "NoSuchMethod"), "NoSuchMethod"},
      {Aim(0.1, "Marks/Ahead", "ApplyDamage"), "ApplyDamage"},  // three parameters, not a yaw and a pitch
  };
  for (const Case& k : cases) {
    // The bad aim comes a frame before a good one, so the final view shows that the run went on
    // past the error.
    Json steps = Json::array({k.step, Aim(0.2, "Marks/Right"),
                              Json{{"at", 0.2}, {"inspect", "Holder/Target"}, {"fields", {"RunnerProbe.aimYaw", "RunnerProbe.hitPoints"}}}});
    RunResult r = RunInProcess(dir.Args({"--dt", "0.1", "--script", dir.Script(steps).string()}));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.HasLog("error", k.mentions)) << k.mentions << "\n" << r.out;
    auto in = r.OfType("inspect");
    ASSERT_EQ(in.size(), 1u) << k.mentions;
    // The yaw toward Marks/Right, set by the second aim.
    EXPECT_NEAR(in[0]["components"]["RunnerProbe"]["aimYaw"].get<double>(), 135, 1e-3) << k.mentions;
    // Matters for the ApplyDamage case: had the yaw of 45 toward Ahead been passed as damage, 55
    // would be left.
    EXPECT_EQ(in[0]["components"]["RunnerProbe"]["hitPoints"], 100) << k.mentions;
  }
}

TEST_F(ScriptRun, RunsForFramesOrSeconds) {
  // The time limit is checked at whole frames: 0.25 s at 0.1 a frame is passed in frame 3, and 0.3
  // is met in frame 3 without needing a fourth. With 0 frames the scene still loads and the run
  // exits in frame 0.
  struct Case {
    std::vector<std::string> args;
    int frames;
  } cases[] = {
      {{"--frames", "3"}, 3},
      {{"--frames", "0"}, 0},
      {{"--seconds", "0.25", "--dt", "0.1"}, 3},  // the first frame that reaches the time
      {{"--seconds", "0.3", "--dt", "0.1"}, 3},
      {{}, 1},  // no limit and no script: one frame
  };
  for (const Case& c : cases) {
    RunResult r = RunInProcess(dir.Args(c.args));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.events.back()["type"], "exit");
    EXPECT_EQ(r.events.back()["frame"], c.frames) << ::testing::PrintToString(c.args);
  }
}

TEST_F(ScriptRun, PreferencesPersistInTheDataDirAndStaticsReset) {
  // Two hits in one run leave a stored count of 2 for the next run to find.
  Json first = Json::array({Call(0, "ApplyDamage", {1}), Call(0, "ApplyDamage", {1})});
  ASSERT_EQ(RunInProcess(dir.Args({"--frames", "1", "--script", dir.Script(first).string()})).code, 0);

  Json second = Json::array({Json{{"at", 0}, {"prefs", true}}, Json{{"at", 0}, {"inspect", "Holder/Target"}}});
  // Uses the same data directory but a script file of its own. This run deals no damage, so the
  // count it dumps must come from disk.
  RunResult r = RunInProcess(dir.Args({"--frames", "1", "--script", dir.Script(second, "second.json").string()}));
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.OfType("prefs").size(), 1u);
  EXPECT_EQ(r.OfType("prefs")[0]["values"], (Json{{"Hits", 2}}));
  // A fresh run starts from program-load statics: the probe is the first one created again.
  EXPECT_EQ(r.OfType("inspect").at(0)["components"]["RunnerProbe"]["createdOrder"], 1);
}

TEST_F(ScriptRun, SeedMakesRunsRepeatable) {
  // Written once and used by all four runs, so the seed is the one thing that differs between
  // them.
  fs::path script = dir.Script(Json::array({Json{{"at", 0}, {"inspect", "Holder/Target"}}}));
  auto roll = [&](const std::string& seed) {
    // No frames are needed: the roll is drawn in Awake, and steps at time 0 are applied even when
    // the frame limit is 0.
    RunResult r = RunInProcess(dir.Args({"--frames", "0", "--seed", seed, "--script", script.string()}));
    EXPECT_EQ(r.code, 0) << r.err;
    return r.OfType("inspect").at(0)["components"]["RunnerProbe"]["roll"].get<int>();
  };
  EXPECT_EQ(roll("5"), roll("5"));
  EXPECT_NE(roll("5"), roll("6"));
}

TEST_F(ScriptRun, EventsGoToAFile) {
  fs::path events = dir.root() / "events.jsonl";
  // Spells out the arguments itself so that the events can be sent to a path.
  RunResult r = RunInProcess({"kestrel", "--content", dir.content().string(), "--data-dir", dir.data().string(),
                              "--frames", "2", "--events", events.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  // With the events in a file, nothing may be left on standard output.
  EXPECT_TRUE(r.out.empty());
  std::ifstream in(events);
  std::stringstream text;
  text << in.rdbuf();
  auto lines = ParseEventLines(text.str());
  // Stops the test before front and back are read if the file came out empty or cut short.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front()["type"], "scene");
  EXPECT_EQ(lines.back()["type"], "exit");
  EXPECT_EQ(lines.back()["frame"], 2);
  EXPECT_EQ(lines.back()["code"], 0);
}

}  // namespace
}  // namespace runner_test
