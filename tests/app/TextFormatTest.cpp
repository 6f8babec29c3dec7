// Event lines for people (--format text): one short line per event with time, frame, kind and
// the essentials.
#include <gtest/gtest.h>

#include "RunnerHarness.h"
#include "app/EventText.h"
#include "engine/scene/Reflection.h"

namespace runner_test {
namespace {

// A component the scene file can name, giving the test known values to inspect. The scene sets
// none of its fields, so the defaults below are what the event lines must show.
class TextProbe : public engine::Behaviour {
 public:
  float hitPoints = 100;
  // The line break must come out escaped, or the inspect event would spill onto a second line.
  std::string label = "two\nlines";
  std::vector<int> big = std::vector<int>(500, 7);  // what makes a whole inspect long
};

KESTREL_COMPONENT(TextProbe, Behaviour) {
  t.Field("hitPoints", &TextProbe::hitPoints);
  t.Field("label", &TextProbe::label);
  t.Field("big", &TextProbe::big);
}

// getline drops the line breaks and adds no empty entry after the last one, so the count equals
// the number of event lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(TextFormat, EachEventIsOneShortLine) {
  TempContent dir;
  // The z of -0.0001 must print as 0, without a minus sign. Ghost lists no components, yet its
  // inspect still shows a Transform.
  dir.Scene("Text", Json::parse(R"({ "name": "Text", "objects": [
    { "id": 1, "name": "Player", "position": [1, 2.5, -0.0001], "components": [ { "type": "TextProbe", "id": 2 } ] },
    { "id": 3, "name": "Ghost", "active": false } ] })"));
  dir.BuildList({"Text"});
  // With --dt 0.1 the steps at 0.2 fall on frame 2. Steps are counted from 0, so the missing
  // object is reported as steps[5].
  Json steps = Json::array({
      Json{{"at", 0.1}, {"setPrefs", {{"Aim", 0.5}, {"Gone", nullptr}}}},
      Json{{"at", 0.2}, {"inspect", "Player"}, {"fields", {"TextProbe.hitPoints", "TextProbe.label"}}},
      Json{{"at", 0.2}, {"inspect", "Player"}, {"fields", {"Camera.fieldOfView"}}},
      Json{{"at", 0.2}, {"inspect", "Player"}},
      Json{{"at", 0.2}, {"inspect", "Ghost"}},
      Json{{"at", 0.3}, {"inspect", "Nobody"}},
      Json{{"at", 0.3}, {"prefs", true}},
  });
  std::ostringstream out, err;
  int code = app::RunKestrel(dir.Args({"--dt", "0.1", "--format", "text", "--script", dir.Script(steps).string()}),
                             out, err);
  // The inspect of a missing object is logged as an error but leaves the exit code at 0.
  ASSERT_EQ(code, 0) << err.str() << out.str();
  // An inspect with fields prints their values; one without lists only component names, which
  // keeps the 500 numbers of big off the line. Player has no Camera, so that filter finds nothing.
  const std::vector<std::string> expected = {
      "   0.000s #0      scene   Text",
      "   0.000s #0      game    scene \"Text\" loaded",
      "   0.100s #1      pref    Aim = 0.5",
      "   0.100s #1      pref    Gone deleted",
      "   0.200s #2      inspect Player.TextProbe.hitPoints = 100; Player.TextProbe.label = \"two\\nlines\"",
      "   0.200s #2      inspect Player: none of the fields",
      "   0.200s #2      inspect Player at (1, 2.5, 0) rotation (0, 0, 0): Transform, TextProbe",
      "   0.200s #2      inspect Ghost (inactive) at (0, 0, 0) rotation (0, 0, 0): Transform",
      "   0.300s #3      log     error: script steps[5]: no object \"Nobody\"",
      "   0.300s #3      prefs   Aim = 0.5",
      "   0.300s #3      exit    0",
  };
  std::vector<std::string> lines = Lines(out.str());
  ASSERT_EQ(lines.size(), expected.size()) << out.str();
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i;
}

TEST(TextFormat, TextOfEveryKindStaysOnOneLine) {
  using OJson = nlohmann::ordered_json;
  struct Case {
    // The ordered type keeps keys as inserted: T.v prints before T.m, where plain nlohmann::json
    // would sort m first.
    OJson event;
    bool filtered;
    const char* line;
  } cases[] = {
      {OJson{{"type", "log"}, {"t", 12.5}, {"frame", 750}, {"level", "warning"}, {"text", "a\r\nb"}}, false,
       "  12.500s #750    log     warning: a\\r\\nb"},
      {OJson{{"type", "pref"}, {"t", 0}, {"frame", 0}, {"key", "Name"}, {"value", ""}}, false,
       "   0.000s #0      pref    Name = \"\""},
      {OJson{{"type", "prefs"}, {"t", 0}, {"frame", 0}, {"values", OJson::object()}}, false,
       "   0.000s #0      prefs   (none)"},
      {OJson{{"type", "inspect"}, {"t", 0}, {"frame", 0}, {"path", "P"},
             {"components", {{"T", {{"v", {1.0, -2.5}}, {"m", {{"a", 0.25}}}}}}}},
       true, "   0.000s #0      inspect P.T.v = [1, -2.5]; P.T.m = {\"a\": 0.25}"},
      {OJson{{"type", "game"}, {"t", 2}, {"frame", 120}, {"kind", "death"}, {"text", "soldier \"A\nB\" died"},
             {"fields", {{"soldier", "A\nB"}}}},
       false, "   2.000s #120    game    soldier \"A\\nB\" died"},
      {OJson{{"type", "exit"}, {"t", 1234567.0}, {"frame", 74074020}, {"code", 3}}, false,
       "1234567.000s #74074020 exit    3"},
  };
  // The exit case has a time and a frame wider than their columns: they push the line right and
  // are not cut.
  for (const Case& c : cases) EXPECT_EQ(app::EventText(c.event, c.filtered), c.line);
}

}  // namespace
}  // namespace runner_test
