// The shipped touch-controller scene end to end through the built executable: the player walks,
// runs, jumps, crouches under a low ceiling (and cannot stand up there), stands up past it, then
// jumps onto the ladder, climbs it with the weapon hidden and walks off onto the ledge at its top.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerHarness.h"

namespace runner_test {
namespace {


TEST(ControllerScene, WalksRunsJumpsCrouchesAndClimbs) {
  TempContent dir;
  RunResult r = RunExecutable({"kestrel", "--scene", "Controller", "--script",
                               (fs::path(kContent) / "scripts" / "controller.json").string(), "--events", "-",
                               "--data-dir", dir.data().string()},
                              dir.root());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(r.HasLog("error", "")) << r.out;

  std::vector<Json> looks;
  Json pistol;
  for (const Json& e : r.OfType("inspect")) {
    if (e["path"] == "Touch Controller") looks.push_back(e);
    else pistol = e;
  }
  ASSERT_EQ(looks.size(), 8u) << r.out;
  auto pc = [&](size_t i) { return looks[i]["components"]["playercontroller"]; };
  auto y = [&](size_t i) { return looks[i]["position"][1].get<double>(); };
  auto z = [&](size_t i) { return looks[i]["position"][2].get<double>(); };

  // Walking at the normal speed, then running with the run button held.
  EXPECT_EQ(pc(0)["speed"], 4);
  EXPECT_EQ(pc(0)["running"], false);
  EXPECT_NEAR(z(0), 3.6, 0.3);
  EXPECT_EQ(pc(1)["speed"], 8);
  EXPECT_EQ(pc(1)["running"], true);
  EXPECT_NEAR(z(1), 11.2, 0.5);
  // Just after the jump: off the ground, going up.
  EXPECT_EQ(pc(2)["prevGrounded"], false);
  EXPECT_GT(y(2), 0.09);
  // Crouched under the low ceiling at crouch speed; standing up there is refused.
  EXPECT_EQ(pc(3)["crouching"], true);
  EXPECT_EQ(pc(3)["speed"], 1);
  EXPECT_GT(z(3), 13.0);
  EXPECT_LT(z(3), 15.0);
  EXPECT_EQ(pc(4)["crouching"], true);
  // Past it, it stands up.
  EXPECT_EQ(pc(5)["crouching"], false);
  EXPECT_GT(z(5), 15.0);
  // On the ladder, climbing with the weapon away.
  EXPECT_EQ(pc(6)["climbladder"], true);
  EXPECT_EQ(looks[6]["components"]["weaponselector"]["hideweapons"], true);
  EXPECT_GT(y(6), 1.0);
  EXPECT_LT(y(6), 4.0);
  EXPECT_EQ(pistol.value("active", true), false);
  // Off the top onto the ledge, unhurt.
  EXPECT_EQ(pc(7)["climbladder"], false);
  EXPECT_EQ(pc(7)["prevGrounded"], true);
  EXPECT_NEAR(y(7), 4.08, 0.02);
  EXPECT_GT(z(7), 20.5);
  EXPECT_EQ(pc(7)["hitpoints"], 1000);
}

}  // namespace
}  // namespace runner_test
