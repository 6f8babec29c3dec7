// Every level script of content/scripts/campaign played through the executable on its level's
// scene, one case each, named after its level: the run ends with exit 0, no expect step of it fails
// and nothing is an error line. Each script starts from the keys stored on reaching its level and
// checks the level's complete screen and completion key itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "RunnerHarness.h"

namespace runner_test {
namespace {

const fs::path kCampaign = fs::path(kContent) / "scripts" / "campaign";

// The scene of each soldier level: "1" temperate, "2" snow, "3" desert.
constexpr std::array<const char*, 36> kSoldierScenes = {
    "1", "3", "2", "3", "1", "2", "3", "1", "2", "3", "1", "2", "3", "1", "2", "3", "1", "2",   // 1-18
    "3", "1", "2", "3", "1", "2", "3", "1", "2", "3", "1", "2", "1", "3", "2", "1", "3", "2"};  // 19-36

struct Mode {
  const char* prefix;  // file names are PREFIX-NN.json
  int levels;
  const char* scene;   // empty: the soldier table above
};
constexpr std::array<Mode, 3> kModes = {{{"soldier", 36, ""}, {"sniper", 12, "SniperMode"}, {"tank", 10, "TankMode"}}};

// The scene that plays a campaign file, or nothing when the name is not one of the known levels.
std::optional<std::string> SceneOf(const std::string& file) {
  for (const Mode& m : kModes) {
    const std::string prefix = std::string(m.prefix) + "-";
    if (file.size() != prefix.size() + 7 || file.rfind(prefix, 0) != 0 || file.substr(prefix.size() + 2) != ".json")
      continue;
    const std::string digits = file.substr(prefix.size(), 2);
    if (!std::isdigit(static_cast<unsigned char>(digits[0])) || !std::isdigit(static_cast<unsigned char>(digits[1])))
      return std::nullopt;
    const int level = std::stoi(digits);
    if (level < 1 || level > m.levels) return std::nullopt;
    return *m.scene ? std::string(m.scene) : std::string(kSoldierScenes.at(level - 1));
  }
  return std::nullopt;
}

// Every file of the folder, read when the tests are listed, so each is its own case.
std::vector<std::string> CampaignFiles() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(kCampaign, ec)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class CampaignScript : public ::testing::TestWithParam<std::string> {};

TEST_P(CampaignScript, WinsItsLevel) {
  const std::string name = GetParam();
  const std::optional<std::string> scene = SceneOf(name);
  ASSERT_TRUE(scene) << "content/scripts/campaign/" << name << " is not a level script";
  TempContent dir;
  RunResult r = RunExecutable({"kestrel", "--scene", *scene, "--script", (kCampaign / name).string(), "--events", "-",
                               "--data-dir", dir.data().string()},
                              dir.root());
  EXPECT_NE(r.code, 4) << "an expect step failed";
  EXPECT_EQ(r.code, 0) << r.err;
  for (const Json& e : r.OfType("log"))
    if (e["level"] == "error") ADD_FAILURE() << "at " << e["t"] << " s: " << e["text"].get<std::string>();
}

// The names the folder may hold and the scene each level plays in, the soldier table's rule included.
TEST(CampaignScripts, OnlyKnownLevelNamesAndTheirScenes) {
  for (const std::string& name : CampaignFiles()) EXPECT_TRUE(SceneOf(name)) << name << " is not a level script";
  struct Case {
    const char* file;
    std::optional<std::string> scene;
  };
  const std::vector<Case> cases = {
      {"soldier-01.json", "1"}, {"soldier-02.json", "3"},  {"soldier-03.json", "2"},  {"soldier-20.json", "1"},
      {"soldier-30.json", "2"}, {"soldier-31.json", "1"},  {"soldier-35.json", "3"},  {"soldier-36.json", "2"},
      {"sniper-01.json", "SniperMode"}, {"sniper-12.json", "SniperMode"}, {"tank-10.json", "TankMode"},
      {"soldier-37.json", std::nullopt}, {"soldier-00.json", std::nullopt}, {"sniper-13.json", std::nullopt},
      {"tank-11.json", std::nullopt},    {"tank-1.json", std::nullopt},     {"tank-001.json", std::nullopt},
      {"tank-0a.json", std::nullopt},    {"tank-01.txt", std::nullopt},     {"tanks-01.json", std::nullopt},
      {"campaign.json", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SceneOf(c.file), c.scene) << c.file;
  // The rule the table follows: levels 3-30 go by the level's remainder by three.
  for (int level = 3; level <= 30; ++level)
    EXPECT_STREQ(kSoldierScenes.at(level - 1), level % 3 == 0 ? "2" : level % 3 == 1 ? "3" : "1") << level;
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignScript, ::testing::ValuesIn(CampaignFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string label = info.param.substr(0, info.param.rfind('.'));  // without ".json"
                           for (char& c : label)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return label;
                         });

}  // namespace
}  // namespace runner_test
