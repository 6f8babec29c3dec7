// The level-start briefing of soldier level 1 through the executable: the shipped script sees
// each line typed out, the next button advancing, and the HUD and controls back at the end; in
// Chinese the line is the Chinese text and the button waits for the voice, not the typing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "RunnerHarness.h"

namespace runner_test {
namespace {

const std::string kBox = "Briefing Canvas/Briefing/Dialogue/Dialogue Box";

// The value of a key in a shipped text resource.
std::string TextOf(const std::string& language, const std::string& key) {
  std::ifstream in(fs::path(kContent) / "localization" / (language + ".txt"));
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return {};
}

std::vector<std::string> TypedLines(const RunResult& r) {
  std::vector<std::string> shown;
  for (const Json& e : r.OfType("inspect"))
    if (e["path"] == kBox + "/Line") shown.push_back(e["components"]["Text"]["text"].get<std::string>());
  return shown;
}

TEST(Briefing, TheShippedScriptSeesEachLineTypedAndTheLevelHandedOver) {
  TempContent dir;
  const fs::path script = fs::path(kContent) / "scripts" / "briefing.json";
  RunResult r = RunExecutable({"kestrel", "--scene", "1", "--script", script.string(), "--events", "-", "--data-dir",
                               dir.data().string()},
                              dir.root());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(r.HasLog("error", "")) << r.out;

  const std::string first = TextOf("English", "leveloo");
  const std::string second = TextOf("English", "levelot");
  const std::vector<std::string> shown = TypedLines(r);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_FALSE(shown[0].empty());
  EXPECT_LT(shown[0].size(), first.size()) << "half typed";
  EXPECT_EQ(first.compare(0, shown[0].size(), shown[0]), 0) << shown[0];
  EXPECT_EQ(shown[1], first);
  EXPECT_EQ(shown[2], second);

  // Every expectation of the script was met.
  std::ifstream in(script);
  const Json steps = Json::parse(in)["steps"];
  int expects = 0;
  for (const Json& s : steps) expects += s.contains("expect");
  int met = 0;
  for (const Json& e : r.OfType("log")) met += e.value("text", "").find("as expected") != std::string::npos;
  EXPECT_EQ(met, expects);
}

TEST(Briefing, InChineseTheLineIsChineseAndTheButtonWaitsForTheVoice) {
  TempContent dir;
  const std::string line = kBox + "/Line";
  const std::string next = kBox + "/Next";
  Json steps = Json::array({
      Json{{"at", 0},
           {"setPrefs", {{"SoldierMode", 1}, {"LevelSelected", 1}, {"locale", 40}, {"Language", "ChineseSimplified"}}}},
      // The line is typed by 4 s; its 5 s clip started at 2 s shows the button at 6 s.
      Json{{"at", 5.5}, {"expect", {{"path", line}, {"field", "Text.text"}, {"equals", TextOf("ChineseSimplified", "leveloo")}}}},
      Json{{"at", 5.5}, {"expect", {{"path", next}, {"active", false}}}},
      Json{{"at", 6.3}, {"expect", {{"path", next}, {"active", true}}}},
      Json{{"at", 6.5}, {"click", next}},
      Json{{"at", 12.0}, {"click", next}},
      Json{{"at", 12.5}, {"expect", {{"path", "Briefing Canvas"}, {"active", false}}}},
      Json{{"at", 12.5}, {"expect", {{"path", "Level HUD"}, {"active", true}}}},
      Json{{"at", 13.0}, {"quit", true}},
  });
  RunResult r = RunExecutable({"kestrel", "--scene", "1", "--script", dir.Script(steps, "chinese.json").string(),
                               "--events", "-", "--data-dir", dir.data().string()},
                              dir.root());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_FALSE(r.HasLog("error", "")) << r.out;
}

}  // namespace
}  // namespace runner_test
