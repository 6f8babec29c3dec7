// Soldier level 5 of scene "1" end to end through the executable, with the shipped scripts: the
// level is won by shooting every enemy (the complete screen, its key and its points, paid once),
// and lost after one revive taken and one declined (the game-over screen, nothing stored).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerHarness.h"

namespace runner_test {
namespace {

constexpr double kPointsBefore = 1000.5;  // a wallet that is not empty, so a reset would show

// The preferences store of `dir` holds a wallet before the level is played.
void SeedWallet(const TempContent& dir) {
  dir.Scene("Plain", Json::parse(R"({ "name": "Plain", "objects": [ { "id": 1, "name": "Box" } ] })"));
  dir.BuildList({"Plain"});
  Json steps = Json::array({Json{{"at", 0}, {"setPrefs", {{"Points", kPointsBefore}}}}});
  ASSERT_EQ(RunInProcess(dir.Args({"--frames", "0", "--script", dir.Script(steps, "seed.json").string()})).code, 0);
}

RunResult PlayLevel(const TempContent& dir, const std::string& script) {
  return RunExecutable({"kestrel", "--scene", "1", "--script", (fs::path(kContent) / "scripts" / script).string(),
                        "--events", "-", "--data-dir", dir.data().string()},
                       dir.root());
}

std::vector<Json> InspectsOf(const RunResult& r, const std::string& path) {
  std::vector<Json> found;
  for (const Json& e : r.OfType("inspect"))
    if (e["path"] == path) found.push_back(e);
  return found;
}

std::vector<Json> WritesOf(const RunResult& r, const std::string& key) {
  std::vector<Json> found;
  for (const Json& e : r.OfType("pref"))
    if (e["key"] == key) found.push_back(e);
  return found;
}

TEST(Level, TheScriptShootsEveryEnemyAndTheLevelCompletesOnce) {
  TempContent dir;
  SeedWallet(dir);
  RunResult r = PlayLevel(dir, "level.json");
  ASSERT_EQ(r.code, 0) << r.err << r.out;
  EXPECT_FALSE(r.HasLog("error", "")) << r.out;
  ASSERT_FALSE(r.OfType("scene").empty());
  EXPECT_EQ(r.OfType("scene").front()["name"], "1");

  // Six enemies counted at the start and shown on the HUD; none left at the end, never below.
  std::vector<Json> counts = InspectsOf(r, "Level_5/Enemies");
  ASSERT_GE(counts.size(), 2u);
  EXPECT_EQ(counts.front()["components"]["EnemyCount"]["Counter"], 6);
  EXPECT_EQ(counts.back()["components"]["EnemyCount"]["Counter"], 0);
  for (const Json& c : counts) EXPECT_GE(c["components"]["EnemyCount"]["Counter"].get<int>(), 0) << c;
  std::vector<Json> shown = InspectsOf(r, "Level HUD/Enemies/EnemyLeft");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown.front()["components"]["Text"]["text"], "6");
  EXPECT_EQ(shown.back()["components"]["Text"]["text"], "0");
  std::vector<Json> tick = InspectsOf(r, "Level HUD/Objective Panel/Objectives/Kill All Enemies/Tick");
  ASSERT_EQ(tick.size(), 1u);
  EXPECT_EQ(tick[0]["active"], true);

  // The HUD shows the wallet the player came in with.
  std::vector<Json> wallet = InspectsOf(r, "Level HUD/Wallet/Amount/PointsText");
  ASSERT_EQ(wallet.size(), 1u);
  EXPECT_EQ(wallet[0]["components"]["Text"]["text"], "1000.5");

  // The complete screen, not the game-over one; the player lived through it.
  std::vector<Json> complete = InspectsOf(r, "End Screens/GameComplete");
  std::vector<Json> over = InspectsOf(r, "End Screens/GameOver");
  ASSERT_EQ(complete.size(), 1u);
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(complete[0]["active"], true);
  EXPECT_EQ(over[0]["active"], false);

  // The completion key and the points: 350 for level 5, paid once.
  std::vector<Json> dumps = r.OfType("prefs");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_FALSE(dumps.front()["values"].contains("Level5Completed"));
  const Json& after = dumps.back()["values"];
  EXPECT_EQ(after.value("Level5Completed", 0), 1);
  EXPECT_DOUBLE_EQ(after.value("Points", 0.0), kPointsBefore + 350);
  std::vector<Json> points = WritesOf(r, "Points");
  ASSERT_EQ(points.size(), 1u) << r.out;
  EXPECT_DOUBLE_EQ(points[0]["value"].get<double>(), kPointsBefore + 350);
  std::vector<Json> keys = WritesOf(r, "Level5Completed");
  ASSERT_FALSE(keys.empty());
  for (const Json& k : keys) EXPECT_EQ(k["value"], 1);
}

TEST(Level, TheReviveIsTakenOnceThenDeclinedAndTheGameIsOver) {
  TempContent dir;
  SeedWallet(dir);
  RunResult r = PlayLevel(dir, "level_revive.json");
  ASSERT_EQ(r.code, 0) << r.err << r.out;
  EXPECT_FALSE(r.HasLog("error", "")) << r.out;

  // The offer opens at each deadly blow and closes at each choice.
  std::vector<Json> offer = InspectsOf(r, "SoldierPlayer/Canvas/Revive");
  ASSERT_EQ(offer.size(), 4u);
  const bool open[] = {true, false, true, false};
  for (size_t i = 0; i < offer.size(); ++i) EXPECT_EQ(offer[i]["active"], open[i]) << offer[i];
  std::vector<Json> panel = InspectsOf(r, "SoldierPlayer/Canvas/Revive/Panel");
  ASSERT_EQ(panel.size(), 2u);
  for (const Json& p : panel) EXPECT_EQ(p["active"], true) << p;  // the countdown after the fade
  EXPECT_TRUE(r.HasLog("info", "Player chose to revive (watching ad)")) << r.out;
  EXPECT_TRUE(r.HasLog("info", "Player chose NOT to revive.")) << r.out;

  std::vector<Json> health = InspectsOf(r, "FPS Player");
  ASSERT_EQ(health.size(), 2u);
  EXPECT_EQ(health[0]["components"]["FPSPlayer"]["hitPoints"], 100);  // after Yes
  EXPECT_LT(health[1]["components"]["FPSPlayer"]["hitPoints"].get<double>(), 1);

  std::vector<Json> over = InspectsOf(r, "End Screens/GameOver");
  std::vector<Json> complete = InspectsOf(r, "End Screens/GameComplete");
  ASSERT_EQ(over.size(), 1u);
  ASSERT_EQ(complete.size(), 1u);
  EXPECT_EQ(over[0]["active"], true);
  EXPECT_EQ(complete[0]["active"], false);

  // A lost level stores nothing.
  EXPECT_TRUE(WritesOf(r, "Level5Completed").empty());
  EXPECT_TRUE(WritesOf(r, "Points").empty());
  std::vector<Json> dumps = r.OfType("prefs");
  ASSERT_FALSE(dumps.empty());
  const Json& after = dumps.back()["values"];
  EXPECT_FALSE(after.contains("Level5Completed"));
  EXPECT_DOUBLE_EQ(after.value("Points", 0.0), kPointsBefore);
}

class LevelAtSeed : public ::testing::TestWithParam<int> {};

// The script aims at the nearest living enemy before every shot, so the soldiers' own random
// choices (where they run, which cover they take) never leave the level unwon.
TEST_P(LevelAtSeed, TheScriptWinsTheLevel) {
  TempContent dir;
  RunResult r = RunExecutable({"kestrel", "--scene", "1", "--script", (fs::path(kContent) / "scripts" / "level.json").string(),
                               "--events", "-", "--data-dir", dir.data().string(), "--seed", std::to_string(GetParam())},
                              dir.root());
  EXPECT_EQ(r.code, 0) << "a failed expectation is exit 4\n" << r.out;
  EXPECT_FALSE(r.HasLog("error", "")) << r.out;
  std::vector<Json> keys = WritesOf(r, "Level5Completed");
  ASSERT_FALSE(keys.empty()) << r.out;
  EXPECT_EQ(keys.back()["value"], 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LevelAtSeed, ::testing::Range(0, 10));

}  // namespace
}  // namespace runner_test
