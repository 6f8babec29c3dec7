// The shipped skirmish end to end: the player shoots one enemy in the body and another in the
// head, allies and enemies fight, and the script's inspects show hits, deaths, movement and the
// player's own wounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "RunnerHarness.h"

namespace runner_test {
namespace {


constexpr int kAttack = 8;     // EnemyAI.AIstates: an enemy fires its bursts here
constexpr int kHasTarget = 4;  // an ally fires from here
constexpr float kRifleDamage = 55;

struct Look {
  double t;
  Json stats;  // CharacterStats fields the script asked for
  std::array<double, 3> position;
};

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The first look at `who` at or after `t`.
const Look* LookAt(const std::map<std::string, std::vector<Look>>& looks, const std::string& who, double t) {
  auto it = looks.find(who);
  if (it == looks.end()) return nullptr;
  for (const Look& l : it->second)
    if (l.t >= t) return &l;
  return nullptr;
}

// The shipped script on the shipped scene, with a fixed seed.
RunResult RunSkirmish(const TempContent& dir) {
  return RunInProcess({"kestrel", "--scene", "Skirmish", "--script",
                       (fs::path(kContent) / "scripts" / "skirmish.json").string(), "--events", "-", "--data-dir",
                       dir.data().string(), "--seed", "1"});
}

TEST(Skirmish, ThePlayersShotsHitAndKillWhileSoldiersSeeMoveAndShoot) {
  TempContent dir;
  RunResult r = RunSkirmish(dir);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(r.HasLog("error", "")) << r.out;

  std::map<std::string, std::vector<Look>> soldiers;  // CharacterStats looks by object path
  std::map<std::string, std::set<int>> states;        // every state each soldier was seen in
  std::vector<double> playerHitPoints;
  for (const Json& e : r.OfType("inspect")) {
    const std::string path = e["path"];
    const Json& c = e["components"];
    const bool soldier = path.rfind("Enemy ", 0) == 0 || path.rfind("Ally ", 0) == 0;
    if (soldier && c.contains("CharacterStats"))
      soldiers[path].push_back({e["t"], c["CharacterStats"], {e["position"][0], e["position"][1], e["position"][2]}});
    if (c.contains("EnemyAI")) states[path].insert(c["EnemyAI"]["aiStates"].get<int>());
    if (c.contains("FPSPlayer")) playerHitPoints.push_back(c["FPSPlayer"]["hitPoints"]);
  }
  ASSERT_EQ(soldiers.size(), 6u) << "four enemies and two allies are looked at";

  // The body shot (at 1.5 s, before any soldier's first burst): the first enemy loses at least the
  // rifle's damage and is not taken for a head shot.
  const Look* before = LookAt(soldiers, "Enemy 1", 0);
  const Look* after = LookAt(soldiers, "Enemy 1", 1.7);
  ASSERT_TRUE(before && after);
  EXPECT_FLOAT_EQ(before->stats["health"].get<float>(), 100);
  EXPECT_LE(after->stats["health"].get<float>(), 100 - kRifleDamage + 1e-3f);
  EXPECT_FALSE(after->stats["KilledByHeadShoot"].get<bool>());

  // The head shot (at 2.8 s) kills at once: the death has run and was marked as a head shot.
  const Look* headShot = LookAt(soldiers, "Enemy 2", 3.0);
  ASSERT_TRUE(headShot);
  EXPECT_TRUE(headShot->stats["KilledByHeadShoot"].get<bool>());
  EXPECT_FALSE(headShot->stats["KillOnce"].get<bool>()) << "the death ran";

  // Soldiers fight: some soldier fired (an enemy in attack, an ally in its has-target state) ...
  bool fired = false;
  for (const auto& [path, seen] : states)
    fired = fired || seen.count(path.rfind("Enemy ", 0) == 0 ? kAttack : kHasTarget);
  EXPECT_TRUE(fired) << "no soldier reached a shooting state";

  // ... some soldier ran (the ones out of sight chase once the shots alert them) ...
  double farthest = 0;
  for (const auto& [path, looks] : soldiers)
    for (const Look& l : looks) farthest = std::max(farthest, Distance(looks.front().position, l.position));
  EXPECT_GT(farthest, 2.0) << "no soldier moved";

  // ... and the enemies' shots wound the player.
  ASSERT_FALSE(playerHitPoints.empty());
  EXPECT_LT(playerHitPoints.back(), 100);
}

// The second field, opened by its timeline at 30 s: the player arrives facing a drum beside two
// enemies and shoots it, throws a grenade at two more, and the rest chase, take cover and run in
// with the bayonet; an ally fights beside the player.
TEST(Skirmish, TheSecondFieldShowsBlastsCoverChaseAndTheBayonetRun) {
  TempContent dir;
  RunResult r = RunSkirmish(dir);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(r.HasLog("error", "")) << r.out;

  constexpr int kChase = 1, kCover = 7, kBayonetRun = 13;
  std::map<std::string, double> lastHealth;
  std::map<std::string, std::set<int>> states;
  std::map<std::string, std::vector<std::array<double, 3>>> positions;
  std::set<std::string> inCover;
  bool drumDetonated = false, grenadeDetonated = false;
  std::vector<int> grenadesLeft;
  for (const Json& e : r.OfType("inspect")) {
    const std::string path = e["path"];
    const Json& c = e["components"];
    if (c.contains("ExplosiveObject") && c["ExplosiveObject"]["detonated"].get<bool>()) {
      drumDetonated = drumDetonated || path == "Field B/Drum";
      grenadeDetonated = grenadeDetonated || path == "Grenade(Clone)";
    }
    if (path.ends_with("Frag Grenade") && c.contains("WeaponBehavior"))
      grenadesLeft.push_back(c["WeaponBehavior"]["ammo"].get<int>());
    if (path.rfind("Field B/", 0) != 0) continue;
    const std::string who = path.substr(8);
    if (c.contains("CharacterStats")) {
      lastHealth[who] = c["CharacterStats"]["health"].get<double>();
      if (c["CharacterStats"]["hasCover"].get<bool>()) inCover.insert(who);
      positions[who].push_back({e["position"][0], e["position"][1], e["position"][2]});
    }
    if (c.contains("EnemyAI")) states[who].insert(c["EnemyAI"]["aiStates"].get<int>());
  }

  // The shot sets the drum off; its blast kills the two enemies beside it.
  EXPECT_TRUE(drumDetonated);
  EXPECT_LE(lastHealth["Enemy 5"], 0);
  EXPECT_LE(lastHealth["Enemy 6"], 0);
  // The HUD button throws one grenade; it rolls between the two enemies ahead and kills both.
  ASSERT_FALSE(grenadesLeft.empty());
  EXPECT_EQ(grenadesLeft.front() - grenadesLeft.back(), 1);
  EXPECT_TRUE(grenadeDetonated);
  EXPECT_LE(lastHealth["Enemy 9"], 0);
  EXPECT_LE(lastHealth["Enemy 10"], 0);
  // The blast alarms the soldiers at the back: they chase, and some run to the cover markers.
  EXPECT_TRUE(states["Enemy 7"].count(kChase));
  EXPECT_FALSE(inCover.empty()) << "no soldier fought from cover";
  bool searched = false;
  for (const auto& [who, seen] : states) searched = searched || seen.count(kCover);
  EXPECT_TRUE(searched) << "no soldier ran for cover";
  // The bayonet soldier runs in from 25 m to the player.
  EXPECT_TRUE(states["Enemy 8"].count(kBayonetRun));
  ASSERT_FALSE(positions["Enemy 8"].empty());
  EXPECT_LT(positions["Enemy 8"].back()[2], 70) << "the bayonet run ends at the player (at z 66)";
  // The ally fights from the player's side (whether it lives through the fight is the soldiers'
  // own luck of the draw).
  EXPECT_TRUE(states["Ally 3"].count(kHasTarget)) << "the ally fires from its has-target state";
}

}  // namespace
}  // namespace runner_test
