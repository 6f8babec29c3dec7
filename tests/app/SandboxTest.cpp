// The shipped sandbox scene end to end: the player takes scripted hits until the revive offer
// opens, in process and as the main job through the built executable, and turns to take the ammo
// box beside the path with the use ray; on the way it crouches and stands, swims and dives in the
// pool, climbs the ladder onto the ledge, rides the moving platform, walks through an ammunition
// crate and takes a rifle with the weapon prompt.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "RunnerHarness.h"

namespace runner_test {
namespace {


Json Hit(double at) {
  return {{"at", at},
          {"call", {{"object", "FPS Player"}, {"component", "FPSPlayer"}, {"method", "ApplyDamage"}, {"args", {25}}}}};
}
Json InspectAt(double at, const std::string& path) { return {{"at", at}, {"inspect", path}}; }

std::vector<std::string> SandboxArgs(const TempContent& dir, const fs::path& script) {
  return {"kestrel", "--scene", "Sandbox", "--script", script.string(), "--events", "-", "--data-dir",
          dir.data().string(), "--seed", "1"};
}

TEST(Sandbox, HitsOpenTheReviveOfferOnceHealthIsGone) {
  TempContent dir;
  // After the first frame: until then the rig still hangs under its blueprint root.
  Json steps = Json::array({InspectAt(0.1, "Canvas/Revive")});
  for (int i = 1; i <= 4; ++i) {
    steps.push_back(Hit(0.5 * i));
    steps.push_back(InspectAt(0.5 * i, "FPS Player"));
    steps.push_back(InspectAt(0.5 * i, "Canvas/Revive"));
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
  // The level set-up writes its preference while the scene loads, so those writes come first.
  auto first = std::find_if(r.events.begin(), r.events.end(), [](const Json& e) { return e["type"] != "pref"; });
  ASSERT_NE(first, r.events.end());
  EXPECT_EQ((*first)["type"], "scene");
  EXPECT_EQ((*first)["name"], "Sandbox");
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

// The shipped script's inspect of `path` at `at` seconds.
Json InspectAt(const RunResult& r, const std::string& path, double at) {
  for (const Json& e : r.OfType("inspect"))
    if (e["path"] == path && std::abs(e["t"].get<double>() - at) < 0.02) return e;
  ADD_FAILURE() << "no inspect of " << path << " at " << at;
  return Json::object();
}

TEST(Sandbox, TheScriptCrouchesSwimsDivesClimbsRidesAndPicksUp) {
  TempContent dir;
  RunResult r = RunInProcess(SandboxArgs(dir, fs::path(kContent) / "scripts" / "sandbox.json"));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(r.HasLog("error", "")) << r.out;
  auto walker = [&](const std::string& path, double at) {
    return InspectAt(r, path, at)["components"]["FPSRigidBodyWalker"];
  };

  // Crouched with the view and capsule lowered, then up again.
  Json crouched = InspectAt(r, "FPS Player", 5.2)["components"];
  EXPECT_EQ(crouched["FPSRigidBodyWalker"]["crouched"], true);
  EXPECT_NEAR(crouched["FPSRigidBodyWalker"]["midPos"].get<double>(), 0.45, 1e-6);
  EXPECT_NEAR(crouched["CapsuleCollider"]["height"].get<double>(), 1.25, 1e-6);
  Json stood = InspectAt(r, "FPS Player", 6.0)["components"];
  EXPECT_EQ(stood["FPSRigidBodyWalker"]["crouched"], false);
  EXPECT_NEAR(stood["FPSRigidBodyWalker"]["midPos"].get<double>(), 0.89, 1e-6);

  // In the pool: under at first from the drop, up, down again on crouch, and up.
  struct Wet {
    double at;
    bool below;
  };
  for (Wet w : {Wet{8.3, true}, Wet{9.7, false}, Wet{10.7, true}, Wet{12.5, false}}) {
    SCOPED_TRACE(w.at);
    Json state = walker("FPS Player", w.at);
    EXPECT_EQ(state["swimming"], true);
    EXPECT_EQ(state["belowWater"], w.below);
    EXPECT_EQ(state["holdingBreath"], w.below);
  }
  EXPECT_EQ(walker("FPS Player", 8.3)["inWater"], true);

  // Up the ladder and onto the ledge.
  EXPECT_EQ(walker("FPS Player", 14.0)["climbing"], true);
  Json ledge = InspectAt(r, "FPS Player", 16.0);
  EXPECT_EQ(ledge["components"]["FPSRigidBodyWalker"]["climbing"], false);
  EXPECT_NEAR(ledge["position"][1].get<double>(), 2.5, 0.1);

  // Carried by the platform: the player moves as far as the platform does.
  Json ride1 = InspectAt(r, "Moving Platform/FPS Player", 18.5);
  Json ride2 = InspectAt(r, "Moving Platform/FPS Player", 19.5);
  Json deck1 = InspectAt(r, "Moving Platform", 18.5);
  Json deck2 = InspectAt(r, "Moving Platform", 19.5);
  EXPECT_EQ(ride1["components"]["FPSRigidBodyWalker"]["playerParented"], true);
  EXPECT_EQ(ride2["components"]["FPSRigidBodyWalker"]["playerParented"], true);
  const double deckMoved = deck2["position"][2].get<double>() - deck1["position"][2].get<double>();
  const double playerMoved = ride2["position"][2].get<double>() - ride1["position"][2].get<double>();
  EXPECT_GT(std::abs(deckMoved), 0.5);
  EXPECT_NEAR(playerMoved, deckMoved, 0.02);
  EXPECT_EQ(walker("FPS Player", 21.4)["playerParented"], false);  // stepped back onto the ledge

  // Through the ammunition crate: the rifle in hand is refilled to its maximum; then the rifle on
  // the crate beyond shows the weapon prompt, and its button takes the rifle into the hand.
  const std::string weapons = "Look Pivot/Main Camera/Weapons";
  EXPECT_EQ(InspectAt(r, weapons + "/M1Grand", 21.6)["components"]["WeaponBehavior"]["ammo"], 10);
  EXPECT_EQ(InspectAt(r, weapons + "/M1Grand", 23.6)["components"]["WeaponBehavior"]["ammo"], 128);
  EXPECT_EQ(InspectAt(r, "Canvas/WeaponPickUp", 23.6)["active"], true);
  EXPECT_EQ(InspectAt(r, "Canvas/WeaponPickUp", 25.0)["active"], false);
  EXPECT_EQ(InspectAt(r, weapons + "/K98", 25.0)["components"]["WeaponBehavior"]["haveWeapon"], true);
  EXPECT_EQ(InspectAt(r, weapons, 25.0)["components"]["PlayerWeapons"]["currentWeapon"], 5);
}

}  // namespace
}  // namespace runner_test
