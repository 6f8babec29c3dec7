// The shipped firing range end to end: the stored selection puts the chosen rifle in hand, then the
// player is given the armoury and fires a pistol, a burst rifle, a burst-and-auto rifle, the
// eight-pellet shotgun and a submachine gun, reloading by key, shell by shell and by itself.
#include <gtest/gtest.h>

#include <map>

#include "RunnerHarness.h"

namespace runner_test {
namespace {

const std::string kWeapons = "Look Pivot/Main Camera/Weapons";

struct Seen {
  double t;
  int bulletsLeft;
  int ammo;
};

TEST(Range, TheScriptFiresEveryModeReloadsAndPushesACrate) {
  TempContent dir;
  RunResult r = RunInProcess({"kestrel", "--scene", "Range", "--script",
                              (fs::path(kContent) / "scripts" / "range.json").string(), "--events", "-", "--data-dir",
                              dir.data().string(), "--seed", "1"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(r.HasLog("error", "")) << r.out;

  std::map<std::string, std::vector<Seen>> weapons;  // clip and reserve each time the script looks
  std::map<std::string, std::vector<double>> crateZ;
  int startWeapon = -1;
  for (const Json& e : r.OfType("inspect")) {
    const std::string path = e["path"];
    if (path == kWeapons) {
      startWeapon = e["components"]["PlayerWeapons"]["currentWeapon"];
    } else if (path.rfind(kWeapons + "/", 0) == 0) {
      EXPECT_TRUE(e["active"].get<bool>()) << path << " is in hand when the script looks at it";
      const Json& w = e["components"]["WeaponBehavior"];
      weapons[path.substr(kWeapons.size() + 1)].push_back({e["t"], w["bulletsLeft"], w["ammo"]});
    } else if (path.rfind("Crate ", 0) == 0) {
      crateZ[path].push_back(e["position"][2]);
    }
  }

  EXPECT_EQ(startWeapon, 7) << "\"WeaponSelectedIndex\" 3 starts with the rifle of slot 7";

  // Clip and reserve at each look, per weapon, as the script fires and reloads.
  const std::map<std::string, std::vector<std::pair<int, int>>> expected = {
      {"M1911", {{7, 84}, {5, 84}, {7, 82}}},                     // a shot a press, reload by key
      {"FG43", {{20, 200}, {18, 200}}},                            // one press, a burst of two
      {"STG", {{30, 300}, {28, 300}, {19, 300}}},                  // a tap bursts, holding goes on
      {"TenchShootGun", {{6, 72}, {5, 72}, {5, 72}, {6, 71}}},     // one shell after the loading pause
      {"MP 40", {{32, 320}, {0, 320}, {32, 288}}},                 // emptied, then reloads by itself
  };
  for (const auto& [name, rows] : expected) {
    SCOPED_TRACE(name);
    const auto& seen = weapons[name];
    ASSERT_EQ(seen.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(seen[i].bulletsLeft, rows[i].first) << "look " << i << " at " << seen[i].t;
      EXPECT_EQ(seen[i].ammo, rows[i].second) << "look " << i << " at " << seen[i].t;
    }
  }

  // Every shot flies straight down the range into the middle crate, which the hits push away.
  ASSERT_EQ(crateZ["Crate 1"].size(), 2u);
  EXPECT_NEAR(crateZ["Crate 1"][0], 8.0, 1e-3);
  EXPECT_GT(crateZ["Crate 1"][1], 8.05);
}

}  // namespace
}  // namespace runner_test
