// The runner and the menu's calls: a click step flips a toggle (and still presses a button), a
// disabled raycaster above a control keeps the click out, the game's own Application::Quit ends
// the run after the frame that asked for it with exit 0, and an opened address is a log line.
#include <gtest/gtest.h>

#include <string>

#include "RunnerHarness.h"
#include "engine/device/Application.h"
#include "engine/scene/Reflection.h"

namespace runner_test {
namespace {

// Drives a small menu scene through scripted clicks and calls, then checks what the run reported.
// The controls in the scene are wired to a probe component that counts the events it receives and
// can ask the application to quit, at once or after a delay. Each test hands a list of timed steps
// to the fixture, which runs the program in process, and reads the probe back through inspect
// events. Exit code, log lines and the closing exit event show how the run ended.
class QuitRunProbe : public engine::Behaviour {
 public:
  int toggled = 0;
  bool lastOn = false;
  int frames = 0;
  void Update() override { ++frames; }
  void SoundChanged(bool on) {
    ++toggled;
    lastOn = on;
  }
  void QuitGame() { engine::Application::Quit(); }
  // Invoke takes the method by name, so a rename of QuitGame has to be followed here as well as in
  // the registration and the scene JSON.
  void QuitLater(float delay) { Invoke("QuitGame", delay); }
  void Rate() { engine::Application::OpenURL("https://store.example/details?id=com.example.game"); }
};

// These strings are the names the outside uses: the scene's event lists name the methods, and
// Inspect asks for "QuitRunProbe.toggled" and its neighbours.
KESTREL_COMPONENT(QuitRunProbe, Behaviour) {
  t.Field("toggled", &QuitRunProbe::toggled);
  t.Field("lastOn", &QuitRunProbe::lastOn);
  t.Field("frames", &QuitRunProbe::frames);
  t.Method("SoundChanged", &QuitRunProbe::SoundChanged);
  t.Method("QuitGame", &QuitRunProbe::QuitGame);
  t.Method("QuitLater", &QuitRunProbe::QuitLater);
  t.Method("Rate", &QuitRunProbe::Rate);
}

// Every event targets ref 2, the probe on "Logic". "Plain" carries no control, and "Music" sits
// under a disabled raycaster, so a click on either must leave the probe's count alone.
Json MenuScene() {
  return Json::parse(R"({ "name": "Menu", "objects": [
    { "id": 1, "name": "Logic", "components": [ { "type": "QuitRunProbe", "id": 2 } ] },
    { "id": 10, "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "GraphicRaycaster" } ], "children": [
      { "id": 11, "name": "Sound", "components": [
        { "type": "Toggle", "fields": { "isOn": true,
            "onValueChanged": [ { "target": { "ref": 2 }, "method": "SoundChanged" } ] } } ] },
      { "id": 12, "name": "Rate", "components": [
        { "type": "Button", "fields": { "onClick": [ { "target": { "ref": 2 }, "method": "Rate" } ] } } ] },
      { "id": 13, "name": "Quit", "components": [
        { "type": "Button", "fields": { "onClick": [ { "target": { "ref": 2 }, "method": "QuitGame" } ] } } ] },
      { "id": 14, "name": "Plain" } ] },
    { "id": 20, "name": "Covered", "components": [ { "type": "Canvas" }, { "type": "GraphicRaycaster", "enabled": false } ],
      "children": [ { "id": 21, "name": "Music", "components": [
        { "type": "Toggle", "fields": { "onValueChanged": [ { "target": { "ref": 2 }, "method": "SoundChanged" } ] } } ] } ] } ] })");
}

Json Inspect(double at) { return {{"at", at}, {"inspect", "Logic"}, {"fields", {"QuitRunProbe.toggled", "QuitRunProbe.lastOn", "QuitRunProbe.frames"}}}; }

class QuitAndToggleRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Scene("Menu", MenuScene());
    dir.BuildList({"Menu"});
  }
  RunResult Run(const Json& steps) {
    // With 0.1 s a frame, a step at 0.4 falls on frame 4, which is what the frame numbers below
    // rest on.
    return RunInProcess(dir.Args({"--dt", "0.1", "--script", dir.Script(steps).string()}));
  }
  TempContent dir;
};

TEST_F(QuitAndToggleRun, ClicksFlipAToggleAndPressAButtonButNotThroughADisabledRaycaster) {
  RunResult r = Run(Json::array({
      Json{{"at", 0.1}, {"click", "Canvas/Sound"}},
      Json{{"at", 0.2}, {"click", "Covered/Music"}},
      Json{{"at", 0.2}, {"click", "Canvas/Plain"}},
      Json{{"at", 0.3}, {"click", "Canvas/Rate"}},
      Json{{"at", 0.4}, {"click", "Canvas/Sound"}},
      Json{{"at", 0.4}, {"inspect", "Canvas/Sound"}, {"fields", {"Toggle.isOn"}}},
      Inspect(0.4),
  }));
  ASSERT_EQ(r.code, 0) << r.err << r.out;
  auto in = r.OfType("inspect");
  // The inspects come back in step order: first the Sound toggle, then the probe.
  ASSERT_EQ(in.size(), 2u) << r.out;
  EXPECT_EQ(in[0]["components"]["Toggle"]["isOn"], true);  // flipped twice
  // The clicks at 0.1 and 0.4 make two changes, true to false and back to true. Had the click on
  // "Covered/Music" got through, this would be 3.
  EXPECT_EQ(in[1]["components"]["QuitRunProbe"]["toggled"], 2);
  EXPECT_EQ(in[1]["components"]["QuitRunProbe"]["lastOn"], true);
  // A blocked click is a warning and a click on an object without a control is an error, yet
  // neither changes the exit code checked above.
  EXPECT_TRUE(r.HasLog("warning", "\"Covered/Music\" did not take the click"));
  EXPECT_TRUE(r.HasLog("error", "\"Canvas/Plain\" has no Button or Toggle"));
  EXPECT_TRUE(r.HasLog("info", "Open URL: https://store.example/details?id=com.example.game"));
}

TEST_F(QuitAndToggleRun, TheGamesQuitEndsTheRunAfterItsFrameWithExitZero) {
  // Asked for from a delayed call inside frame 5 (0.2 s after the call at 0.3 s).
  RunResult r = Run(Json::array({
      Json{{"at", 0.3}, {"call", {{"object", "Logic"}, {"component", "QuitRunProbe"}, {"method", "QuitLater"}, {"args", {0.15}}}}},
      Inspect(0.4),
      Inspect(2.0),  // never reached
      Json{{"at", 3.0}, {"quit", true}},
  }));
  ASSERT_EQ(r.code, 0) << r.err << r.out;
  EXPECT_EQ(r.OfType("inspect").size(), 1u);
  EXPECT_TRUE(r.HasLog("info", "Run ended: the game quit"));
  const Json& last = r.events.back();
  EXPECT_EQ(last["type"], "exit");
  EXPECT_EQ(last["code"], 0);
  // The call at 0.3 with a delay of 0.15 falls due at 0.45, and the first frame to reach that is
  // frame 5 at 0.5.
  EXPECT_EQ(last["frame"], 5);
}

TEST_F(QuitAndToggleRun, AQuitButtonClickedByAStepEndsTheRunAtOnce) {
  RunResult r = Run(Json::array({
      Json{{"at", 0.5}, {"click", "Canvas/Quit"}},
      Inspect(0.5),  // steps of the same moment still apply
      Inspect(1.0),
  }));
  ASSERT_EQ(r.code, 0) << r.err << r.out;
  EXPECT_EQ(r.OfType("inspect").size(), 1u);
  EXPECT_EQ(r.events.back()["type"], "exit");
  // Frame 5 is the click's own frame (0.5 / 0.1), so the quit takes no extra frame, and the
  // inspect at 1.0 is dropped.
  EXPECT_EQ(r.events.back()["frame"], 5);
}

}  // namespace
}  // namespace runner_test
