// The shipped convoy end to end: the dog is sent at a sentry and kills it, the player walks into an
// ambush volume that frees a hostage, brings a truck whose soldiers ride off its back to a drum and
// calls two soldiers to a rally point; the drum is lit, the player fires a rocket at the rally point
// and an arrow into a crate, then backs off with the hostage following.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "RunnerHarness.h"

namespace runner_test {
namespace {


using Vec = std::array<double, 3>;

Vec At(const Json& e) { return {e["position"][0], e["position"][1], e["position"][2]}; }
double Flat(const Vec& a, const Vec& b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }

// Where the scene puts things.
constexpr Vec kDrum{0, 0, 47};
constexpr Vec kRally{15.6, 0, 49.2};
constexpr Vec kCrate{-5, 0, 30};

// One run of the shipped script, shared by the cases below.
class Convoy : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempContent;
    run_ = new RunResult(RunInProcess({"kestrel", "--scene", "Convoy", "--script",
                                       (fs::path(kContent) / "scripts" / "convoy.json").string(), "--events", "-",
                                       "--data-dir", dir_->data().string(), "--seed", "1"}));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete dir_;
  }

  static const RunResult& Run() { return *run_; }

  // Every look at `path` as (time, event).
  static std::vector<const Json*> Looks(const std::string& path) {
    std::vector<const Json*> found;
    for (const Json& e : run_->events)
      if (e.value("type", "") == "inspect" && e.value("path", "") == path) found.push_back(&e);
    return found;
  }
  // The first look at `path` at or after `t`.
  static const Json* LookAt(const std::string& path, double t) {
    for (const Json* e : Looks(path))
      if ((*e)["t"].get<double>() >= t - 1e-6) return e;
    return nullptr;
  }
  // The spawned soldiers seen at the inspect time nearest `t`.
  static std::vector<const Json*> SpawnedAt(double t) {
    std::vector<const Json*> found;
    for (const Json& e : run_->events)
      if (e.value("type", "") == "inspect" && e.value("path", "") == "EnemySoldier(Clone)" &&
          std::abs(e["t"].get<double>() - t) < 1e-6)
        found.push_back(&e);
    return found;
  }

 private:
  static TempContent* dir_;
  static RunResult* run_;
};

TempContent* Convoy::dir_ = nullptr;
RunResult* Convoy::run_ = nullptr;

TEST_F(Convoy, RunsCleanly) {
  ASSERT_EQ(Run().code, 0) << Run().err;
  EXPECT_FALSE(Run().HasLog("error", "")) << Run().out;
}

// The dog is offered the sentry, is sent by the HUD button, runs, bites with the first sequence and
// kills it, then comes back to follow the player.
TEST_F(Convoy, TheDogIsSentAtTheSentryKillsItAndReturns) {
  const Json* offered = LookAt("FPS Player/DogSight", 0.5);
  ASSERT_TRUE(offered);
  EXPECT_EQ((*offered)["components"]["DogSigth"]["DogTarget"]["object"], "Sentry");

  const Json* running = LookAt("Dog", 1.5);
  ASSERT_TRUE(running);
  EXPECT_TRUE((*running)["components"]["DogScript"]["AttackMode"].get<bool>());
  EXPECT_EQ((*running)["components"]["DogScript"]["DogAttackNumber"], 0) << "the first order bites with sequence 0";

  // The bite: the dog stands at the sentry; the sentry is still alive but held in its alert state.
  const Json* biting = LookAt("Dog", 6.0);
  const Json* sentry = LookAt("Sentry", 6.0);
  ASSERT_TRUE(biting && sentry);
  EXPECT_LT(Flat(At(*biting), At(*sentry)), 2.5);
  EXPECT_EQ((*sentry)["components"]["EnemyAI"]["aiStates"], 2);

  // The kill comes 8.75 s after the bite began, not before.
  const Json* beforeKill = LookAt("Sentry", 9.0);
  ASSERT_TRUE(beforeKill);
  EXPECT_GT((*beforeKill)["components"]["CharacterStats"]["health"].get<double>(), 0);
  bool killed = false;
  for (const Json* e : Looks("Sentry"))
    killed = killed || (*e)["components"]["CharacterStats"]["health"].get<double>() <= 0;
  const Json* lastSentry = Looks("Sentry").empty() ? nullptr : Looks("Sentry").back();
  EXPECT_TRUE(killed || (lastSentry && (*lastSentry)["t"].get<double>() < 13)) << "the sentry died";

  const Json* back = LookAt("Dog", 13.0);
  ASSERT_TRUE(back);
  EXPECT_FALSE((*back)["components"]["DogScript"]["AttackMode"].get<bool>());
  const Json* sight = LookAt("FPS Player/DogSight", 13.0);
  ASSERT_TRUE(sight);
  EXPECT_TRUE((*sight)["components"]["DogSigth"]["DogTarget"].is_null()) << "the dead sentry is no longer offered";
}

// Walking into the ambush volume frees the hostage, who then follows the player back.
TEST_F(Convoy, TheAmbushVolumeFreesTheHostageWhoFollows) {
  const Json* held = LookAt("Hostage", 10.0);
  ASSERT_TRUE(held);
  EXPECT_FALSE((*held)["active"].get<bool>());
  const Json* freed = LookAt("Hostage", 17.0);
  ASSERT_TRUE(freed);
  EXPECT_TRUE((*freed)["active"].get<bool>());

  const Json* hostage = LookAt("Hostage", 41.5);
  const Json* player = LookAt("FPS Player", 41.5);
  ASSERT_TRUE(hostage && player);
  EXPECT_LT(At(*hostage)[2], At(*freed)[2] - 5) << "the hostage walked back with the player";
  EXPECT_LT(Flat(At(*hostage), At(*player)), 6);
}

// The truck's riders come off its back along its path and walk to the drum; the volume's two
// reinforcements walk to the rally point.
TEST_F(Convoy, TheTruckUnloadsAndTheVolumeCallsReinforcements) {
  for (const Json& e : Run().events)
    if (e.value("type", "") == "inspect" && e.value("path", "") == "EnemySoldier(Clone)") {
      EXPECT_GT(e["t"].get<double>(), 15) << "nobody arrives before the player walks in";
      break;
    }
  int atDrum = 0, atRally = 0;
  for (const Json* e : SpawnedAt(24.5)) {
    const Vec p = At(*e);
    atDrum += Flat(p, kDrum) < 6;
    atRally += Flat(p, kRally) < 3;
  }
  EXPECT_EQ(atDrum, 4) << "the four riders came off the truck and stand by the drum";
  EXPECT_EQ(atRally, 2) << "the two reinforcements stand at the rally point";
}

// The lit drum burns the riders beside it to death at once and explodes a second later.
TEST_F(Convoy, TheLitDrumBurnsTheRidersAndExplodes) {
  const Json* before = LookAt("Oil Drum", 24.5);
  ASSERT_TRUE(before);
  EXPECT_TRUE((*before)["components"]["OilDrum"]["OnlyOnce"].get<bool>());
  int nearDrum = 0;
  for (const Json* e : SpawnedAt(25.5)) nearDrum += Flat(At(*e), kDrum) < 6;
  EXPECT_EQ(nearDrum, 0) << "every rider by the drum burned";
  EXPECT_TRUE(Run().HasLog("warning", "no active OilDrum")) << "the drum is gone at 26.5 s";
}

// The rocket flies from the player and its blast wounds both reinforcements.
TEST_F(Convoy, TheRocketBlastsTheRallyPoint) {
  bool flying = false;
  for (const Json& e : Run().events)
    flying = flying || (e.value("type", "") == "inspect" && e.value("path", "") == "Rocket(Clone)");
  EXPECT_TRUE(flying);
  int wounded = 0;
  for (const Json* e : SpawnedAt(29.0))
    wounded += Flat(At(*e), kRally) < 3 && (*e)["components"]["CharacterStats"]["health"].get<double>() < 100;
  EXPECT_EQ(wounded, 2);
}

// The arrow sticks in the crate and damages it.
TEST_F(Convoy, TheArrowSticksInTheCrate) {
  const Json* crate = LookAt("Crate", 33.0);
  ASSERT_TRUE(crate);
  EXPECT_LT((*crate)["components"]["BreakableObject"]["hitPoints"].get<double>(), 150);
  bool stuck = false;
  for (const Json* e : Looks("Object Pool/Arrow(Clone)"))
    if ((*e)["components"]["ArrowObject"]["hit"].get<bool>()) stuck = stuck || Flat(At(*e), kCrate) < 1;
  EXPECT_TRUE(stuck);
}

}  // namespace
}  // namespace runner_test
