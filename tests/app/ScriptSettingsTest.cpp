// Scripts that set preferences and device facts, address components by type and filter what an
// inspect prints.
#include <gtest/gtest.h>

#include "RunnerHarness.h"
#include "engine/ads/Mediation.h"
#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/Reflection.h"

namespace runner_test {
namespace {

// Records in Awake what a level reads before its first frame, and each frame what the device says.
class SettingsProbe : public engine::Behaviour {
 public:
  // The awake* fields are written once, in Awake, and keep their values however the device or the
  // preferences change later. The remaining fields are overwritten by each Update, so an inspect
  // shows what the latest frame read.
  int awakeLevel = 0;
  std::string awakeLanguageKey;
  float awakeAim = 0;
  std::string awakeDeviceLanguage;
  int awakeMemory = 0;
  bool awakeOnline = false;
  int awakeScreenWidth = 0;
  std::string deviceLanguage;
  bool online = false;
  bool advertFill = false;
  bool interstitialFill = false;
  std::string rewardedOutcome;

  void Awake() override {
    // The fallbacks differ from the fields' initial values: a level of 0 means Awake did not run,
    // -1 means it ran and found no such preference.
    awakeLevel = engine::PlayerPrefs::GetInt("LevelSelected", -1);
    awakeLanguageKey = engine::PlayerPrefs::GetString("Language", "none");
    awakeAim = engine::PlayerPrefs::GetFloat("Aim", -1);
    awakeDeviceLanguage = engine::SystemLanguageName(engine::Device::systemLanguage());
    awakeMemory = engine::Device::systemMemorySize();
    awakeOnline = engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
    awakeScreenWidth = engine::Screen::width;
  }
  void Update() override {
    deviceLanguage = engine::SystemLanguageName(engine::Device::systemLanguage());
    online = engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
    // The two formats are read separately so that a step which fills one kind of advert can be
    // told from a step which fills both.
    advertFill = engine::Mediation::fill(engine::AdFormat::Rewarded);
    interstitialFill = engine::Mediation::fill(engine::AdFormat::Interstitial);
    rewardedOutcome = engine::AdOutcomeName(engine::Mediation::outcome(engine::AdFormat::Rewarded));
  }
};

// The registered names are the interface of these tests: scenes create the component by its type
// name, and an inspect lists its fields under the strings given here. A new member stays out of
// the inspect output until it is registered.
KESTREL_COMPONENT(SettingsProbe, Behaviour) {
  t.Field("awakeLevel", &SettingsProbe::awakeLevel);
  t.Field("awakeLanguageKey", &SettingsProbe::awakeLanguageKey);
  t.Field("awakeAim", &SettingsProbe::awakeAim);
  t.Field("awakeDeviceLanguage", &SettingsProbe::awakeDeviceLanguage);
  t.Field("awakeMemory", &SettingsProbe::awakeMemory);
  t.Field("awakeOnline", &SettingsProbe::awakeOnline);
  t.Field("awakeScreenWidth", &SettingsProbe::awakeScreenWidth);
  t.Field("deviceLanguage", &SettingsProbe::deviceLanguage);
  t.Field("online", &SettingsProbe::online);
  t.Field("advertFill", &SettingsProbe::advertFill);
  t.Field("interstitialFill", &SettingsProbe::interstitialFill);
  t.Field("rewardedOutcome", &SettingsProbe::rewardedOutcome);
}

// Target for steps that address components by type. Calls to Hit raise hits, while no code here
// changes spare, so a value given in the scene marks which component an inspect has printed.
class FindProbe : public engine::Behaviour {
 public:
  int hits = 0;
  int spare = 0;
  void Hit() { ++hits; }
};

KESTREL_COMPONENT(FindProbe, Behaviour) {
  t.Field("hits", &FindProbe::hits);
  t.Field("spare", &FindProbe::spare);
  t.Method("Hit", &FindProbe::Hit);
}

// Adds nothing of its own. Naming FindProbe as the registered base is what lets Hit, hits and
// spare be reached on it, and what makes a search for FindProbe find it too.
class DerivedFindProbe : public FindProbe {};
KESTREL_COMPONENT(DerivedFindProbe, FindProbe) {}

// Builds a step with one action, such as {"at": 0.2, "prefs": true}. A step that needs a further
// key beside the action, like "fields", is written out as Json instead.
Json At(double at, const char* action, Json value) { return {{"at", at}, {action, std::move(value)}}; }

TEST(ScriptSettings, SetPrefsWritesEachKindAndALevelReadsThemInAwake) {
  TempContent dir;
  dir.Scene("Level", Json::parse(R"({ "name": "Level", "objects": [
    { "id": 1, "name": "Probe", "components": [ { "type": "SettingsProbe", "id": 2 } ] } ] })"));
  dir.BuildList({"Level"});
  // LevelSelected is written twice: 5 at time 0, which Awake reads, then the smallest 32-bit
  // integer at 0.1. The null for Gone removes the key written at 0. The dump at 0.2 therefore
  // shows the final state, while the inspect at 0 still shows the first values.
  Json steps = Json::array({
      At(0, "inspect", "Probe"),  // listed first, still after the preferences below
      At(0, "setPrefs", {{"LevelSelected", 5}, {"Language", "French"}, {"Aim", 0.5}, {"Whole", 2.0}, {"Gone", 1}}),
      At(0.1, "setPrefs", {{"Gone", nullptr}, {"LevelSelected", -2147483648LL}}),
      At(0.2, "prefs", true),
  });
  RunResult r = RunInProcess(dir.Args({"--dt", "0.1", "--script", dir.Script(steps).string()}));
  ASSERT_EQ(r.code, 0) << r.err << r.out;

  auto in = r.OfType("inspect");
  // An ASSERT rather than an EXPECT, because the indexing that follows needs the element to exist.
  ASSERT_EQ(in.size(), 1u);
  const Json& probe = in[0]["components"]["SettingsProbe"];
  EXPECT_EQ(probe["awakeLevel"], 5);
  EXPECT_EQ(probe["awakeLanguageKey"], "French");
  EXPECT_EQ(probe["awakeAim"], 0.5);

  // Each JSON kind becomes its own preference type, as the store reports it.
  auto dumps = r.OfType("prefs");
  ASSERT_EQ(dumps.size(), 1u);
  const Json& values = dumps[0]["values"];
  struct Case {
    const char* key;
    Json value;
    bool isFloat;
  } cases[] = {
      {"LevelSelected", -2147483648LL, false},
      {"Language", "French", false},
      {"Aim", 0.5, true},
      {"Whole", 2.0, true},  // a fraction written as .0 is still a float
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(values.contains(c.key));
    EXPECT_EQ(values[c.key], c.value);
    // Json compares numbers by value across kinds, so 2 equals 2.0 and the check above would pass
    // for an integer. The kind has to be tested separately.
    EXPECT_EQ(values[c.key].is_number_float(), c.isFloat);
  }
  EXPECT_FALSE(values.contains("Gone"));
  // Five keys were written and Gone was removed, which leaves LevelSelected, Language, Aim and
  // Whole.
  EXPECT_EQ(values.size(), 4u);

  // Every write is an event; the ones at 0 come before the scene's.
  auto writes = r.OfType("pref");
  // Five writes at time 0 plus two at 0.1. Removing Gone counts as a write, and so does setting
  // LevelSelected again.
  ASSERT_EQ(writes.size(), 7u) << r.out;
  EXPECT_EQ(r.events.front()["type"], "pref");
  // With a step of 0.1 seconds per frame, the writes at 0.1 fall in frame 1.
  EXPECT_EQ(writes.back()["frame"], 1);
  // The scene event has frame 0 as well, so the frame number cannot show that the preferences came
  // earlier; the position at the front of the event list does.
  EXPECT_EQ(r.OfType("scene").at(0)["frame"], 0);
}

TEST(ScriptSettings, DeviceOptionsAndStepsReachTheGame) {
  TempContent dir;
  dir.Scene("Level", Json::parse(R"({ "name": "Level", "objects": [
    { "id": 1, "name": "Probe", "components": [ { "type": "SettingsProbe", "id": 2 } ] } ] })"));
  dir.BuildList({"Level"});
  // Only the keys listed in awake and later are compared, so a case names just what it is about. A
  // device step at 0 takes effect before Awake and wins over the command line: German becomes
  // Korean. One at 0.2 leaves the awake values alone. A plain true for advertFill fills both
  // formats, while an object changes the formats it names: with interstitial set, rewarded stays
  // false.
  struct Case {
    const char* label;
    std::vector<std::string> options;
    Json steps;
    Json awake;  // fields of the probe's Awake
    Json later;  // fields read in the frames after the steps at 0.2
  } cases[] = {
      {"Defaults",
       {},
       Json::array(),
       {{"awakeDeviceLanguage", "English"}, {"awakeMemory", 4096}, {"awakeOnline", true}, {"awakeScreenWidth", 1920}},
       {{"deviceLanguage", "English"}, {"online", true}, {"advertFill", false}, {"rewardedOutcome", "completed"}}},
      {"Options",
       {"--device-language", "German", "--total-memory-mb", "1536", "--offline", "--screen", "1280x720"},
       Json::array(),
       {{"awakeDeviceLanguage", "German"}, {"awakeMemory", 1536}, {"awakeOnline", false}, {"awakeScreenWidth", 1280}},
       {{"deviceLanguage", "German"}, {"online", false}}},
      {"StepAtZeroOverridesOptions",
       {"--device-language", "German", "--online"},
       Json::array({At(0, "device", {{"language", "Korean"}, {"totalMemoryMB", 2048}, {"online", false},
                                     {"screen", "800x600"}})}),
       {{"awakeDeviceLanguage", "Korean"}, {"awakeMemory", 2048}, {"awakeOnline", false}, {"awakeScreenWidth", 800}},
       {{"deviceLanguage", "Korean"}, {"online", false}}},
      {"LaterStepChangesTheRunningGame",
       {},
       Json::array({At(0.2, "device", {{"language", "Arabic"}, {"online", false}, {"advertFill", true}})}),
       {{"awakeDeviceLanguage", "English"}, {"awakeOnline", true}},
       {{"deviceLanguage", "Arabic"}, {"online", false}, {"advertFill", true}, {"interstitialFill", true}}},
      {"AdvertsPerKind",
       {},
       Json::array({At(0.2, "device", {{"advertFill", {{"interstitial", true}}},
                                       {"advertOutcome", {{"rewarded", "skipped"}}}})}),
       {},
       {{"advertFill", false}, {"interstitialFill", true}, {"rewardedOutcome", "skipped"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Json steps = c.steps;
    // The inspect comes two frames after the steps at 0.2, so Update has run with the new device
    // state by then. The steps are copied first because the case is const.
    steps.push_back(At(0.4, "inspect", "Probe"));
    std::vector<std::string> args = c.options;
    for (const char* a : {"--dt", "0.1", "--script"}) args.push_back(a);
    args.push_back(dir.Script(steps).string());
    RunResult r = RunInProcess(dir.Args(args));
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    auto in = r.OfType("inspect");
    ASSERT_EQ(in.size(), 1u);
    const Json& probe = in[0]["components"]["SettingsProbe"];
    // An awake left as {} is a null Json, which iterates zero times. The expected keys must be
    // registered field names, since looking up a key in a const Json requires it to be present.
    for (const Json* expected : {&c.awake, &c.later})
      for (auto it = expected->begin(); it != expected->end(); ++it) EXPECT_EQ(probe[it.key()], it.value()) << it.key();
  }
}

// In the engine's order: objects in creation order; inactive objects and disabled components
// are passed over; an object with two such components is inspected once; derived types count.
Json FindScene() {
  // For a search by FindProbe the candidates are components 7, 10, 11 and 13, in that order; 2
  // sits on an inactive object and 4 is disabled. Pair holds both types with spare 1 and 2, so its
  // components can be told apart, and being a child it is addressed as Squad/Pair.
  return Json::parse(R"({ "name": "Find", "objects": [
    { "id": 1, "name": "Asleep", "active": false, "components": [ { "type": "FindProbe", "id": 2 } ] },
    { "id": 3, "name": "Switched Off", "components": [ { "type": "FindProbe", "id": 4, "enabled": false } ] },
    { "id": 5, "name": "Crate" },
    { "id": 6, "name": "First", "components": [ { "type": "FindProbe", "id": 7 } ] },
    { "id": 8, "name": "Squad", "children": [
      { "id": 9, "name": "Pair", "components": [ { "type": "FindProbe", "id": 10, "fields": { "spare": 1 } },
                                                  { "type": "DerivedFindProbe", "id": 11, "fields": { "spare": 2 } } ] } ] },
    { "id": 12, "name": "Last", "components": [ { "type": "DerivedFindProbe", "id": 13 } ] } ] })");
}

TEST(ScriptSettings, FindCallsTheFirstActiveComponentAndFindAllInspectsEachHolder) {
  TempContent dir;
  dir.Scene("Find", FindScene());
  dir.BuildList({"Find"});
  // The calls stand before the inspects so that the printed hits include them. The first call
  // lands on component 7, the second on 11, which precedes 13.
  Json steps = Json::array({
      At(0, "call", {{"find", "FindProbe"}, {"method", "Hit"}}),
      At(0, "call", {{"find", "DerivedFindProbe"}, {"method", "Hit"}}),
      At(0, "call", {{"find", "Camera"}, {"method", "Render"}}),  // a type nobody holds: an error line
      At(0, "inspect", {{"findAll", "FindProbe"}}),
      At(0, "inspect", {{"findAll", "Camera"}}),
  });
  // Zero frames is enough: steps at time 0 still run. The failed Camera call is logged as an error
  // but leaves the exit code at 0.
  RunResult r = RunInProcess(dir.Args({"--frames", "0", "--script", dir.Script(steps).string()}));
  ASSERT_EQ(r.code, 0) << r.err << r.out;
  EXPECT_TRUE(r.HasLog("error", "no active Camera")) << r.out;

  auto in = r.OfType("inspect");
  std::vector<std::string> paths;
  for (const Json& e : in) paths.push_back(e["path"]);
  // Three paths also show that Pair is not repeated for its second component and that findAll for
  // Camera yields no inspect event.
  EXPECT_EQ(paths, (std::vector<std::string>{"First", "Squad/Pair", "Last"}));
  ASSERT_EQ(in.size(), 3u);
  EXPECT_EQ(in[0]["components"]["FindProbe"]["hits"], 1);  // the first active one took the call
  EXPECT_EQ(in[1]["components"]["FindProbe"]["hits"], 0);
  EXPECT_EQ(in[1]["components"]["DerivedFindProbe"]["hits"], 1);  // first of the derived type
  EXPECT_EQ(in[2]["components"]["DerivedFindProbe"]["hits"], 0);
}

TEST(ScriptSettings, FieldFilterPrintsOnlyTheNamedFields) {
  TempContent dir;
  dir.Scene("Find", FindScene());
  dir.BuildList({"Find"});
  // The steps give 1 + 1 + 3 inspect events, the last three from First, Squad/Pair and Last.
  Json steps = Json::array({
      Json{{"at", 0}, {"inspect", "Squad/Pair"}, {"fields", {"FindProbe.spare", "DerivedFindProbe.hits"}}},
      Json{{"at", 0}, {"inspect", "Crate"}, {"fields", {"FindProbe.spare"}}},
      Json{{"at", 0}, {"inspect", {{"findAll", "FindProbe"}}}, {"fields", {"DerivedFindProbe.spare"}}},
  });
  RunResult r = RunInProcess(dir.Args({"--frames", "0", "--script", dir.Script(steps).string()}));
  ASSERT_EQ(r.code, 0) << r.err << r.out;
  auto in = r.OfType("inspect");
  ASSERT_EQ(in.size(), 5u);
  EXPECT_EQ(in[0]["path"], "Squad/Pair");
  EXPECT_EQ(in[0]["active"], true);
  // The filter goes by exact type name, unlike the search: FindProbe.spare does not bring in the
  // spare of the derived component, which shows just the hits asked for.
  EXPECT_EQ(in[0]["components"], (Json{{"FindProbe", {{"spare", 1}}}, {"DerivedFindProbe", {{"hits", 0}}}}));
  EXPECT_EQ(in[1]["components"], Json::object());  // the object holds none of them
  // First was found as a holder of FindProbe but has no DerivedFindProbe. It still gets its event,
  // with empty components.
  EXPECT_EQ(in[2]["components"], Json::object());
  EXPECT_EQ(in[3]["components"], (Json{{"DerivedFindProbe", {{"spare", 2}}}}));
  EXPECT_EQ(in[4]["components"], (Json{{"DerivedFindProbe", {{"spare", 0}}}}));
}

TEST(ScriptSettings, ComponentsOfOneTypeAreNumberedInOrder) {
  TempContent dir;
  Json components = Json::array();
  for (int i = 0; i < 4; ++i)
    components.push_back({{"type", "FindProbe"}, {"id", 10 + i}, {"fields", {{"spare", i}}}});
  // Puts the derived component in the middle, giving the order FindProbe, FindProbe,
  // DerivedFindProbe, FindProbe, FindProbe. This shows that it does not use up a number of the
  // base type: the next FindProbe is [2], not [3].
  components.insert(components.begin() + 2, Json{{"type", "DerivedFindProbe"}, {"id", 20}});
  // The extra pair of braces around the object makes "objects" an array with one element.
  dir.Scene("Many", Json{{"name", "Many"}, {"objects", {{{"id", 1}, {"name", "Rack"}, {"components", components}}}}});
  dir.BuildList({"Many"});
  Json steps = Json::array({
      At(0, "inspect", "Rack"),
      Json{{"at", 0}, {"inspect", "Rack"}, {"fields", {"FindProbe.spare"}}},
  });
  RunResult r = RunInProcess(dir.Args({"--frames", "0", "--script", dir.Script(steps).string()}));
  ASSERT_EQ(r.code, 0) << r.err << r.out;
  auto in = r.OfType("inspect");
  ASSERT_EQ(in.size(), 2u);
  // The parsed events sort their keys; the line itself keeps the order of the object's components.
  std::string line = r.out.substr(r.out.find("\"type\":\"inspect\""));
  // The quotes are part of each search text: the opening one keeps "FindProbe" from matching
  // inside "DerivedFindProbe", the closing one from matching "FindProbe[1]".
  size_t a = line.find("\"FindProbe\""), b = line.find("\"FindProbe[1]\""), c = line.find("\"DerivedFindProbe\""),
         d = line.find("\"FindProbe[2]\""), e = line.find("\"FindProbe[3]\"");
  EXPECT_TRUE(a < b && b < c && c < d && d < e) << line;
  // A filter without a number applies to all four components of the type. Each spare was set to
  // its loop index, so it must equal the number in the key, with the first one unnumbered.
  EXPECT_EQ(in[1]["components"],
            (Json{{"FindProbe", {{"spare", 0}}}, {"FindProbe[1]", {{"spare", 1}}}, {"FindProbe[2]", {{"spare", 2}}},
                  {"FindProbe[3]", {{"spare", 3}}}}));
}

}  // namespace
}  // namespace runner_test
