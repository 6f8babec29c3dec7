// The injured hostage on its stretcher: the heal bar filled while the player looks at it, the
// sit-up and the ending that completes the level, and the G key shortcut.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/ai/Healing.h"
#include "game/ai/InjuredHostage.h"
#include "game/missions/ButtonController.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using game::Healing;
using game::InjuredHostage;
using testing_support::Obj;

// The player's use ray resting on the healing collider while `looking`.
class UseRay : public engine::Behaviour {
 public:
  // Wired by SetUp before any test sets looking, since Update dereferences it without a null
  // check.
  Healing* target = nullptr;
  bool looking = false;
  void Update() override {
    // Runs once per frame while looking is set, so the bar's progress depends on how long the flag
    // stays on, not on a number of calls made by the tests.
    if (looking) target->HealingProcess();
  }
};

class InjuredHostageTest : public ::testing::Test {
 protected:
  // Builds the HUD bar, the level's end handler, the objectives panel and the stretcher, then
  // links them through the public fields of the two behaviours. The order matters: clips are on
  // disk before they are loaded, and objects exist before a field points at them.
  void SetUp() override {
    w.WriteFile("anim/HostageLying.anim.json", R"({ "name": "Lying", "length": 1, "loop": true })");
    w.WriteFile("anim/HostageLyingDown.anim.json", R"({ "name": "Lying Down", "length": 2 })");
    hud = Obj("HUD").With<game::ButtonController>().Children({Obj("BombBar").Inactive().With<engine::Image>()}).Build();
    bar = hud->transform()->GetChild(0)->gameObject();
    // Empty from the start, because the tests compare exact fill fractions such as 0.75.
    bar->GetComponent<engine::Image>()->SetFillAmount(0);
    hud->GetComponent<game::ButtonController>()->PlantingBombBar = bar;
    Obj("Game Over").With<game::GameOverAndCompleteHandler>().Build();
    panel = Obj("Objectives").Inactive().Children({Obj("Rescue").Children({Obj("Tick").Children({Obj("Mark").Inactive()})})}).Build();
    tick = panel->transform()->Find("Rescue/Tick")->gameObject();
    speech = Obj("Speech").Inactive().Build();
    bearers = Obj("Bearers").With<engine::BoxCollider>().Build()->GetComponent<engine::BoxCollider>();
    carry = Obj("Carry").With<engine::BoxCollider>().Build()->GetComponent<engine::BoxCollider>();
    // Off at first while the bearers' collider is on, the reverse of what is expected after
    // healing, so both checks there prove a real change.
    carry->SetEnabled(false);

    // Kept inactive until its components are added and their fields set, then switched on below.
    // The child order is relied on: child 0 becomes the hostage and child 1 the healing spot.
    stretcher = Obj("Stretcher").Inactive().Children({Obj("Injured"), Obj("Healing").Tag("Usable").Children({Obj("Hint")})}).Build();
    // Disabled here so that the ending test can see the moment it is switched on.
    stretcher->AddComponent<engine::Animator>()->SetEnabled(false);
    GameObject* body = stretcher->transform()->GetChild(0)->gameObject();
    auto* legacy = body->AddComponent<engine::Animation>();
    // Without auto-play, the lying pose seen in the first test cannot come from the animation
    // component by itself.
    legacy->playAutomatically = false;
    legacy->clip = engine::Assets::Load<engine::AnimationClip>("anim/HostageLying");
    legacy->clips = {legacy->clip, engine::Assets::Load<engine::AnimationClip>("anim/HostageLyingDown")};
    hostage = body->AddComponent<InjuredHostage>();
    hostage->Objective_Which_Is_Completed = tick;
    GameObject* spot = stretcher->transform()->GetChild(1)->gameObject();
    spot->AddComponent<engine::BoxCollider>();
    healing = spot->AddComponent<Healing>();
    // Half the bar per second, so a full heal takes two seconds of looking.
    healing->speed = 0.5f;
    healing->HUD = Obj("Objective Arrow").Build();
    healing->BoxColliders = {bearers};
    healing->StraicherCollider = carry;
    healing->PlayerSpeak_DuringHealing = speech;
    stretcher->SetActive(true);
    ray = Obj("Player").With<UseRay>().Build()->GetComponent<UseRay>();
    ray->target = healing;
    // Gives the new behaviours one frame to set themselves up before a test acts on them.
    w.StepFrames(1);
  }

  float Fill() const { return bar->GetComponent<engine::Image>()->fillAmount(); }
  engine::Animation& Legacy() const { return *hostage->GetComponent<engine::Animation>(); }
  // Counts the log entries instead of looking for one, so a level completed twice fails the tests
  // that expect 1.
  int Completions() const {
    int n = 0;
    for (const auto& l : w.logs()) n += l.text == "Level complete";
    return n;
  }
  // Holds the key for one frame and releases it for another, so a later press is a new key-down. A
  // press therefore costs two frames of game time.
  void Press(engine::KeyCode key) {
    auto& input = w.world().GetSystem<engine::InputSystem>();
    input.SetKey(key, true);
    w.StepFrames(1);
    input.SetKey(key, false);
    w.StepFrames(1);
  }
  // Healed: sat up (the lying-down motion running backwards) and moved onto the stretcher's seat.
  void ExpectHealedPose() const {
    EXPECT_TRUE(Legacy().IsPlaying("Lying Down"));
    EXPECT_FLOAT_EQ(Legacy().GetState("Lying Down")->speed, -1);
    // The clip is two seconds long and runs backwards from its end, so a time above 1.8 means less
    // than 0.2 seconds have played. Call this soon after the heal.
    EXPECT_GT(Legacy().GetState("Lying Down")->time, 1.8f);
    EXPECT_NEAR(hostage->transform()->localPosition().z, -0.762f, 1e-5);
  }

  testing_support::TestWorld w;
  GameObject* hud = nullptr;
  GameObject* bar = nullptr;
  GameObject* panel = nullptr;
  GameObject* tick = nullptr;
  GameObject* speech = nullptr;
  GameObject* stretcher = nullptr;
  engine::BoxCollider* bearers = nullptr;
  engine::BoxCollider* carry = nullptr;
  InjuredHostage* hostage = nullptr;
  Healing* healing = nullptr;
  UseRay* ray = nullptr;
};

TEST_F(InjuredHostageTest, ItLiesInItsDefaultPoseUntilHealed) {
  EXPECT_TRUE(Legacy().IsPlaying("Lying"));
  EXPECT_FALSE(Legacy().IsPlaying("Lying Down"));
}

TEST_F(InjuredHostageTest, TheBarFillsWhileLookedAtKeepsItsFillAndHealsOnce) {
  ray->looking = true;
  // 1.5 seconds at 0.5 per second gives the 0.75 checked below.
  w.StepSeconds(1.5f);
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_TRUE(speech->activeSelf());
  EXPECT_NEAR(Fill(), 0.75f, 0.01f);
  ray->looking = false;
  w.StepSeconds(1);
  EXPECT_NEAR(Fill(), 0.75f, 0.01f);  // nothing empties it
  EXPECT_FALSE(Legacy().IsPlaying("Lying Down"));

  ray->looking = true;
  // 1.95 seconds of looking in all, a fill of about 0.975, which is still short of healing.
  w.StepSeconds(0.45f);
  EXPECT_FALSE(healing->Healed);
  w.StepSeconds(0.1f);  // two seconds of looking in all
  EXPECT_TRUE(healing->Healed);
  ExpectHealedPose();
  // The full bar is emptied as well as hidden, so the fill is back at zero once the heal is done.
  EXPECT_FLOAT_EQ(Fill(), 0);
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_FALSE(healing->HUD->activeSelf());
  EXPECT_FALSE(healing->transform()->GetChild(0)->gameObject()->activeSelf());  // the hint
  EXPECT_FALSE(healing->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_FALSE(bearers->enabled());
  EXPECT_TRUE(carry->enabled());

  // Still looking: only the spoken line shows; the bar stays away.
  speech->SetActive(false);
  // The ray still calls HealingProcess in these frames. The line was switched off by hand just
  // before, so finding it on again shows that the call still has that effect after the heal.
  w.StepSeconds(0.5f);
  EXPECT_TRUE(speech->activeSelf());
  EXPECT_FALSE(bar->activeSelf());
  // Carries the clock beyond the end of the roughly six-second ending, with the ray on the
  // collider throughout. One completion shows that the continued looking did not start a second
  // ending.
  w.StepSeconds(7);
  EXPECT_EQ(Completions(), 1);
}

TEST_F(InjuredHostageTest, TheEndingRunsOnItsClockAndCompletesTheLevel) {
  // Called directly, without the Healing component, so the clock of the ending starts exactly
  // here.
  hostage->Healed();
  ExpectHealedPose();
  // The state expected at one moment; at is counted in seconds from the heal, not from the
  // previous row.
  struct Row {
    float at;
    float z;
    bool stretcherWalks, panel, mark;
    int completions;
  };
  float now = 0;
  // The rows sit in pairs 0.05 seconds either side of a change. Near 3.0 the body shifts by -0.1
  // in z, near 4.1 the stretcher's animator, the panel and the mark come on, and near 6.1 the
  // panel closes and the level completes.
  for (const Row r : {Row{2.95f, -0.762f, false, false, false, 0}, Row{3.05f, -0.862f, false, false, false, 0},
                      Row{4.05f, -0.862f, false, false, false, 0}, Row{4.15f, -0.862f, true, true, true, 0},
                      Row{6.05f, -0.862f, true, true, true, 0}, Row{6.15f, -0.862f, true, false, true, 1}}) {
    // Turns the absolute time into a step: from 2.95 to 3.05 the world advances 0.1 seconds.
    w.StepSeconds(r.at - now);
    now = r.at;
    SCOPED_TRACE(r.at);
    EXPECT_NEAR(hostage->transform()->localPosition().z, r.z, 1e-5);
    EXPECT_NEAR(hostage->transform()->localPosition().x, 0.283f, 1e-5);
    EXPECT_EQ(stretcher->GetComponent<engine::Animator>()->enabled(), r.stretcherWalks);
    EXPECT_EQ(panel->activeSelf(), r.panel);
    // Reads the mark's own flag, which stays true in the last row although the panel above it is
    // inactive again.
    EXPECT_EQ(tick->transform()->GetChild(0)->gameObject()->activeSelf(), r.mark);
    EXPECT_EQ(Completions(), r.completions);
  }
  // The sit-up ran back to its start and stopped.
  EXPECT_FALSE(Legacy().IsPlaying("Lying Down"));
}

TEST_F(InjuredHostageTest, TheGKeyHealsAtOnceAndOnlyOnce) {
  // Another key first, to show that the heal does not answer to just any press.
  Press(engine::KeyCode::H);
  EXPECT_FALSE(Legacy().IsPlaying("Lying Down"));
  Press(engine::KeyCode::G);
  ExpectHealedPose();
  EXPECT_FLOAT_EQ(Fill(), 0);  // no bar on this path
  w.StepSeconds(1);
  Press(engine::KeyCode::G);
  // About one second has played, so the time is near 1. A restart would have put it back near 2.
  EXPECT_LT(Legacy().GetState("Lying Down")->time, 1.5f) << "not started over";
  // Together with the second above and the frames spent in the presses, this passes the
  // three-second mark where the body shifts to -0.862.
  w.StepSeconds(2.0f);
  EXPECT_FALSE(Legacy().IsPlaying("Lying Down"));
  EXPECT_NEAR(hostage->transform()->localPosition().z, -0.862f, 1e-5);
  w.StepSeconds(4);
  EXPECT_EQ(Completions(), 1);
}

}  // namespace
