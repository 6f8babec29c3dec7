// The story of a run as `game` events, on the shipped scenes and scripts: the scene load, each
// soldier's death (once, with its cause when the death's road knows it), each hit the player
// takes with the hit points left, and the level's end.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RunnerHarness.h"
#include "engine/core/GameEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterDamage.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace runner_test {
namespace {


RunResult PlayShipped(const TempContent& dir, const std::string& scene, const std::string& script,
                      std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"kestrel", "--scene", scene, "--script",
                                   (fs::path(kContent) / "scripts" / script).string(), "--events", "-", "--data-dir",
                                   dir.data().string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunExecutable(args, dir.root());
}

std::vector<Json> Story(const RunResult& r, const std::string& kind) {
  std::vector<Json> found;
  for (const Json& e : r.OfType("game"))
    if (e["kind"] == kind) found.push_back(e);
  return found;
}

// Deaths by soldier name (the last of a name); a soldier, told by its object's id, dies once.
std::map<std::string, Json> Deaths(const RunResult& r) {
  std::map<std::string, Json> deaths;
  std::map<long long, int> times;
  for (const Json& e : Story(r, "death")) {
    deaths[e["fields"]["soldier"]] = e;
    EXPECT_EQ(++times[e["fields"]["id"].get<long long>()], 1) << e << " died twice";
  }
  return deaths;
}

// Each hit takes its amount off what the last one left.
void ExpectDamageAddsUp(const RunResult& r, double start) {
  double left = start;
  for (const Json& e : Story(r, "damage")) {
    const double amount = e["fields"]["amount"], now = e["fields"]["hitPoints"];
    EXPECT_GT(amount, 0) << e;
    EXPECT_NEAR(now, left - amount, 1e-3) << e;
    left = now;
  }
}

TEST(GameEvents, TheWonLevelTellsEachDeathEachHitAndTheCompletion) {
  TempContent dir;
  RunResult r = PlayShipped(dir, "1", "level.json");
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Json> story = r.OfType("game");
  ASSERT_FALSE(story.empty());
  EXPECT_EQ(story.front()["kind"], "scene");
  EXPECT_EQ(story.front()["fields"]["scene"], "1");
  EXPECT_EQ(story.front()["text"], "scene \"1\" loaded");

  std::map<std::string, Json> deaths = Deaths(r);
  for (int i = 1; i <= 6; ++i) {
    const std::string name = "Enemy " + std::to_string(i);
    ASSERT_TRUE(deaths.count(name)) << name << " never died:\n" << r.out;
    EXPECT_EQ(deaths[name]["fields"]["team"], 2);
    EXPECT_EQ(deaths[name]["text"].get<std::string>().rfind("soldier \"" + name + "\" (team 2) died", 0), 0u);
  }
  ExpectDamageAddsUp(r, 100);
  ASSERT_FALSE(Story(r, "damage").empty()) << "the enemies never hit the player";

  // The completion comes once, after the last enemy's death, naming the stored level.
  std::vector<Json> complete = Story(r, "levelComplete");
  ASSERT_EQ(complete.size(), 1u) << r.out;
  EXPECT_EQ(complete[0]["fields"]["level"], 5);
  EXPECT_EQ(complete[0]["text"], "level 5 completed");
  double lastEnemyDeath = 0;
  for (int i = 1; i <= 6; ++i) lastEnemyDeath = std::max(lastEnemyDeath, deaths["Enemy " + std::to_string(i)]["t"].get<double>());
  EXPECT_GT(complete[0]["t"].get<double>(), lastEnemyDeath);
  EXPECT_TRUE(Story(r, "levelFailed").empty());
}

TEST(GameEvents, TheLostLevelTellsTheDeadlyHitsAndTheFailure) {
  TempContent dir;
  RunResult r = PlayShipped(dir, "1", "level_revive.json");
  ASSERT_EQ(r.code, 0) << r.err;
  // Two blows of 500: the first from 100 hit points, the second after the revive's 100.
  std::vector<Json> big;
  for (const Json& e : Story(r, "damage"))
    if (e["fields"]["amount"] == 500) big.push_back(e);
  ASSERT_EQ(big.size(), 2u) << r.out;
  EXPECT_LT(big[0]["fields"]["hitPoints"].get<double>(), 1);
  EXPECT_LT(big[1]["fields"]["hitPoints"].get<double>(), 1);
  std::vector<Json> failed = Story(r, "levelFailed");
  ASSERT_EQ(failed.size(), 1u) << r.out;
  EXPECT_EQ(failed[0]["text"], "level 5 failed");
  EXPECT_GT(failed[0]["t"].get<double>(), big[1]["t"].get<double>());
  EXPECT_TRUE(Story(r, "levelComplete").empty());
}

// Deaths name their cause when it is known: the head shot, the drum's and the grenade's blasts.
TEST(GameEvents, DeathsByHeadShotAndBlastSaySo) {
  TempContent dir;
  RunResult r = PlayShipped(dir, "Skirmish", "skirmish.json");
  ASSERT_EQ(r.code, 0) << r.err;
  std::map<std::string, Json> deaths = Deaths(r);
  ASSERT_TRUE(deaths.count("Enemy 2")) << r.out;
  EXPECT_EQ(deaths["Enemy 2"]["fields"]["cause"], "a head shot");
  EXPECT_EQ(deaths["Enemy 2"]["text"], "soldier \"Enemy 2\" (team 2) died by a head shot");
  for (const char* name : {"Enemy 5", "Enemy 6", "Enemy 9", "Enemy 10"}) {
    ASSERT_TRUE(deaths.count(name)) << name;
    EXPECT_EQ(deaths[name]["fields"]["cause"], "a blast") << name;
  }
  ExpectDamageAddsUp(r, 100);
}

TEST(GameEvents, TheDogsKillSaysSo) {
  TempContent dir;
  RunResult r = PlayShipped(dir, "Convoy", "convoy.json", {"--seed", "1"});
  ASSERT_EQ(r.code, 0) << r.err;
  std::map<std::string, Json> deaths = Deaths(r);
  ASSERT_TRUE(deaths.count("Sentry")) << r.out;
  EXPECT_EQ(deaths["Sentry"]["fields"]["cause"], "the dog");
  // The truck's four riders share a name; each death is its own.
  int riders = 0;
  for (const Json& e : Story(r, "death")) riders += e["fields"]["soldier"] == "EnemySoldier(Clone)";
  EXPECT_EQ(riders, 4) << r.out;
}

// In text each game event is one line of its sentence.
TEST(GameEvents, TextFormatShowsTheSentence) {
  TempContent dir;
  std::ostringstream out, err;
  const int code = app::RunKestrel({"kestrel", "--scene", "1", "--script", (fs::path(kContent) / "scripts" / "level.json").string(),
                                    "--events", "-", "--format", "text", "--data-dir", dir.data().string()},
                                   out, err);
  ASSERT_EQ(code, 0) << err.str();
  std::istringstream lines(out.str());
  std::string line;
  int game = 0;
  bool completed = false, scene = false;
  while (std::getline(lines, line)) {
    if (line.find(" game ") == std::string::npos) continue;
    ++game;
    completed = completed || line.ends_with(" game    level 5 completed");
    scene = scene || line.ends_with(" game    scene \"1\" loaded");
  }
  EXPECT_TRUE(completed) << out.str();
  EXPECT_TRUE(scene) << out.str();
  EXPECT_GT(game, 7);  // the load, six deaths and the end at least
}

// The simpler brain's NPCs die by their own road: the hostile one as a ragdoll, the friendly one
// into its body model. Each death is told once, however often the body is hit afterwards.
TEST(GameEvents, EachShippedNpcsDeathIsToldOnce) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  std::vector<std::pair<std::string, Json>> told;
  struct Listening {  // leaves even when an assertion ends the test early
    int token;
    ~Listening() { engine::GameEvents::RemoveSink(token); }
  } listening{engine::GameEvents::AddSink(
      [&](const std::string& kind, const std::string& text, const engine::GameEventFields& fields) {
        if (kind == "death") told.emplace_back(text, Json::parse(fields.dump()));
      })};
  engine::GameObject* manager = engine::Instantiate(w.world().LoadPrefab("npcs/NPCManager"));
  manager->SetName("NPC Manager");
  for (const char* prefab : {"npcs/NPC", "npcs/FriendlyNPC"}) {
    SCOPED_TRACE(prefab);
    told.clear();
    engine::GameObject* npc = engine::Instantiate(w.world().LoadPrefab(prefab));
    ASSERT_NE(npc, nullptr);
    npc->SetName("Rifleman");
    w.StepFrames(1);
    auto* health = npc->GetComponent<game::CharacterDamage>();
    ASSERT_NE(health, nullptr);
    for (int hit = 0; hit < 3; ++hit) health->ApplyDamage(500, {0, 0, 1}, {0, 1.4f, -5}, nullptr, true, false, nullptr, 0);
    w.StepFrames(2);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, "NPC \"Rifleman\" died");
    EXPECT_EQ(told[0].second["npc"], true);
    EXPECT_EQ(told[0].second["soldier"], "Rifleman");
  }
}

}  // namespace
}  // namespace runner_test
