// Content that cannot be read stops the run with exit 3 and one line naming the file and the
// JSON path; content with unknown types or fields still loads, with an error line.
#include <gtest/gtest.h>

#include <functional>

#include "RunnerHarness.h"

namespace runner_test {
namespace {

// A valid scene with one object and no components. Each case starts from it, so the fault a case
// adds is the only one in the content, and script steps can name an object that exists, "Box".
const char* kPlainScene = R"({ "name": "Plain", "objects": [ { "id": 1, "name": "Box" } ] })";

// One row of the table below: how to break the content or the script, and what the error must then
// say. The label also becomes the end of the test's name, so it must be unique and hold just
// letters, digits and underscores, or GoogleTest rejects the suite.
struct BadContent {
  const char* label;
  // Runs once the build list and the plain scene are on disk, so it can overwrite or delete
  // either. The reference is const, but the files behind it may change. It returns an empty list
  // when the broken file is one the run reads anyway.
  std::function<std::vector<std::string>(const TempContent&)> prepare;  // returns extra arguments
  // Each part is searched for on its own, so neither their order nor the text between them is
  // checked. The list must not be empty: the test calls front() on it and looks for that first
  // part in the event log too.
  std::vector<const char*> mentions;  // parts of the message: the file, then the JSON path
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadContent. Without it a failing case would print the bytes of the struct instead of its label.
void PrintTo(const BadContent& c, std::ostream* os) { *os << c.label; }

class BadContentTest : public ::testing::TestWithParam<BadContent> {};

// Makes a good content folder, lets the row break it, then checks the same failure in three
// places: the exit code, the single line on the error stream, and the events, which must still
// close with an exit event of the same code.
TEST_P(BadContentTest, ExitsThreeNamingFileAndPath) {
  TempContent dir;
  dir.BuildList({"Plain"});
  dir.Write(dir.content() / "scenes" / "Plain.scene.json", std::string(kPlainScene));
  // prepare is evaluated as an argument, so its changes to the files are complete before the run
  // starts.
  RunResult r = RunInProcess(dir.Args(GetParam().prepare(dir)));
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  for (const char* part : GetParam().mentions) EXPECT_NE(r.err.find(part), std::string::npos) << part << " in " << r.err;
  // Fatal, unlike the checks above, because back() on an empty list is undefined.
  ASSERT_FALSE(r.events.empty());
  EXPECT_EQ(r.events.back()["type"], "exit");
  EXPECT_EQ(r.events.back()["code"], 3);
  EXPECT_TRUE(r.HasLog("error", GetParam().mentions.front()));
}

// Takes raw text rather than a Json value, so that a script can also be malformed, such as one cut
// off after "[ ". The file name is fixed because the rows look for "bad-script.json" in the
// message.
std::vector<std::string> ScriptArg(const TempContent& dir, const std::string& text) {
  fs::path p = dir.root() / "bad-script.json";
  dir.Write(p, text);
  return {"--script", p.string()};
}

// The rows go from whole files (scene, build list, content folder, script) to single values inside
// a script step. Step and field indexes in the expected paths count from 0. The last argument
// turns each label into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Runner, BadContentTest,
    ::testing::Values(
        BadContent{"MissingScene", [](const TempContent&) { return std::vector<std::string>{"--scene", "Nowhere"}; },
                   {"Nowhere.scene.json"}},
        BadContent{"SceneNotJson",
                   [](const TempContent& d) {
                     // Replaces the good scene with text that ends after a comma, so the object is
                     // never closed.
                     d.Write(d.content() / "scenes" / "Plain.scene.json", std::string("{ \"name\": \"Plain\", "));
                     return std::vector<std::string>{};
                   },
                   {"Plain.scene.json"}},
        BadContent{"MissingBuildList",
                   [](const TempContent& d) {
                     // The scene file stays in place, so the list is the one thing the run cannot
                     // find.
                     fs::remove(d.content() / "build.json");
                     return std::vector<std::string>{};
                   },
                   {"build.json"}},
        BadContent{"BuildListWithoutScenes",
                   [](const TempContent& d) {
                     // This parses as JSON, but "scenes" is a string and not a list, so the
                     // message must name the key as well as the file.
                     d.Write(d.content() / "build.json", std::string(R"({ "scenes": "Plain" })"));
                     return std::vector<std::string>{};
                   },
                   {"build.json", "scenes"}},
        BadContent{"MissingContentFolder",
                   [](const TempContent& d) {
                     // With the folder gone there is no file to name. The slash and the colon
                     // around "content" match a path that ends at the folder itself:
                     // "/content/build.json: " would not match.
                     fs::remove_all(d.content());
                     return std::vector<std::string>{};
                   },
                   {"/content: "}},
        BadContent{"MissingScript",
                   [](const TempContent& d) {
                     return std::vector<std::string>{"--script", (d.root() / "no-script.json").string()};
                   },
                   {"no-script.json"}},
        BadContent{"ScriptNotJson", [](const TempContent& d) { return ScriptArg(d, "{ \"steps\": [ "); },
                   {"bad-script.json"}},
        BadContent{"ScriptStepsNotAList", [](const TempContent& d) { return ScriptArg(d, R"({ "steps": 3 })"); },
                   {"bad-script.json", "steps"}},
        BadContent{"ScriptStepWithoutTime",
                   [](const TempContent& d) { return ScriptArg(d, R"({ "steps": [ { "quit": true } ] })"); },
                   {"bad-script.json", "steps[0].at"}},
        BadContent{"ScriptUnknownAction",
                   [](const TempContent& d) {
                     // The first step is valid, so the error has to carry index 1 and not simply
                     // the first step's.
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "quit": true }, { "at": 1, "jump": 2 } ] })");
                   },
                   {"bad-script.json", "steps[1]"}},
        BadContent{"ScriptTwoActions",
                   [](const TempContent& d) {
                     // Each action is fine alone and neither key is the wrong one, so the expected
                     // path stops at the step.
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "inspect": "Box", "quit": true } ] })");
                   },
                   {"bad-script.json", "steps[0]"}},
        BadContent{"ScriptUnknownKey",
                   [](const TempContent& d) {
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "key": "Hyperspace", "down": true } ] })");
                   },
                   {"bad-script.json", "steps[0].key"}},
        BadContent{"ScriptScreenshotNotAFileName",
                   [](const TempContent& d) { return ScriptArg(d, R"({ "steps": [ { "at": 1, "screenshot": 3 } ] })"); },
                   {"bad-script.json", "steps[0].screenshot"}},
        BadContent{"ScriptScreenshotWithExtraKey",
                   [](const TempContent& d) {
                     return ScriptArg(d, R"({ "steps": [ { "at": 1, "screenshot": "a.png", "size": 2 } ] })");
                   },
                   {"bad-script.json", "steps[0].size"}},
        BadContent{"ScriptButtonWithoutState",
                   [](const TempContent& d) { return ScriptArg(d, R"({ "steps": [ { "at": 0, "button": "Fire" } ] })"); },
                   {"bad-script.json", "steps[0].down"}},
        BadContent{"ScriptCallWithoutMethod",
                   [](const TempContent& d) {
                     // A missing key is reported under the path it would have had, as
                     // "steps[0].at" is for a step without a time.
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "call": { "object": "Box", "component": "X" } } ] })");
                   },
                   {"bad-script.json", "steps[0].call.method"}},
        BadContent{"ScriptAimWithoutTarget",
                   [](const TempContent& d) {
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "aim": { "object": "Box", "component": "Camera",
                                                 "method": "X" } } ] })");
                   },
                   {"bad-script.json", "steps[0].aim.target"}},
        BadContent{"ScriptAimUnknownType",
                   [](const TempContent& d) {
                     // The target is given here, which leaves the unknown type as the fault to
                     // report. The message must hold both the path and the type's name.
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "aim": { "object": "Box", "component": "Nobody",
                                                 "method": "X", "target": "Box" } } ] })");
                   },
                   {"bad-script.json", "steps[0].aim.component", "Nobody"}},
        BadContent{"ScriptNegativeTime",
                   [](const TempContent& d) { return ScriptArg(d, R"({ "steps": [ { "at": -1, "quit": true } ] })"); },
                   {"bad-script.json", "steps[0].at"}},
        BadContent{"ScriptPrefOfAnotherKind",
                   [](const TempContent& d) {
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "setPrefs": { "Sound": true } } ] })");
                   },
                   {"bad-script.json", "steps[0].setPrefs.Sound"}},
        BadContent{"ScriptPrefBeyondAnInt",
                   [](const TempContent& d) {
                     // 4294967296 is 2^32, one past the largest unsigned 32-bit value. Cut to 32
                     // bits it would become 0, so the range has to be checked before the value is
                     // narrowed.
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "setPrefs": { "Coins": 4294967296 } } ] })");
                   },
                   {"bad-script.json", "steps[0].setPrefs.Coins"}},
        BadContent{"ScriptPrefBeyondAFloat",
                   [](const TempContent& d) {
                     // 1e300 is a finite double but far above the largest float, about 3.4e38, so
                     // it passes as a JSON number and fails only as a float.
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "setPrefs": { "Aim": 1e300 } } ] })");
                   },
                   {"bad-script.json", "steps[0].setPrefs.Aim"}},
        BadContent{"ScriptSetUnknownField",
                   [](const TempContent& d) {
                     // One letter short of "mass", the field the next case names correctly.
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "set": { "object": "Box", "component": "Rigidbody",
                                                 "fields": { "mas": 2 } } } ] })");
                   },
                   {"bad-script.json", "steps[0].set.fields.mas"}},
        BadContent{"ScriptSetReference",
                   [](const TempContent& d) {
                     // The field exists, but an object holding a reference is no value for a
                     // number.
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "set": { "object": "Box", "component": "Rigidbody",
                                                 "fields": { "mass": { "ref": 1 } } } } ] })");
                   },
                   {"bad-script.json", "steps[0].set.fields.mass"}},
        BadContent{"ScriptFindUnknownType",
                   [](const TempContent& d) {
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "call": { "find": "Nobody", "method": "X" } } ] })");
                   },
                   {"bad-script.json", "steps[0].call.find", "Nobody"}},
        BadContent{"ScriptFindAndObject",
                   [](const TempContent& d) {
                     // "find" and "object" are two ways to pick the target, so a step may not give
                     // both, even when each is valid by itself.
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "call": { "find": "Camera", "object": "Box",
                                                 "component": "Camera", "method": "X" } } ] })");
                   },
                   {"bad-script.json", "steps[0].call.find"}},
        BadContent{"ScriptFindAllUnknownType",
                   [](const TempContent& d) {
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "inspect": { "findAll": "Nobody" } } ] })");
                   },
                   {"bad-script.json", "steps[0].inspect.findAll"}},
        BadContent{"ScriptInspectObjectWithoutFindAll",
                   [](const TempContent& d) {
                     // The object form of inspect needs "findAll"; a path is given as a plain
                     // string, as in the cases below.
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "inspect": { "path": "Box" } } ] })");
                   },
                   {"bad-script.json", "steps[0].inspect"}},
        BadContent{"ScriptUnknownField",
                   [](const TempContent& d) {
                     // The closing quote in the expected mas" matters: without it the text would
                     // also match the valid "Rigidbody.mass". The valid entry comes first, so the
                     // index must be 1.
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "inspect": "Box",
                                                 "fields": [ "Rigidbody.mass", "Rigidbody.mas" ] } ] })");
                   },
                   {"bad-script.json", "steps[0].fields[1]", "mas\""}},
        BadContent{"ScriptFieldOfUnknownType",
                   [](const TempContent& d) {
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "inspect": "Box", "fields": [ "Nobody.x" ] } ] })");
                   },
                   {"bad-script.json", "steps[0].fields[0]", "Nobody"}},
        BadContent{"ScriptFieldWithoutType",
                   [](const TempContent& d) {
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "inspect": "Box", "fields": [ "mass" ] } ] })");
                   },
                   {"bad-script.json", "steps[0].fields[0]"}},
        BadContent{"ScriptFieldsOnAClick",
                   [](const TempContent& d) {
                     // The field name is one the runner accepts on an inspect; what is refused is
                     // a "fields" list beside a click.
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "click": "Box", "fields": [ "Rigidbody.mass" ] } ] })");
                   },
                   {"bad-script.json", "steps[0].fields"}},
        BadContent{"ScriptDeviceUnknownLanguage",
                   [](const TempContent& d) {
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "device": { "language": "Klingon" } } ] })");
                   },
                   {"bad-script.json", "steps[0].device.language"}},
        BadContent{"ScriptDeviceUnknownKey",
                   [](const TempContent& d) {
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "device": { "battery": 5 } } ] })");
                   },
                   {"bad-script.json", "steps[0].device.battery"}},
        BadContent{"ScriptDeviceBadScreen",
                   [](const TempContent& d) {
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "device": { "screen": [800, 600] } } ] })");
                   },
                   {"bad-script.json", "steps[0].device.screen"}},
        BadContent{"ScriptDeviceUnknownAdvertOutcome",
                   [](const TempContent& d) {
                     // "completed" does not occur in this script, so finding it shows that the
                     // message offers an accepted outcome.
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "device": { "advertOutcome": "watched" } } ] })");
                   },
                   {"bad-script.json", "steps[0].device.advertOutcome", "completed"}},
        BadContent{"ScriptDeviceUnknownAdvertKind",
                   [](const TempContent& d) {
                     // The kind is looked for apart from the path, so it may stand at the end of
                     // the path or elsewhere in the line.
                     return ScriptArg(d, R"({ "steps": [ { "at": 0, "device": { "advertFill": { "video": true } } } ] })");
                   },
                   {"bad-script.json", "steps[0].device.advertFill", "video"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The counterpart of the cases above: the JSON is well formed and only names are unknown, so the
// run must finish with exit 0, log one error for each unknown name and keep the rest of the
// object.
TEST(RunnerContent, UnknownComponentTypeOrFieldStillLoads) {
  TempContent dir;
  dir.BuildList({"Odd"});
  // The unknown component comes before the Button, so the Button loads only if the loader goes on
  // past the bad entry. The unknown field likewise sits beside a known one.
  fs::path scene = dir.Scene("Odd", Json::parse(R"({ "name": "Odd", "objects": [
    { "id": 1, "name": "Box", "components": [
      { "type": "NoSuchComponent", "id": 2, "fields": { "x": 1 } },
      { "type": "Button", "id": 3, "fields": { "interactable": false, "noSuchField": 5 } } ] } ] })"));
  // The inspect is due at time 0, so the single frame of the run is enough to reach it.
  fs::path script = dir.Script(Json::array({Json{{"at", 0}, {"inspect", "Box"}}}));
  RunResult r = RunInProcess(dir.Args({"--frames", "1", "--script", script.string()}));
  ASSERT_EQ(r.code, 0) << r.err;

  int typeErrors = 0, fieldErrors = 0;
  for (const Json& e : r.OfType("log")) {
    std::string text = e["text"];
    if (e["level"] != "error" || text.find("Odd.scene.json") == std::string::npos) continue;
    // The name and the component's index must stand in the same line, which ties each error to its
    // place in the scene. The exact count of 1 below also catches an error logged twice.
    if (text.find("NoSuchComponent") != std::string::npos && text.find("components[0]") != std::string::npos) ++typeErrors;
    if (text.find("noSuchField") != std::string::npos && text.find("components[1]") != std::string::npos) ++fieldErrors;
  }
  EXPECT_EQ(typeErrors, 1) << r.out;
  EXPECT_EQ(fieldErrors, 1) << r.out;

  // The rest of the object loaded: the known component with its known field.
  auto in = r.OfType("inspect");
  // Fatal, since the checks below read the first entry.
  ASSERT_EQ(in.size(), 1u);
  ASSERT_TRUE(in[0]["components"].contains("Button")) << in[0];
  EXPECT_EQ(in[0]["components"]["Button"]["interactable"], false);
  // The unknown component is dropped, not kept as an empty entry under its name.
  EXPECT_FALSE(in[0]["components"].contains("NoSuchComponent"));
}

}  // namespace
}  // namespace runner_test
