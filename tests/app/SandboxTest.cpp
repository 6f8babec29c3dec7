// The shipped sandbox scene end to end: the player takes scripted hits until the revive offer
// opens, in process and as the main job through the built executable, and turns to take the ammo
// box beside the path with the use ray.
#include <gtest/gtest.h>

#include "RunnerHarness.h"

namespace runner_test {
namespace {

const std::string kContent = KESTREL_CONTENT_DIR;

Json Hit(double at) {
  return {{"at", at},
          {"call", {{"object", "FPS Player"}, {"component", "FPSPlayer"}, {"method", "ApplyDamage"}, {"args", {25}}}}};
}
Json Look(double at, const std::string& path) { return {{"at", at}, {"inspect", path}}; }

std::vector<std::string> SandboxArgs(const TempContent& dir, const fs::path& script) {
  return {"kestrel", "--scene", "Sandbox", "--script", script.string(), "--events", "-", "--data-dir",
          dir.data().string(), "--seed", "1"};
}

TEST(Sandbox, HitsOpenTheReviveOfferOnceHealthIsGone) {
  TempContent dir;
  // After the first frame: until then the rig still hangs under its blueprint root.
  Json steps = Json::array({Look(0.1, "Canvas/Revive")});
  for (int i = 1; i <= 4; ++i) {
    steps.push_back(Hit(0.5 * i));
    steps.push_back(Look(0.5 * i, "FPS Player"));
    steps.push_back(Look(0.5 * i, "Canvas/Revive"));
  }
  RunResult r = RunInProcess(SandboxArgs(dir, dir.Script(steps)));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(r.HasLog("error", "")) << r.out;

  std::vector<double> health;
  std::vector<bool> offerOpen;
  for (const Json& e : r.OfType("inspect")) {
    if (e["path"] == "FPS Player") health.push_back(e["components"]["FPSPlayer"]["hitPoints"].get<double>());
    if (e["path"] == "Canvas/Revive") offerOpen.push_back(e["active"].get<bool>());
  }
  EXPECT_EQ(health, (std::vector<double>{75, 50, 25, 0}));
  EXPECT_EQ(offerOpen, (std::vector<bool>{false, false, false, false, true}));
}

TEST(Sandbox, MainJobRunsThroughTheExecutable) {
  TempContent dir;
  RunResult r = RunExecutable(SandboxArgs(dir, fs::path(kContent) / "scripts" / "sandbox.json"), dir.root());
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_FALSE(r.events.empty());
  EXPECT_EQ(r.events.front()["type"], "scene");
  EXPECT_EQ(r.events.front()["name"], "Sandbox");
  EXPECT_EQ(r.events.back()["type"], "exit");
  EXPECT_EQ(r.events.back()["code"], 0);

  Json lastPlayer, lastOffer;
  std::vector<Json> pickUpText;
  double usePressTime = 0;
  for (const Json& e : r.OfType("inspect")) {
    if (e["path"] == "FPS Player") {
      lastPlayer = e;
      if (e["components"]["FPSPlayer"].contains("usePressTime"))
        usePressTime = e["components"]["FPSPlayer"]["usePressTime"].get<double>();
    }
    if (e["path"] == "Canvas/Revive") lastOffer = e;
    if (e["path"] == "Pick Up Text") pickUpText.push_back(e);
  }
  // Hidden before the turn; once the use ray reaches the box the player takes it and says so.
  ASSERT_EQ(pickUpText.size(), 2u) << r.out;
  EXPECT_EQ(pickUpText[0]["active"], false);
  EXPECT_EQ(pickUpText[1]["active"], true);
  EXPECT_EQ(pickUpText[1]["components"]["Text"]["text"], "Ammo Pickup");
  EXPECT_EQ(usePressTime, -8) << "the pick-up was used, which clears the press";
  ASSERT_FALSE(lastPlayer.is_null()) << r.out;
  EXPECT_LT(lastPlayer["components"]["FPSPlayer"]["hitPoints"].get<double>(), 1);
  ASSERT_FALSE(lastOffer.is_null()) << r.out;
  EXPECT_EQ(lastOffer["active"], true);
  EXPECT_EQ(r.OfType("prefs").size(), 1u);
}

}  // namespace
}  // namespace runner_test
