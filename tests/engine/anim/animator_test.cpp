// The animator as game code sees it: parameters, transitions, Play and CrossFade, state info,
// events and curves. Frames are 1/8 s so every normalized time below is exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimProbes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

namespace {

using anim_test::AnimCurveProbe;
using anim_test::AnimEventEcho;
using anim_test::AnimEventProbe;
using engine::Animator;
using engine::AnimatorController;
using engine::Assets;
using engine::GameObject;

// A power of two, so adding it up frame after frame leaves no rounding error in a float.
constexpr float kDt = 0.125f;

// Idle <-> Walk on "Walking"; "Fire" shoots once from Idle; "Hit" flinches from any state.
const char* kSoldier = R"({
  "parameters": [
    { "name": "Walking", "type": "bool" },
    { "name": "Speed", "type": "float", "default": 1 },
    { "name": "Combo", "type": "int", "default": 2 },
    { "name": "Fire", "type": "trigger" },
    { "name": "Hit", "type": "trigger" } ],
  "layers": [ { "name": "Base Layer", "defaultState": "Idle",
    "states": [
      { "name": "Idle", "length": 1, "loop": true },
      { "name": "Walk", "length": 2, "loop": true, "speed": 2, "speedParameter": "Speed" },
      { "name": "Shoot", "length": 0.5 },
      { "name": "Flinch", "length": 1 } ],
    "transitions": [
      { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Walking", "mode": "If" } ] },
      { "from": "Walk", "to": "Idle", "conditions": [ { "parameter": "Walking", "mode": "IfNot" } ], "duration": 0.5 },
      { "from": "Idle", "to": "Shoot", "conditions": [ { "parameter": "Fire", "mode": "If" } ] },
      { "from": "Shoot", "to": "Idle", "hasExitTime": true, "exitTime": 0.75 },
      { "from": "Any State", "to": "Flinch", "canTransitionToSelf": false,
        "conditions": [ { "parameter": "Hit", "mode": "If" } ] },
      { "from": "Flinch", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] } ] })";

// Each test writes its controller as JSON, loads it through Make, steps whole frames and reads the
// state back by name and normalized time.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : w(kDt) {}

  // Writes the JSON as a content file and loads it by path without the suffix, as game code would.
  // Pass `go` when the object must already carry the components that events or curves reach;
  // otherwise a new object is made. The load is checked with EXPECT because ASSERT cannot be used
  // in a function that returns a value.
  Animator* Make(const std::string& name, const std::string& json, GameObject* go = nullptr) {
    w.WriteFile("anim/" + name + ".controller.json", json);
    if (!go) go = GameObject::Create("Soldier");
    Animator* a = go->AddComponent<Animator>();
    a->controller = Assets::Load<AnimatorController>("anim/" + name);
    EXPECT_TRUE(a->controller) << "controller " << name << " did not load";
    return a;
  }

  // The current (or next) state's name, for readable failures.
  static std::string Current(Animator* a, int layer = 0, bool next = false) {
    // State info carries hashes rather than a name, so the name is found by trying each state of
    // the layer. "(none)" means no match, such as the next state outside a transition. A layer the
    // controller does not have makes at() throw.
    auto info = next ? a->GetNextAnimatorStateInfo(layer) : a->GetCurrentAnimatorStateInfo(layer);
    for (const auto& s : a->controller->layers.at(layer).states)
      if (info.IsName(s.name)) return s.name;
    return "(none)";
  }
  static float Time(Animator* a, int layer = 0) { return a->GetCurrentAnimatorStateInfo(layer).normalizedTime; }

  // Counts warnings only, so a message logged as an error does not satisfy a test that expects a
  // warning.
  int Warnings(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : w.logs())
      if (l.level == engine::LogLevel::Warning && l.text.find(fragment) != std::string::npos) ++n;
    return n;
  }

  testing_support::TestWorld w;
};

TEST_F(AnimatorTest, ParametersOfTheFourKindsAndNamesThatDoNotExist) {
  Animator* a = Make("Soldier", kSoldier);
  EXPECT_EQ(a->parameterCount(), 5);
  EXPECT_FALSE(a->GetBool("Walking"));
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1);
  EXPECT_EQ(a->GetInteger("Combo"), 2);
  // A trigger is read with GetBool: true while it is set and not yet consumed.
  EXPECT_FALSE(a->GetBool("Fire"));

  a->SetBool("Walking", true);
  a->SetFloat("Speed", 0.5f);
  a->SetInteger("Combo", -3);
  a->SetTrigger("Fire");
  EXPECT_TRUE(a->GetBool("Walking"));
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
  EXPECT_EQ(a->GetInteger("Combo"), -3);
  EXPECT_TRUE(a->GetBool("Fire"));

  // By hash, as the original engine's StringToHash gives it.
  EXPECT_EQ(Animator::StringToHash("Idle"), 2081823275);
  a->SetFloat(Animator::StringToHash("Speed"), 2.5f);
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.5f);
  a->ResetTrigger(Animator::StringToHash("Fire"));
  EXPECT_FALSE(a->GetBool("Fire"));

  // A missing name or the wrong kind warns once and changes nothing.
  w.ClearLogs();
  // Called twice on purpose, and read once below: the three uses of the missing name must leave a
  // single warning.
  a->SetBool("Crouch", true);
  a->SetBool("Crouch", true);
  EXPECT_FALSE(a->GetBool("Crouch"));
  // Walking was set to true above, so a float 0 that got through to it would show as false.
  a->SetFloat("Walking", 0);
  EXPECT_TRUE(a->GetBool("Walking"));
  EXPECT_EQ(Warnings("'Crouch' does not exist"), 1);
  EXPECT_EQ(Warnings("'Walking' has another type"), 1);
  EXPECT_TRUE(w.Errors().empty());
}

// A model's animator with only a rig and no controller is stepped quietly; a call on it warns once.
TEST_F(AnimatorTest, WithoutAControllerOnlyACallOnItWarns) {
  w.UseTempContent();
  Animator* a = GameObject::Create("Model")->AddComponent<Animator>();
  // Stepping alone must not warn, however many frames pass. The three calls below share one
  // warning between them.
  w.StepFrames(30);
  EXPECT_EQ(Warnings("is not playing an AnimatorController"), 0);
  a->SetBool("Walking", true);
  a->Play("Idle");
  EXPECT_FALSE(a->GetBool("Walking"));
  EXPECT_EQ(Warnings("is not playing an AnimatorController"), 1);
}

TEST_F(AnimatorTest, ATriggerWaitsForATransitionThatUsesItAndIsConsumedByIt) {
  Animator* a = Make("Soldier", kSoldier);
  a->SetBool("Walking", true);
  // A transition without a duration switches within the frame that sees its condition, and the new
  // state starts there at time 0. Its time first moves on the following frame.
  w.StepFrames(1);
  ASSERT_EQ(Current(a), "Walk");

  a->SetTrigger("Fire");  // nothing leaves Walk on "Fire"
  w.StepFrames(3);
  EXPECT_EQ(Current(a), "Walk");
  EXPECT_TRUE(a->GetBool("Fire"));

  a->SetBool("Walking", false);  // Walk -> Idle takes 0.5 s; nothing interrupts it
  // The first of these frames only starts the blend; the other three bring it to 0.375 of 0.5 s.
  // The fifth frame completes it, which also puts Idle at 4 x 0.125 = 0.5.
  w.StepFrames(4);
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_EQ(Current(a), "Walk");
  EXPECT_EQ(Current(a, 0, true), "Idle");
  w.StepFrames(1);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_EQ(Current(a), "Idle");
  EXPECT_FLOAT_EQ(Time(a), 0.5f);  // Idle ran during the blend
  EXPECT_TRUE(a->GetBool("Fire"));

  // The trigger set back in Walk is still waiting, so the first free frame in Idle takes the
  // transition to Shoot and clears it.
  w.StepFrames(1);
  EXPECT_EQ(Current(a), "Shoot");
  EXPECT_FALSE(a->GetBool("Fire"));

  // Shoot leaves at its exit time 0.75 (0.25 a frame).
  w.StepFrames(2);
  EXPECT_EQ(Current(a), "Shoot");
  EXPECT_FLOAT_EQ(Time(a), 0.5f);
  w.StepFrames(1);
  EXPECT_EQ(Current(a), "Idle");

  // A trigger reset before the update never fires.
  a->SetTrigger("Fire");
  // Both calls come between two updates, so no update sees the trigger set.
  a->ResetTrigger("Fire");
  w.StepFrames(2);
  EXPECT_EQ(Current(a), "Idle");
}

TEST_F(AnimatorTest, ConditionModesCompareParametersWithThresholds) {
  struct Case {
    const char* parameter;
    const char* mode;
    const char* threshold;  // JSON or ""
    std::function<void(Animator*)> set;
    bool fires;
  };
  // For cases that test the default value: a bool that is never set reads false, so "If" stays and
  // "IfNot" fires.
  auto none = [](Animator*) {};
  // Each mode appears with a value that passes and one that fails. For Greater and Less the
  // failing value is the threshold itself, which pins both as strict comparisons.
  const std::vector<Case> cases = {
      {"B", "If", "", [](Animator* a) { a->SetBool("B", true); }, true},
      {"B", "If", "", none, false},
      {"B", "IfNot", "", none, true},
      {"B", "IfNot", "", [](Animator* a) { a->SetBool("B", true); }, false},
      {"T", "If", "", [](Animator* a) { a->SetTrigger("T"); }, true},
      {"F", "Greater", "0.5", [](Animator* a) { a->SetFloat("F", 0.6f); }, true},
      {"F", "Greater", "0.5", [](Animator* a) { a->SetFloat("F", 0.5f); }, false},
      {"F", "Less", "0.5", [](Animator* a) { a->SetFloat("F", 0.4f); }, true},
      {"F", "Less", "0.5", [](Animator* a) { a->SetFloat("F", 0.5f); }, false},
      {"N", "Greater", "2", [](Animator* a) { a->SetInteger("N", 3); }, true},
      {"N", "Greater", "2", [](Animator* a) { a->SetInteger("N", 2); }, false},
      {"N", "Less", "2", [](Animator* a) { a->SetInteger("N", 1); }, true},
      {"N", "Equals", "2", [](Animator* a) { a->SetInteger("N", 2); }, true},
      {"N", "Equals", "2", [](Animator* a) { a->SetInteger("N", 3); }, false},
      {"N", "NotEqual", "2", [](Animator* a) { a->SetInteger("N", 3); }, true},
      {"N", "NotEqual", "2", [](Animator* a) { a->SetInteger("N", 2); }, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(c.parameter) + " " + c.mode + " " + c.threshold);
    std::string condition = std::string(R"({ "parameter": ")") + c.parameter + R"(", "mode": ")" + c.mode + "\"" +
                            (*c.threshold ? std::string(", \"threshold\": ") + c.threshold : "") + " }";
    // A and Done are joined by a single transition without an exit time, so the condition alone
    // decides and one frame is enough to tell. Animators of earlier cases stay in the world; each
    // has its own parameters, so they do not disturb this one.
    Animator* a = Make("cond" + std::to_string(i), R"({
      "parameters": [ { "name": "B", "type": "bool" }, { "name": "T", "type": "trigger" },
                      { "name": "F", "type": "float" }, { "name": "N", "type": "int" } ],
      "layers": [ { "states": [ { "name": "A" }, { "name": "Done" } ],
        "transitions": [ { "from": "A", "to": "Done", "conditions": [ )" + condition + " ] } ] } ] }");
    c.set(a);
    w.StepFrames(1);
    EXPECT_EQ(Current(a), c.fires ? "Done" : "A");
  }
}

TEST_F(AnimatorTest, ExitTimesBelowOneRecurEveryPassAndLaterOnesComeOnce) {
  // Times below are in frames: Loop gives no length and runs one pass a second, so normalized time
  // is the frame number times 0.125.
  struct Case {
    float exitTime;
    int goAfter;   // frames before "Go" is set
    int leftAt;    // frame on which the state is left; 0 for never (within 40 frames)
  };
  const std::vector<Case> cases = {
      {0.5f, 0, 4},    // passes 0.5 on frame 4 (0.375 -> 0.5)
      {0.5f, 5, 12},   // too late for 0.5: waits for 1.5
      {1.5f, 0, 12},
      {1.5f, 13, 0},   // 1.5 has gone by for good
      {0.0f, 0, 1},
  };
  // The condition and the exit time must hold on the same frame. With "Go" set after five frames
  // the time is already 0.625, so an exit time of 0.5 is next met at 1.5, on frame 12. An exit
  // time of 1.5 with "Go" after 13 frames is never met again, because exit times of one or more do
  // not recur.
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("exit " + std::to_string(c.exitTime) + " go after " + std::to_string(c.goAfter));
    Animator* a = Make("exit" + std::to_string(i), R"({
      "parameters": [ { "name": "Go", "type": "bool" } ],
      "layers": [ { "states": [ { "name": "Loop", "loop": true }, { "name": "End" } ],
        "transitions": [ { "from": "Loop", "to": "End", "hasExitTime": true, "exitTime": )" +
                                                        std::to_string(c.exitTime) + R"(,
                           "conditions": [ { "parameter": "Go", "mode": "If" } ] } ] } ] })");
    int left = 0;
    // Stops at the first frame found in End; `left` stays 0 when all 40 frames pass in Loop, which
    // is how the table writes "never".
    for (int frame = 1; frame <= 40 && !left; ++frame) {
      if (frame == c.goAfter + 1) a->SetBool("Go", true);
      w.StepFrames(1);
      if (Current(a) == "End") left = frame;
    }
    EXPECT_EQ(left, c.leftAt);
  }
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndMayRestartTheirTarget) {
  Animator* a = Make("Soldier", kSoldier);
  a->SetTrigger("Hit");
  a->SetBool("Walking", true);  // Idle -> Walk holds too; Any State wins
  w.StepFrames(1);
  EXPECT_EQ(Current(a), "Flinch");
  EXPECT_FALSE(a->GetBool("Hit"));

  // Flinch was entered at 0, so these three frames and the one after the trigger give 4 x 0.125 =
  // 0.5. A restart would have put the time back to 0.
  w.StepFrames(3);
  a->SetTrigger("Hit");  // Flinch may not restart itself: the trigger waits
  w.StepFrames(1);
  EXPECT_EQ(Current(a), "Flinch");
  EXPECT_FLOAT_EQ(Time(a), 0.5f);
  EXPECT_TRUE(a->GetBool("Hit"));
  // Time 0.875, one frame short of the exit time.
  w.StepFrames(3);
  EXPECT_EQ(Current(a), "Flinch");
  w.StepFrames(1);  // exit time 1
  EXPECT_EQ(Current(a), "Idle");
  w.StepFrames(1);  // the waiting trigger takes Idle straight back
  EXPECT_EQ(Current(a), "Flinch");
  EXPECT_FALSE(a->GetBool("Hit"));

  // By default an Any State transition restarts a state that is already playing.
  Animator* b = Make("Spin", R"({
    "parameters": [ { "name": "T", "type": "trigger" } ],
    "layers": [ { "states": [ { "name": "Spin", "loop": true } ],
      "transitions": [ { "from": "Any State", "to": "Spin", "conditions": [ { "parameter": "T", "mode": "If" } ] } ] } ] })");
  w.StepFrames(4);
  EXPECT_FLOAT_EQ(Time(b), 0.5f);
  b->SetTrigger("T");
  // The restart enters Spin at 0 on this frame; without it the time would read 0.625.
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(Time(b), 0.0f);
}

TEST_F(AnimatorTest, PlayAndCrossFadeTakeEffectAtTheNextUpdate) {
  Animator* a = Make("Soldier", kSoldier);
  // Keeps the controller in Walk once Play has put it there; with Walking false the Walk to Idle
  // transition would start.
  a->SetBool("Walking", true);
  a->Play("Walk");
  EXPECT_EQ(Current(a), "Idle");  // not inside the call
  w.StepFrames(1);
  EXPECT_EQ(Current(a), "Walk");
  // Play is applied before the frame's time is added, so the state has already moved by one frame,
  // whereas a state entered through a condition still stands at 0.
  EXPECT_FLOAT_EQ(Time(a), 0.125f);  // 2 s at speed 2

  w.StepFrames(1);
  a->Play("Walk");  // already playing: keeps its time
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(Time(a), 0.375f);
  // A time given explicitly does move a state that is already playing: 0.5 plus this frame's
  // 0.125.
  a->Play("Walk", 0, 0.5f);
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(Time(a), 0.625f);
  // Layer -1 leaves the layer to be found by the state's name, and the explicit 0 rewinds Walk.
  a->Play("Walk", -1, 0);
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(Time(a), 0.125f);
  // The hash may also be that of the full path, layer name and state name joined by a dot.
  a->Play(Animator::StringToHash("Base Layer.Walk"), 0, 0);
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(Time(a), 0.125f);

  w.ClearLogs();
  // Neither request can be met: no state has the first name and no layer has the second index.
  // Walk must play on, and the two uses of index 4, here and in the query below, must give one
  // warning together.
  a->Play("Sprint");
  a->Play("Walk", 4);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(4).shortNameHash, 0);
  w.StepFrames(1);
  EXPECT_EQ(Current(a), "Walk");
  EXPECT_EQ(Warnings("'Sprint'"), 1);
  EXPECT_EQ(Warnings("Invalid Layer Index '4'"), 1);

  // Half of Walk's one-second pass: four frames of blending.
  a->CrossFade("Idle", 0.5f);
  w.StepFrames(1);
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_EQ(Current(a), "Walk");
  EXPECT_EQ(Current(a, 0, true), "Idle");
  EXPECT_FLOAT_EQ(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.125f);
  // Four frames in all complete the 0.5 s blend, one fewer than for a transition taken on a
  // condition, because the frame that starts a CrossFade already counts.
  w.StepFrames(3);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_EQ(Current(a), "Idle");
  EXPECT_FLOAT_EQ(Time(a), 0.5f);

  // Walking is still true, so Idle would leave for Walk on the next frame; the requested state
  // wins over that transition. A fade of 0 switches without any blend.
  a->CrossFade("Shoot", 0);
  w.StepFrames(1);
  EXPECT_EQ(Current(a), "Shoot");
  EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Flinch")));
  EXPECT_FALSE(a->HasState(0, Animator::StringToHash("Sprint")));
}

TEST_F(AnimatorTest, NormalizedTimeAndLengthFollowTheSpeeds) {
  Animator* a = Make("Soldier", kSoldier);
  a->SetBool("Walking", true);
  w.StepFrames(1);
  ASSERT_EQ(Current(a), "Walk");
  a->SetFloat("Speed", 1.5f);
  // The animator's own speed slows playback but is not part of the reported length, which takes in
  // only the state's speed and its multiplier: 2 / (2 x 1.5).
  a->speed = 0.5f;
  auto info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_FLOAT_EQ(info.length, 2.0f / 3.0f);  // 2 s at state speed 2 x multiplier 1.5
  EXPECT_FLOAT_EQ(info.speed, 2);
  EXPECT_FLOAT_EQ(info.speedMultiplier, 1.5f);
  EXPECT_TRUE(info.loop);

  // 0.75 passes a second; the integer part counts the passes.
  w.StepFrames(16);
  EXPECT_FLOAT_EQ(Time(a), 1.5f);
  // At half time scale 8 frames are worth 0.5 s and add 0.375. Unscaled, the same 8 frames add
  // 0.75, from 1.875 to 2.625. At scale 0 in Normal mode they add nothing.
  w.SetTimeScale(0.5f);
  w.StepFrames(8);
  EXPECT_FLOAT_EQ(Time(a), 1.875f);
  a->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  w.StepFrames(8);
  EXPECT_FLOAT_EQ(Time(a), 2.625f);
  w.SetTimeScale(0);
  a->updateMode = engine::AnimatorUpdateMode::Normal;
  w.StepFrames(8);
  EXPECT_FLOAT_EQ(Time(a), 2.625f);
  w.SetTimeScale(1);
}

TEST_F(AnimatorTest, DisabledOrInactiveAnimatorsHoldAndParametersSurviveDeactivation) {
  Animator* a = Make("Soldier", kSoldier);
  a->SetBool("Walking", true);
  // One frame to enter Walk at 0 and two to reach 0.25.
  w.StepFrames(3);
  ASSERT_EQ(Current(a), "Walk");
  EXPECT_FLOAT_EQ(Time(a), 0.25f);

  a->SetEnabled(false);
  w.StepFrames(4);
  EXPECT_FLOAT_EQ(Time(a), 0.25f);
  a->SetEnabled(true);  // a disabled animator resumes where it stopped
  w.StepFrames(1);
  EXPECT_EQ(Current(a), "Walk");
  EXPECT_FLOAT_EQ(Time(a), 0.375f);

  // Deactivating the object differs from disabling the component: the time holds in both cases,
  // but the layers start over on reactivation. The parameter set in between must still be taken.
  a->gameObject()->SetActive(false);
  a->SetFloat("Speed", 2);
  w.StepFrames(4);
  EXPECT_FLOAT_EQ(Time(a), 0.375f);
  a->gameObject()->SetActive(true);  // layers start over; parameters stay
  // Checked before any step: the reset happens within SetActive, not at the next update.
  EXPECT_EQ(Current(a), "Idle");
  EXPECT_FLOAT_EQ(Time(a), 0);
  EXPECT_TRUE(a->GetBool("Walking"));
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2);
  // Walking outlived the reset, so the first update goes straight from Idle back to Walk.
  w.StepFrames(1);
  EXPECT_EQ(Current(a), "Walk");
}

TEST_F(AnimatorTest, EventsFireOncePerCrossingOnEveryComponentThatHasTheMethod) {
  // Both receivers sit on the same object as the animator, each with its own FootstepSfx and Boom,
  // so one event has to reach two components.
  GameObject* go = GameObject::Create("Runner");
  auto* probe = go->AddComponent<AnimEventProbe>();
  auto* echo = go->AddComponent<AnimEventEcho>();
  Animator* a = Make("Steps", R"({
    "layers": [ { "states": [
      { "name": "Run", "clip": { "length": 1, "loop": true, "events": [
          { "time": 0.25, "function": "FootstepSfx" }, { "time": 0.75, "function": "Hit", "int": 3 } ] } },
      { "name": "Once", "length": 0.5, "events": [
          { "time": 0, "function": "Boom" }, { "time": 0.25, "function": "Vanish" },
          { "time": 0.5, "function": "Say", "string": "done" } ] } ] } ] })",
                     go);
  // Eight frames are one whole pass and cross 0.25 and 0.75 once each.
  w.StepFrames(8);
  EXPECT_EQ(probe->Count("FootstepSfx"), 1);
  EXPECT_EQ(echo->footsteps, 1);
  EXPECT_EQ(probe->Count("Hit 3"), 1);
  w.StepFrames(8);
  EXPECT_EQ(probe->Count("FootstepSfx"), 2);
  EXPECT_EQ(probe->Count("Hit 3"), 2);

  // One long frame crosses each event as often as it passes it: [2.0, 3.25).
  a->speed = 10;
  // The step is 0.125 x 10 = 1.25 passes. It crosses the footstep at 2.25 and the hit at 2.75; the
  // footstep at 3.25 lies on the open end and belongs to the next frame.
  w.StepFrames(1);
  EXPECT_EQ(probe->Count("FootstepSfx"), 3);
  EXPECT_EQ(probe->Count("Hit 3"), 3);
  a->speed = 1;

  // A clip that does not loop fires its events once, the one on its last frame included,
  // however long normalized time keeps growing. A failing handler does not stop the others.
  w.ClearLogs();
  // Takes effect before the next frame runs any more of Run, so the footstep waiting at 3.25 never
  // fires and the count stays at 3 to the end.
  a->Play("Once");
  // 1.5 s over a 0.5 s clip is three passes' worth of normalized time, far beyond the last event.
  // The probe's Boom throws, and the echo's Boom must still be called.
  w.StepFrames(12);
  EXPECT_EQ(probe->Count("Say done"), 1);
  EXPECT_EQ(echo->booms, 1);
  EXPECT_TRUE(w.HasError("handler failed"));
  EXPECT_TRUE(w.HasError("'Vanish'"));
  EXPECT_TRUE(w.HasError("no receiver"));
  EXPECT_GT(Time(a), 2.0f);
  EXPECT_EQ(probe->Count("FootstepSfx"), 3);
}

TEST_F(AnimatorTest, CurvesDriveTransformsAndComponentFieldsAndBlendInTransitions) {
  w.WriteFile("anim/bob.anim.json", R"({ "length": 1, "loop": true, "curves": [
    { "component": "AnimCurveProbe", "property": "camPosAnim", "keys": [ [0, [0, 0, 0]], [0.5, [1, 2, 0]], [1, [0, 0, 0]] ] },
    { "component": "AnimCurveProbe", "property": "amount", "keys": [ [0, 10], [1, 20] ] },
    { "path": "Pivot", "property": "localPosition.y", "keys": [ [0, 0], [1, 4] ] } ] })");
  GameObject* look = GameObject::Create("Look");
  auto* probe = look->AddComponent<AnimCurveProbe>();
  GameObject* pivot = GameObject::Create("Pivot");
  pivot->transform()->SetParent(look->transform(), false);
  // The curve drives only y; the 3 in x must come through the whole test unchanged.
  pivot->transform()->SetLocalPosition({3, 0, 0});
  Animator* a = Make("Cam", R"({
    "parameters": [ { "name": "Walking", "type": "bool" } ],
    "layers": [ { "states": [ { "name": "Idle", "loop": true }, { "name": "Bob", "clip": "anim/bob" } ],
      "transitions": [
        { "from": "Idle", "to": "Bob", "conditions": [ { "parameter": "Walking", "mode": "If" } ] },
        { "from": "Bob", "to": "Idle", "duration": 0.25, "conditions": [ { "parameter": "Walking", "mode": "IfNot" } ] } ] } ] })",
                     look);
  w.StepFrames(1);
  // Idle has no curves, yet the field returns to 5, the value it had before the animator took it
  // over. Values written by other code to an animated field last only until the next update.
  probe->amount = 7;  // an animated property belongs to the animator
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(probe->amount, 5);

  a->SetBool("Walking", true);
  w.StepFrames(3);  // Bob from 0, then 0.25
  ASSERT_EQ(Current(a), "Bob");
  // A quarter into the clip: camPosAnim is halfway to its key (1, 2, 0) at 0.5, amount is 10 +
  // 0.25 x 10 = 12.5, and the pivot is at 0.25 x 4 = 1.
  EXPECT_FLOAT_EQ(Time(a), 0.25f);
  EXPECT_FLOAT_EQ(probe->camPosAnim.x, 0.5f);
  EXPECT_FLOAT_EQ(probe->camPosAnim.y, 1);
  EXPECT_FLOAT_EQ(probe->amount, 12.5f);
  EXPECT_FLOAT_EQ(pivot->transform()->localPosition().y, 1);
  EXPECT_FLOAT_EQ(pivot->transform()->localPosition().x, 3);

  a->SetBool("Walking", false);
  // The first frame starts the 0.25 s blend and the second brings it to one half. Bob at 0.5 gives
  // y 2, amount 15 and pivot 2; mixed evenly with 0, 5 and 0 that makes 1, 10 and 1.
  w.StepFrames(2);  // halfway out: Bob at 0.5 blended with the values before the animator
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_FLOAT_EQ(probe->camPosAnim.y, 1);
  EXPECT_FLOAT_EQ(probe->amount, 10);
  EXPECT_FLOAT_EQ(pivot->transform()->localPosition().y, 1);
  // The blend ends here, and with no curve in Idle each property is back at its value from before
  // the animator.
  w.StepFrames(1);
  EXPECT_EQ(Current(a), "Idle");
  EXPECT_FLOAT_EQ(probe->camPosAnim.y, 0);
  EXPECT_FLOAT_EQ(probe->amount, 5);
  EXPECT_FLOAT_EQ(pivot->transform()->localPosition().y, 0);
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(AnimatorTest, LayersRunSideBySideAndOverrideByWeight) {
  GameObject* go = GameObject::Create("Arms");
  auto* probe = go->AddComponent<AnimCurveProbe>();
  Animator* a = Make("Layers", R"({
    "layers": [
      { "states": [ { "name": "Idle", "loop": true } ] },
      { "name": "Arms", "weight": 0, "states": [ { "name": "Rest" },
          { "name": "Raise", "clip": { "length": 1, "curves": [
              { "component": "AnimCurveProbe", "property": "amount", "keys": [ [0, 5], [1, 13] ] } ] } } ] } ] })",
                     go);
  EXPECT_EQ(a->layerCount(), 2);
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0);
  a->Play("Raise");  // layer -1: the first layer that has it
  // The layer advances even at weight 0, so Raise is at 0.5 when its weight goes up, rather than
  // starting then.
  w.StepFrames(4);
  auto info = a->GetCurrentAnimatorStateInfo(1);
  EXPECT_TRUE(info.IsName("Raise"));
  // IsName takes the bare state name or the name with its layer in front; the name of another
  // layer does not match.
  EXPECT_TRUE(info.IsName("Arms.Raise"));
  EXPECT_FALSE(info.IsName("Base Layer.Raise"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(Time(a, 0), 0.5f);
  EXPECT_FLOAT_EQ(probe->amount, 5);  // weight 0: the layer shows nothing

  a->SetLayerWeight(1, 0.5f);
  w.StepFrames(2);  // Raise at 0.75 gives 11, half of it over the base's 5
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.5f);
  // The override mixes by weight: 5 + (11 - 5) x 0.5 = 8.
  EXPECT_FLOAT_EQ(probe->amount, 8);
}

TEST_F(AnimatorTest, BadControllersFailToLoadNamingTheFileAndPath) {
  struct Case {
    const char* json;
    const char* path;  // expected in the error
  };
  const char* states = R"("states": [ { "name": "A" }, { "name": "B" } ])";
  // Puts one transition into a controller that is otherwise sound, so the error can only come from
  // the transition.
  auto layer = [&](const std::string& transitions) {
    return std::string(R"({ "parameters": [ { "name": "F", "type": "float" } ], "layers": [ { )") + states +
           R"(, "transitions": [ )" + transitions + " ] } ] }";
  };
  // Each JSON is paired with the path its error must name. Among the rules checked: unknown keys
  // are refused, a transition needs a condition or an exit time, Equals is not for floats, key
  // times must increase, and an event may not lie beyond the end of its state (here 2 in a state
  // of default length).
  const std::vector<std::pair<std::string, std::string>> cases = {
      {layer(R"({ "from": "A", "to": "B", "hasExitTime": true, "exitTim": 0.5 })"), "transitions[0].exitTim"},
      {layer(R"({ "from": "A", "to": "B" })"), "layers[0].transitions[0]"},
      {layer(R"({ "from": "A", "to": "C", "hasExitTime": true, "exitTime": 1 })"), "transitions[0].to"},
      {layer(R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "F", "mode": "Equals" } ] })"),
       "conditions[0].mode"},
      {layer(R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "G", "mode": "If" } ] })"),
       "conditions[0].parameter"},
      {R"({ "parameters": [ { "name": "X", "type": "double" } ], "layers": [ { "states": [ { "name": "A" } ] } ] })",
       "parameters[0].type"},
      {R"({ "layers": [ { "states": [ { "name": "A", "length": 0 } ] } ] })", "states[0].length"},
      {R"({ "layers": [ { "states": [ { "name": "A", "clip": "anim/none" } ] } ] })", "states[0].clip"},
      {R"({ "layers": [ { "states": [ { "name": "A", "clip": { "length": 1, "curves": [
          { "property": "localScale", "keys": [ [0.5, 1], [0.5, 2] ] } ] } } ] } ] })",
       "states[0].clip.curves[0].keys[1]"},
      {R"({ "layers": [ { "states": [ { "name": "A", "events": [ { "time": 2, "function": "F" } ] } ] } ] })",
       "states[0].events[0].time"},
      {R"({ "layers": [] })", "layers"},
      {"[1, 2", ""},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].first);
    // A separate file for each case, so the error can be matched to it. The check includes the
    // suffix, which keeps "bad1" from matching "bad10".
    const std::string path = "anim/bad" + std::to_string(i);
    w.WriteFile(path + ".controller.json", cases[i].first);
    std::string error;
    // This form of Load hands the message back in `error`, so the test can look inside it.
    EXPECT_EQ(Assets::Load(path, typeid(AnimatorController), error), nullptr);
    EXPECT_NE(error.find("bad" + std::to_string(i) + ".controller.json"), std::string::npos) << error;
    EXPECT_NE(error.find(cases[i].second), std::string::npos) << error;
  }
}

TEST_F(AnimatorTest, SceneFilesNameTheControllerAndCopiesRunOnTheirOwn) {
  w.WriteFile("anim/Soldier.controller.json", kSoldier);
  w.WriteScene("Arena", R"({ "objects": [ { "id": 1, "name": "Guard", "components": [
    { "type": "Animator", "id": 2, "fields": { "controller": { "asset": "anim/Soldier" }, "speed": 2 } } ] } ] })");
  w.world().LoadSceneNow("Arena");
  EXPECT_TRUE(w.Errors().empty());
  GameObject* guard = GameObject::Find("Guard");
  ASSERT_NE(guard, nullptr);
  Animator* a = guard->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->speed, 2);
  // Idle lasts 1 s and the scene sets animator speed 2, so one frame covers 0.25 of it.
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(Time(a), 0.25f);

  // Copied after the original has run. The parameter set next on the original must not reach the
  // copy, while the speed field is carried over.
  GameObject* copy = engine::Instantiate(guard);
  Animator* b = copy->GetComponent<Animator>();
  a->SetBool("Walking", true);
  w.StepFrames(1);
  EXPECT_EQ(Current(a), "Walk");
  EXPECT_EQ(Current(b), "Idle");
  EXPECT_FLOAT_EQ(b->speed, 2);
}

// Outside the fixture because it writes no files of its own and reads the real content. The
// parameter count is fixed here, so adding or removing one in the sample means changing this test
// too.
TEST(AnimatorContent, TheShippedSampleLoads) {
  testing_support::TestWorld w;  // the source tree's content/
  std::string error;
  // The cast relies on the type asked for in the same call; a failed load gives null, which the
  // next line catches before `c` is used.
  auto* c = static_cast<AnimatorController*>(Assets::Load("anim/SampleLookBob", typeid(AnimatorController), error));
  ASSERT_NE(c, nullptr) << error;
  EXPECT_EQ(c->parameters.size(), 3u);
  EXPECT_FALSE(c->curveSlots.empty());
}

}  // namespace
