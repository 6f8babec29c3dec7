// The expect step: a check of one field, of an object's active state or of a stored key at the
// step's time. A failed check is an error line naming the step, what was expected and what was
// found; the run goes on and ends with exit code 4, unless a worse code applies. A malformed step
// is a bad script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerHarness.h"
#include "engine/core/Math.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"

namespace runner_test {
namespace {

// Drives the runner with scripts of timed expect steps against one small scene and reads the
// verdict from the log events, the exit event and the exit code. ExpectProbe is the component
// being watched: its health falls steadily, so a check shows when it was read, while its other
// data stays put until a call step changes it. Expect and Field build the script steps, and
// ExpectRun plays them at a fixed 0.1 s step and gathers the error lines. The first tests cover
// checks that hold, checks that fail (exit 4) and a quit. BadExpectTest then writes malformed
// steps as raw text and wants exit 3 with a one-line message instead.
class ExpectProbe : public engine::Behaviour {
 public:
  float health = 100;
  bool dead = false;
  int count = 0;
  std::string label;
  engine::Vector3 aim;
  // Loses 10 a second: at the fixture's 0.1 s step each update takes 1, so health goes from 100 to
  // about 95 at 0.5 s. The timed checks rely on that rate.
  void Update() override { health -= 10 * engine::Time::deltaTime; }
  void Kill() {
    dead = true;
    // Later updates go on subtracting from this zero, so the scripts check dead after a Kill, not
    // health.
    health = 0;
  }
};

// These strings are the names that scenes and scripts use, as in "ExpectProbe.count" or a call
// step's "Kill". Renaming one here means changing the JSON in the tests too.
KESTREL_COMPONENT(ExpectProbe, Behaviour) {
  t.Field("health", &ExpectProbe::health);
  t.Field("dead", &ExpectProbe::dead);
  t.Field("count", &ExpectProbe::count);
  t.Field("label", &ExpectProbe::label);
  t.Field("aim", &ExpectProbe::aim);
  t.Method("Kill", &ExpectProbe::Kill);
}

// Soldier overrides most of the probe's defaults. Asleep carries the same component but is
// inactive, which gives a find something to pass over. Child has no active flag of its own and
// sits under the inactive Off, so it tells an object's own state from its state in the hierarchy.
// Box sets no collider fields, so a check of its size reads the default.
Json ExpectScene() {
  return Json::parse(R"({ "name": "Checks", "objects": [
    { "id": 1, "name": "Squad", "children": [
      { "id": 2, "name": "Soldier", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [
        { "type": "ExpectProbe", "id": 3, "fields": { "health": 100, "count": 3, "label": "Sarge",
                                                      "aim": [0.1, 0.5, 1] } } ] },
      { "id": 4, "name": "Asleep", "active": false, "components": [ { "type": "ExpectProbe", "id": 5 } ] } ] },
    { "id": 6, "name": "Off", "active": false, "children": [ { "id": 7, "name": "Child" } ] },
    { "id": 8, "name": "Box", "components": [ { "type": "BoxCollider", "id": 9 } ] } ] })");
}

// Both braces hold string-keyed pairs, so the JSON library builds an object: Expect(0.5, c) gives
// {"at": 0.5, "expect": c}.
Json Expect(double at, Json check) { return {{"at", at}, {"expect", std::move(check)}}; }
// The test's name becomes a key: passing "above" and 1.5 adds "above": 1.5 beside path and field.
// It takes one test only, so a range with both above and below is written out by hand.
Json Field(const std::string& path, const std::string& field, const std::string& test, Json value) {
  return {{"path", path}, {"field", field}, {test, std::move(value)}};
}

class ExpectRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Scene("Checks", ExpectScene());
    dir.BuildList({"Checks"});
  }
  // Runs inside the test process, where ExpectProbe is registered. The fixed step makes the times
  // exact enough to reason about: a check at 0.5 s comes about five updates in.
  RunResult Play(const Json& steps, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--dt", "0.1", "--script", dir.Script(steps).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunInProcess(dir.Args(args));
  }
  // Keeps the order of the events, since the failure test matches error i with miss i.
  std::vector<std::string> Errors(const RunResult& r) {
    std::vector<std::string> lines;
    for (const Json& e : r.OfType("log"))
      if (e["level"] == "error") lines.push_back(e["text"]);
    return lines;
  }
  TempContent dir;
};

// Every kind of check that holds: no error line, exit 0, one quiet info line each.
TEST_F(ExpectRun, ChecksThatHoldPassQuietly) {
  // Steps are applied by time, not by their place in the list: the setPrefs at 0 stands after the
  // check at 0.7. Points is 25 when read at 0.1 and 30 at 0.3, because the second setPrefs falls
  // between them.
  const Json steps = Json::array({
      Expect(0, Field("Squad/Soldier", "ExpectProbe.count", "equals", 3)),
      Expect(0, Field("Squad/Soldier", "ExpectProbe.label", "equals", "Sarge")),
      Expect(0, Field("Squad/Soldier", "ExpectProbe.aim", "equals", Json::array({0.1, 0.5, 1}))),  // floats
      Expect(0, Field("Squad/Soldier", "ExpectProbe.dead", "equals", false)),
      Expect(0, Field("Box", "BoxCollider.size", "equals", Json::array({1, 1, 1}))),
      Expect(0, Field("Squad/Soldier", "position", "equals", Json::array({1, 2, 3}))),  // world, as inspect shows
      Expect(0, Field("Squad/Soldier", "position.y", "above", 1.5)),
      Expect(0, Field("Squad/Soldier", "rotation.y", "equals", 90)),
      // 100 less 10 a second: 95 after 0.5 s.
      Expect(0.5, {{"path", "Squad/Soldier"}, {"field", "ExpectProbe.health"}, {"above", 94.9}, {"below", 95.1}}),
      Expect(0.5, Field("Squad/Soldier", "ExpectProbe.health", "below", 96)),
      Expect(0.5, Field("Squad/Soldier", "ExpectProbe.health", "above", 94)),
      Expect(0.5, {{"path", "Squad/Soldier"}, {"active", true}}),
      Expect(0.5, {{"path", "Squad/Asleep"}, {"active", false}}),
      Expect(0.5, {{"path", "Off/Child"}, {"active", false}}),  // active itself, not in the hierarchy
      Expect(0.5, {{"find", "ExpectProbe"}, {"field", "ExpectProbe.label"}, {"equals", "Sarge"}}),  // skips Asleep
      {{"at", 0.6}, {"call", {{"object", "Squad/Soldier"}, {"component", "ExpectProbe"}, {"method", "Kill"}}}},
      Expect(0.7, Field("Squad/Soldier", "ExpectProbe.dead", "equals", true)),
      // Stored keys: the value as written, a float to six digits, an absent key as null.
      {{"at", 0}, {"setPrefs", {{"Points", 25}, {"Name", "Sarge"}, {"Aim", 0.3}}}},
      Expect(0.1, {{"pref", "Points"}, {"equals", 25}}),
      Expect(0.1, {{"pref", "Name"}, {"equals", "Sarge"}}),
      Expect(0.1, {{"pref", "Aim"}, {"equals", 0.3}}),
      Expect(0.1, {{"pref", "Points"}, {"above", 20}, {"below", 30}}),
      Expect(0.1, {{"pref", "Gone"}, {"equals", nullptr}}),
      {{"at", 0.2}, {"setPrefs", {{"Points", 30}}}},
      Expect(0.3, {{"pref", "Points"}, {"equals", 30}}),  // read at the step's time
  });
  RunResult r = Play(steps);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Errors(r).empty()) << r.out;
  // An empty error list would also result if the checks never ran, so the passing lines are
  // counted against the expect steps. A check with both above and below counts once; setPrefs and
  // call steps don't count.
  int quiet = 0, checks = 0;
  for (const Json& e : r.OfType("log")) quiet += e["text"].get<std::string>().find("as expected") != std::string::npos;
  for (const Json& s : steps) checks += s.contains("expect");
  EXPECT_EQ(quiet, checks);
  // Calling back() on an empty list is undefined, so this has to stop the test first.
  ASSERT_FALSE(r.events.empty());
  EXPECT_EQ(r.events.back()["code"], 0);
}

struct Miss {
  const char* label;
  Json check;
  std::vector<const char*> mentions;  // in the error line, besides the step's place
};


// Each failed check is one error line naming the step, what was wanted and what was found.
TEST_F(ExpectRun, EachFailedCheckIsAnErrorLineAndTheRunEndsWithFour) {
  // Each entry's index here is also its index in the script. Several sit on the boundary to show
  // that above and below are strict: position.z is 3 and not below 3, Points is 25 and not above
  // 25. WrongKind shows that false does not equal 0. "found 9" matches health near 95 whether it
  // prints as 95 or 94.99.
  const std::vector<Miss> misses = {
      {"WrongNumber", Field("Squad/Soldier", "ExpectProbe.count", "equals", 4), {"ExpectProbe.count = 4", "found 3"}},
      {"WrongString", Field("Squad/Soldier", "ExpectProbe.label", "equals", "Private"), {"\"Private\"", "\"Sarge\""}},
      {"WrongKind", Field("Squad/Soldier", "ExpectProbe.dead", "equals", 0), {"= 0", "found false"}},
      {"NotAbove", Field("Squad/Soldier", "ExpectProbe.health", "above", 100), {"> 100", "found 9"}},
      {"NotBelow", Field("Squad/Soldier", "ExpectProbe.health", "below", 50), {"< 50", "found 9"}},
      {"NotANumber", Field("Squad/Soldier", "ExpectProbe.label", "above", 1), {"\"Sarge\", not a number"}},
      {"Inactive", {{"path", "Squad/Asleep"}, {"active", true}}, {"Squad/Asleep active", "found inactive"}},
      {"InactiveParent", {{"path", "Off/Child"}, {"active", true}}, {"found inactive"}},
      {"Height", Field("Squad/Soldier", "position.z", "below", 3), {"Squad/Soldier position.z < 3", "found 3"}},
      {"NoObject", Field("Squad/Nobody", "ExpectProbe.count", "equals", 3), {"no object \"Squad/Nobody\""}},
      {"NoComponent", Field("Box", "ExpectProbe.count", "equals", 3), {"no component ExpectProbe"}},
      {"NothingFound", {{"find", "Camera"}, {"field", "Camera.depth"}, {"equals", 0}}, {"no active Camera"}},
      {"WrongPref", {{"pref", "Points"}, {"equals", 30}}, {"pref \"Points\" = 30", "found 25"}},
      {"PrefNotAbove", {{"pref", "Points"}, {"above", 25}}, {"pref \"Points\" > 25", "found 25"}},
      {"AbsentPref", {{"pref", "Gone"}, {"equals", 1}}, {"pref \"Gone\" = 1", "found no such key"}},
      {"PrefStillThere", {{"pref", "Points"}, {"equals", nullptr}}, {"pref \"Points\" = null", "found 25"}},
  };
  Json steps = Json::array();
  // The misses must go in first, so that miss i is steps[i]. Although the setPrefs added after
  // them is applied earlier, the first miss is still reported as steps[0], its place in the file.
  for (const Miss& m : misses) steps.push_back(Expect(0.5, m.check));
  steps.push_back({{"at", 0}, {"setPrefs", {{"Points", 25}}}});  // last in the file, still applied first
  // The run goes on after them: a later step still applies and a later check still passes.
  steps.push_back({{"at", 0.6}, {"call", {{"object", "Squad/Soldier"}, {"component", "ExpectProbe"}, {"method", "Kill"}}}});
  steps.push_back(Expect(0.7, Field("Squad/Soldier", "ExpectProbe.dead", "equals", true)));
  RunResult r = Play(steps);
  EXPECT_EQ(r.code, 4) << r.out;
  std::vector<std::string> errors = Errors(r);
  // Must stop the test on a mismatch, because the loop below indexes errors by the position in
  // misses.
  ASSERT_EQ(errors.size(), misses.size()) << r.out;
  for (size_t i = 0; i < misses.size(); ++i) {
    SCOPED_TRACE(misses[i].label);
    // rfind with position 0 looks only at the start of the line, so this is a prefix test.
    EXPECT_EQ(errors[i].rfind("script steps[" + std::to_string(i) + "]: expected ", 0), 0u) << errors[i];
    for (const char* part : misses[i].mentions) EXPECT_NE(errors[i].find(part), std::string::npos) << errors[i];
  }
  EXPECT_TRUE(r.HasLog("info", "ExpectProbe.dead = true as expected")) << r.out;
  ASSERT_FALSE(r.events.empty());
  EXPECT_EQ(r.events.back()["type"], "exit");
  EXPECT_EQ(r.events.back()["code"], 4);
  EXPECT_TRUE(r.err.empty()) << r.err;  // the errors are event lines; the exit code tells the rest
}

// A check after a quit step never runs.
TEST_F(ExpectRun, AQuitEndsTheChecks) {
  // Count stays 3, so the check at 0.3 would fail if it ran, adding an error line and turning the
  // exit code into 4. A clean exit 0 therefore shows that the quit at 0.2 came first.
  RunResult quit = Play(Json::array({
      Expect(0.1, Field("Squad/Soldier", "ExpectProbe.count", "equals", 3)),
      {{"at", 0.2}, {"quit", true}},
      Expect(0.3, Field("Squad/Soldier", "ExpectProbe.count", "equals", 4)),
  }));
  EXPECT_EQ(quit.code, 0) << quit.out;
  EXPECT_TRUE(Errors(quit).empty()) << quit.out;
}

struct BadExpect {
  const char* label;
  // Raw JSON text pasted after "expect":, so it can also close that object and go on.
  // ExtraKeyBesideExpect does this to put "fields" beside expect rather than inside it.
  const char* step;  // the expect's object
  const char* path;  // named in the message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadExpect. Without it a failure would print the struct's raw bytes.
void PrintTo(const BadExpect& b, std::ostream* os) { *os << b.label; }

class BadExpectTest : public ::testing::TestWithParam<BadExpect> {};

TEST_P(BadExpectTest, IsABadScript) {
  TempContent dir;
  dir.Scene("Checks", ExpectScene());
  dir.BuildList({"Checks"});
  fs::path script = dir.root() / "bad-expect.json";
  dir.Write(script, std::string(R"({ "steps": [ { "at": 0, "expect": )") + GetParam().step + " } ] }");
  RunResult r = RunInProcess(dir.Args({"--script", script.string()}));
  // 3 means the script was refused, as opposed to 4 for a check that ran and failed. A misspelt
  // field such as ExpectProbe.cuont lands here, while a known field on an object lacking that
  // component is a failed check, as in NoComponent above.
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("bad-expect.json"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(GetParam().path), std::string::npos) << r.err;
}

// The labels become test names, so they must be unique and hold only letters, digits or
// underscores. EmptyRange is refused because no number is both above 5 and below 5. Where two keys
// clash, the path names the one that doesn't belong, as with find beside path.
INSTANTIATE_TEST_SUITE_P(
    Runner, BadExpectTest,
    ::testing::Values(
        BadExpect{"NotAnObject", R"("Squad/Soldier")", "steps[0].expect"},
        BadExpect{"NoPath", R"({ "field": "ExpectProbe.count", "equals": 1 })", "steps[0].expect.path"},
        BadExpect{"PathAndFind", R"({ "path": "Box", "find": "ExpectProbe", "field": "ExpectProbe.count", "equals": 1 })",
                  "steps[0].expect.find"},
        BadExpect{"FindUnknownType", R"({ "find": "Nobody", "field": "ExpectProbe.count", "equals": 1 })",
                  "steps[0].expect.find"},
        BadExpect{"NoField", R"({ "path": "Box", "equals": 1 })", "steps[0].expect.field"},
        BadExpect{"FieldWithoutType", R"({ "path": "Box", "field": "count", "equals": 1 })", "steps[0].expect.field"},
        BadExpect{"UnknownField", R"({ "path": "Box", "field": "ExpectProbe.cuont", "equals": 1 })",
                  "steps[0].expect.field"},
        BadExpect{"UnknownAxis", R"({ "path": "Box", "field": "position.w", "equals": 1 })", "steps[0].expect.field"},
        BadExpect{"NoTest", R"({ "path": "Box", "field": "ExpectProbe.count" })", "steps[0].expect"},
        BadExpect{"EqualsAndAbove", R"({ "path": "Box", "field": "ExpectProbe.count", "equals": 1, "above": 0 })",
                  "steps[0].expect.equals"},
        BadExpect{"AboveNotANumber", R"({ "path": "Box", "field": "ExpectProbe.count", "above": "1" })",
                  "steps[0].expect.above"},
        BadExpect{"EmptyRange", R"({ "path": "Box", "field": "ExpectProbe.count", "above": 5, "below": 5 })",
                  "steps[0].expect.below"},
        BadExpect{"ActiveNotABool", R"({ "path": "Box", "active": 1 })", "steps[0].expect.active"},
        BadExpect{"ActiveWithAField", R"({ "path": "Box", "active": true, "field": "ExpectProbe.count" })",
                  "steps[0].expect.active"},
        BadExpect{"UnknownKey", R"({ "path": "Box", "active": true, "exactly": 1 })", "steps[0].expect.exactly"},
        BadExpect{"PrefAndPath", R"({ "pref": "Points", "path": "Box", "equals": 1 })", "steps[0].expect.path"},
        BadExpect{"PrefWithAField", R"({ "pref": "Points", "field": "ExpectProbe.count", "equals": 1 })",
                  "steps[0].expect.field"},
        BadExpect{"PrefActive", R"({ "pref": "Points", "active": true })", "steps[0].expect.active"},
        BadExpect{"PrefNotAName", R"({ "pref": 3, "equals": 1 })", "steps[0].expect.pref"},
        BadExpect{"PrefNoTest", R"({ "pref": "Points" })", "steps[0].expect"},
        BadExpect{"ExtraKeyBesideExpect", R"({ "path": "Box", "active": true }, "fields": ["ExpectProbe.count"])",
                  "steps[0].fields"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace runner_test
