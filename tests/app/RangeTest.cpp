// The shipped firing range end to end: the player is given the armoury and switches through a
// pistol, the selectable rifle, the burst rifle, the shotgun and a submachine gun, each in hand
// when the script looks at it.
#include <gtest/gtest.h>

#include "RunnerHarness.h"

namespace runner_test {
namespace {

const std::string kContent = KESTREL_CONTENT_DIR;

TEST(Range, TheScriptSelectsEachWeaponInTurn) {
  TempContent dir;
  RunResult r = RunInProcess({"kestrel", "--scene", "Range", "--script",
                              (fs::path(kContent) / "scripts" / "range.json").string(), "--events", "-", "--data-dir",
                              dir.data().string(), "--seed", "1"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(r.HasLog("error", "")) << r.out;

  const std::string weapons = "Look Pivot/Main Camera/Weapons";
  std::vector<std::string> inHand;
  for (const Json& e : r.OfType("inspect")) {
    const std::string path = e["path"];
    if (path == weapons) {
      EXPECT_EQ(e["components"]["PlayerWeapons"]["weaponOrder"].size(), 22u);
    } else if (path.rfind(weapons + "/", 0) == 0) {
      EXPECT_TRUE(e["active"].get<bool>()) << path << " is in hand when the script looks at it";
      std::string name = path.substr(weapons.size() + 1);
      if (inHand.empty() || inHand.back() != name) inHand.push_back(name);
    }
  }
  EXPECT_EQ(inHand, (std::vector<std::string>{"M1911", "STG", "FG43", "TenchShootGun", "MP 40"}));
}

}  // namespace
}  // namespace runner_test
