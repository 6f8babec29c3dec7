// The freed hostage: following the player or the point behind, its speed bands, the old
// destination kept while near, and dying with the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/HostageFollow.h"
#include "game/player/FPSPlayer.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::HostageFollow;
using testing_support::Obj;

// Builds a small level for each test, with a flat floor, a navigation surface and a player that
// has a point 2 m behind it, then steps frames and watches how a following hostage picks its
// target, speed and animation. SetUp has to run before Hostage(), which loads the controller
// written there and hands over the player and the back point. The tests steer the hostage by
// moving the player or changing its hit points and revive flag, and read the outcome from the
// component, its agent and its animator. Rows of one test share the player, so each destroys its
// hostage and puts back what it changed.
class HostageFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No transition joins the two states, so "Die" shows only once a script plays it. Setting
    // "Idle" changes no state here; the tests just read the flag.
    w.WriteFile("anim/Hostage.controller.json", R"({
      "parameters": [ { "name": "Idle", "type": "bool" } ],
      "layers": [ { "name": "Base Layer", "defaultState": "Walk", "states": [
        { "name": "Walk", "length": 1, "loop": true }, { "name": "Die", "length": 1 } ] } ] })");
    // The box is 1 high and centred at y = -0.5, so its top is y = 0. It reaches from -40 to 40 in
    // x and z, which holds every position used below.
    Obj("Floor").At({0, -0.5f, 0}).With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {80, 1, 80}; }).Build();
    Obj("Surface").With<engine::NavMeshSurface>().Build();
    player = Obj("FPS Player").Tag("Player").With<game::FPSPlayer>().Children({Obj("PlayerBack").At({0, 0, -2})}).Build();
    back = player->transform()->GetChild(0)->gameObject();
    fps = player->GetComponent<game::FPSPlayer>();
    game::FPSPlayer::Instance = fps;
  }

  // A hostage standing under its cell at `at`, facing the player's way.
  HostageFollow* Hostage(const Vector3& at, bool playerSoldier = false) {
    GameObject* cell = Obj("Cell").At(at).Build();
    // Built inactive so that all components and references are in place before SetActive(true)
    // wakes the hostage up. The first test reads Target and DefaultSpeed straight after that, with
    // no frame stepped.
    GameObject* root = Obj("Hostage").Inactive().Children({Obj("Model")}).Build(cell->transform());
    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->speed = 1;
    agent->stoppingDistance = 1;
    // At 50 the agent reaches 4, the highest speed expected here, in 0.08 s, so the speed bands
    // are not blurred by a slow start.
    agent->acceleration = 50;
    root->AddComponent<game::CharacterStats>();
    root->AddComponent<engine::Animation>();
    auto* model = root->transform()->GetChild(0)->gameObject()->AddComponent<engine::Animator>();
    model->controller = engine::Assets::Load<engine::AnimatorController>("anim/Hostage");
    auto* h = root->AddComponent<HostageFollow>();
    h->Player = player;
    h->PlayerBack = back;
    h->AgentrotSpeed = 5;
    h->PlayerSoldier = playerSoldier;
    root->SetActive(true);
    return h;
  }

  static float Away(const HostageFollow* h, const GameObject* to) {
    return engine::Distance(h->transform()->position(), to->transform()->position());
  }
  static std::string State(HostageFollow* h) {
    engine::Animator& a = *h->anim;
    return a.GetCurrentAnimatorStateInfo(0).IsName("Die") ? "Die" : "Walk";
  }

  testing_support::TestWorld w;
  GameObject* player = nullptr;
  GameObject* back = nullptr;
  game::FPSPlayer* fps = nullptr;
};

TEST_F(HostageFollowTest, OnCreationItTakesItsAgentsSpeedAndStepsOutOfItsCell) {
  HostageFollow* h = Hostage({3, 0, -3});
  EXPECT_EQ(h->Target, player);
  EXPECT_FLOAT_EQ(h->DefaultSpeed, 1);
  EXPECT_FLOAT_EQ(h->DefaultStoppingDistance, 1);
  // The agent stays off until the first frame, in which the hostage also leaves its parent. Its x
  // staying at 3 shows that detaching keeps the world position.
  EXPECT_FALSE(h->agent->enabled());
  w.StepFrames(1);
  EXPECT_EQ(h->transform()->parent(), nullptr);
  EXPECT_TRUE(h->agent->enabled());
  EXPECT_NEAR(h->transform()->position().x, 3, 1e-4);
}

// The destination is only refreshed 10 m or more away, so the walk round to the back point starts
// when the player has moved off from a hostage that came up in front.
TEST_F(HostageFollowTest, ArrivingInFrontOfThePlayerItWalksOnToTheBackPointThenTargetsThePlayer) {
  HostageFollow* h = Hostage({0, 0, 15});
  int frames = 0;
  // Idle alone would not do, because a hostage still standing at its start can count as arrived.
  // The distance limit is the stopping distance of 1 plus a little slack.
  for (; frames < 60 * 20 && !(h->anim->GetBool("Idle") && h->Target == player && Away(h, player) < 1.1f); ++frames)
    w.StepFrames(1);
  ASSERT_LT(frames, 60 * 20) << "never came up to the player";
  EXPECT_GT(h->transform()->position().z, 0.5f);  // in front
  EXPECT_TRUE(h->anim->GetBool("Idle"));

  // The hostage stands near z = 1, so this puts the player about 13 m away, past the 10 m at which
  // the destination is refreshed.
  player->transform()->SetPosition({0, 0, -12});
  std::vector<std::string> targets;
  for (int i = 0; i < 60 * 20; ++i) {
    w.StepFrames(1);
    const std::string now = h->Target == back ? "back" : h->Target == player ? "player" : "none";
    // Only changes are recorded, so a target that flips back later adds a third entry and fails
    // the comparison.
    if (targets.empty() || targets.back() != now) targets.push_back(now);
  }
  EXPECT_EQ(targets, (std::vector<std::string>{"back", "player"}));
  // The back point is now at z = -14. Coming from the front and stopping about 1 m short leaves
  // the hostage near z = -13.
  EXPECT_LT(h->transform()->position().z, -12.5f);  // behind the player now
  EXPECT_LT(Away(h, back), 1.1f);
  EXPECT_TRUE(h->anim->GetBool("Idle"));
  EXPECT_FALSE(h->TargetToPlayer);
}

TEST_F(HostageFollowTest, FarAwayItRunsAndNearItWalksToTheDestinationLastSet) {
  struct Row {
    bool targetToPlayer;
    float at12, at6;
  };
  // Without the flag the hostage runs at 4 and slows to 1 when near; with it, the speed is 2 at
  // both distances.
  for (const Row r : {Row{false, 4, 1}, Row{true, 2, 2}}) {
    SCOPED_TRACE(r.targetToPlayer);
    HostageFollow* h = Hostage({0, 0, -16});
    float speedAt12 = 0;
    // The first three frames run whatever `distance` holds, so a value not yet measured cannot end
    // the loop before the flag is set.
    for (int i = 0; i < 60 * 20 && (i < 3 || h->distance > 6); ++i) {
      // Its first arrivals (standing, then waiting for the path) clear the flag: set it once walking.
      if (i == 3) h->TargetToPlayer = r.targetToPlayer;
      w.StepFrames(1);
      if (speedAt12 == 0 && h->distance <= 12 && h->distance > 11) speedAt12 = h->agent->speed;
    }
    EXPECT_FLOAT_EQ(speedAt12, r.at12);
    // Within 10 m the destination is no longer refreshed: the player's move goes unseen.
    player->transform()->SetPosition({1.5f, 0, 0});
    w.StepFrames(1);
    // The move leaves the player about 6.2 m away, still inside 10 m, so the destination stays at
    // the old x of 0.
    EXPECT_NEAR(h->agent->destination().x, 0, 0.05f);
    EXPECT_FLOAT_EQ(h->agent->speed, r.at6);
    EXPECT_FALSE(h->anim->GetBool("Idle"));
    player->transform()->SetPosition({0, 0, 0});
    engine::Destroy(h->gameObject());
    w.StepFrames(1);
  }
}

TEST_F(HostageFollowTest, ItDiesOnceWithThePlayerAndLosesItsStatsAfterwards) {
  struct Row {
    float hitPoints;
    bool isReviving;
    bool playerSoldier;
    bool dies;
  };
  // No health while still reviving is the open revive offer: the hostage waits for the choice.
  for (const Row r : {Row{0, true, false, false}, Row{0, false, false, true}, Row{100, false, false, true},
                      Row{100, true, false, false}, Row{0, true, true, false}}) {
    SCOPED_TRACE(testing::Message() << r.hitPoints << " " << r.isReviving << " " << r.playerSoldier);
    fps->hitPoints = 100;
    fps->isReviving = true;
    HostageFollow* h = Hostage({0, 0, -5}, r.playerSoldier);
    w.StepFrames(2);
    // In all five rows the outcome follows isReviving: once it is cleared the hostage dies with 0
    // or 100 hit points, and while it is set the hostage lives with either.
    fps->hitPoints = r.hitPoints;
    fps->isReviving = r.isReviving;
    w.StepFrames(2);
    EXPECT_EQ(State(h), r.dies ? "Die" : "Walk");
    // The flag is true while the death is still to come and turns false when it has been played.
    EXPECT_EQ(h->OnlyOnceDieAnimation, !r.dies);
    if (r.dies) {
      h->anim->Play("Walk");  // the death is not played again
      w.StepFrames(2);
      EXPECT_EQ(State(h), "Walk");
    }
    // A dying row has now run 64 frames since the fields changed, about 1.07 s, and 85 frames or
    // 1.42 s after the next step. The components must go between those two moments.
    w.StepSeconds(1.0f);
    EXPECT_NE(h->GetComponent<game::CharacterStats>(), nullptr);
    w.StepSeconds(0.35f);
    EXPECT_EQ(h->GetComponent<game::CharacterStats>() == nullptr, r.dies);
    EXPECT_EQ(h->GetComponent<engine::Animation>() == nullptr, r.dies);
    engine::Destroy(h->gameObject());
    w.StepFrames(1);
  }
}

}  // namespace
