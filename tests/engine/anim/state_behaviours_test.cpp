// State behaviours as the animator runs them: when each state is entered and left, in which order
// with the animation events, with what state info, and what bad behaviour content does.
// Frames are 1/8 s so every normalized time below is exact.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "support/TestWorld.h"

namespace state_behaviours_test {

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorStateInfo;
using engine::Assets;
using engine::GameObject;

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

struct Seen {
  std::string tag;
  bool enter = false;
  int count = 0;  // how often this instance was entered
  int layer = -1;
  AnimatorStateInfo info;
};
std::vector<Seen>& Seens() {
  static std::vector<Seen> seen;
  return seen;
}

// Logs "tag+" on enter and "tag-" on exit, and what it was called with.
class Recorder : public engine::StateMachineBehaviour {
 public:
  std::string tag;
  bool fail = false;
  int entered = 0;

  void OnStateEnter(Animator*, const AnimatorStateInfo& info, int layer) override {
    ++entered;
    if (fail) throw std::runtime_error("enter failed");
    Calls().push_back(tag + "+");
    Seens().push_back({tag, true, entered, layer, info});
  }
  void OnStateExit(Animator*, const AnimatorStateInfo& info, int layer) override {
    Calls().push_back(tag + "-");
    Seens().push_back({tag, false, entered, layer, info});
  }
};

KESTREL_STATE_BEHAVIOUR(Recorder) {
  t.Field("tag", &Recorder::tag);
  t.Field("fail", &Recorder::fail);
}

// Receives the animation event into the same log, to show the interleaving.
class StepLog : public engine::Behaviour {
 public:
  void Step() { Calls().push_back("Step"); }
};

KESTREL_COMPONENT(StepLog, Behaviour) { t.Method("Step", &StepLog::Step); }

constexpr float kDt = 0.125f;

// A <-> B on "Go" (in over 0.25 s, back at once); "Hit" jumps from any state to C, which steps
// at 0.45 s and returns to A when it ends. A second layer holds U.
const char* kRig = R"({
  "parameters": [ { "name": "Go", "type": "bool" }, { "name": "Hit", "type": "trigger" } ],
  "layers": [
    { "name": "Base Layer", "states": [
        { "name": "A", "length": 1, "loop": true, "behaviours": [
            { "type": "Recorder", "fields": { "tag": "a1" } }, { "type": "Recorder", "fields": { "tag": "a2" } } ] },
        { "name": "B", "length": 1, "loop": true, "behaviours": [ { "type": "Recorder", "fields": { "tag": "b" } } ] },
        { "name": "C", "length": 0.5, "events": [ { "time": 0.45, "function": "Step" } ],
          "behaviours": [ { "type": "Recorder", "fields": { "tag": "c" } } ] },
        { "name": "Plain", "length": 1 } ],
      "transitions": [
        { "from": "A", "to": "B", "duration": 0.25, "conditions": [ { "parameter": "Go", "mode": "If" } ] },
        { "from": "B", "to": "A", "conditions": [ { "parameter": "Go", "mode": "IfNot" } ] },
        { "from": "Any State", "to": "C", "canTransitionToSelf": false,
          "conditions": [ { "parameter": "Hit", "mode": "If" } ] },
        { "from": "C", "to": "A", "hasExitTime": true, "exitTime": 1 } ] },
    { "name": "Upper", "states": [
        { "name": "U", "loop": true, "behaviours": [ { "type": "Recorder", "fields": { "tag": "u" } } ] } ] } ] })";

class StateBehaviourTest : public ::testing::Test {
 protected:
  StateBehaviourTest() : w(kDt) {
    Calls().clear();
    Seens().clear();
  }

  Animator* Make(const std::string& name = "Guard") {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<StepLog>();
    Animator* a = go->AddComponent<Animator>();
    a->controller = Assets::Load<AnimatorController>("anim/Rig");
    EXPECT_TRUE(a->controller);
    return a;
  }
  // The calls made since the last look.
  static std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(Calls());
    return out;
  }
  static Recorder* Behaviour(AnimatorController* c, const std::string& state, size_t i = 0) {
    for (const auto& s : c->layers[0].states)
      if (s.name == state) return const_cast<Recorder*>(dynamic_cast<const Recorder*>(s.behaviours.at(i).get()));
    return nullptr;
  }

  testing_support::TestWorld w;
};

using Calls_ = std::vector<std::string>;

TEST_F(StateBehaviourTest, EnterAndExitFollowTransitionsPlayAndEventsInOrder) {
  w.WriteFile("anim/Rig.controller.json", kRig);
  Animator* a = Make();
  w.StepFrames(1);
  EXPECT_EQ(Take(), (Calls_{"a1+", "a2+", "u+"}));  // default states, layer by layer, content order

  // A transition with duration: the destination is entered when it starts, the source left when
  // it completes (0.25 s later).
  a->SetBool("Go", true);
  w.StepFrames(1);
  EXPECT_EQ(Take(), (Calls_{"b+"}));
  w.StepFrames(1);
  EXPECT_TRUE(Take().empty());
  w.StepFrames(1);
  EXPECT_EQ(Take(), (Calls_{"a1-", "a2-"}));

  // An instant transition: the old state is left before the new one is entered.
  a->SetBool("Go", false);
  w.StepFrames(1);
  EXPECT_EQ(Take(), (Calls_{"b-", "a1+", "a2+"}));

  // Play of the state already playing neither leaves nor enters it, even with a time.
  a->Play("A");
  w.StepFrames(1);
  a->Play("A", 0, 0.5f);
  w.StepFrames(1);
  EXPECT_TRUE(Take().empty());

  // Into C and out at its end: its event comes before the exit its end time causes.
  a->SetTrigger("Hit");
  w.StepFrames(1);
  EXPECT_EQ(Take(), (Calls_{"a1-", "a2-", "c+"}));
  w.StepFrames(3);
  EXPECT_TRUE(Take().empty());
  w.StepFrames(1);
  EXPECT_EQ(Take(), (Calls_{"Step", "c-", "a1+", "a2+"}));

  // Play during a transition leaves its destination as well.
  a->SetBool("Go", true);
  w.StepFrames(1);
  EXPECT_EQ(Take(), (Calls_{"b+"}));
  a->Play("Plain");
  w.StepFrames(1);
  EXPECT_EQ(Take(), (Calls_{"a1-", "a2-", "b-"}));
  a->SetBool("Go", false);

  // CrossFade: entered at its start, the source left at its end.
  a->CrossFade("C", 0.25f);  // a quarter of Plain's second
  w.StepFrames(1);
  EXPECT_EQ(Take(), (Calls_{"c+"}));
  w.StepFrames(2);
  EXPECT_TRUE(Take().empty());  // Plain has no behaviours

  // Deactivation leaves nothing; coming back starts the default states again.
  a->gameObject()->SetActive(false);
  w.StepFrames(1);
  EXPECT_TRUE(Take().empty());
  a->gameObject()->SetActive(true);
  w.StepFrames(1);
  EXPECT_EQ(Take(), (Calls_{"a1+", "a2+", "u+"}));
}

TEST_F(StateBehaviourTest, CallsCarryTheStateInfoAndEachAnimatorHasItsOwnCopies) {
  w.WriteFile("anim/Rig.controller.json", kRig);
  Animator* a = Make("First");
  Animator* b = Make("Second");
  a->SetBool("Go", true);
  a->Play("B", 0, 0.25f);  // before the first update: the layer starts there
  w.StepFrames(1);
  EXPECT_EQ(Take(), (Calls_{"b+", "u+", "a1+", "a2+", "u+"}));
  ASSERT_EQ(Seens().size(), 5u);
  EXPECT_TRUE(Seens()[0].info.IsName("B"));
  EXPECT_TRUE(Seens()[0].info.IsName("Base Layer.B"));
  EXPECT_FLOAT_EQ(Seens()[0].info.normalizedTime, 0.25f);
  EXPECT_EQ(Seens()[0].layer, 0);
  EXPECT_TRUE(Seens()[1].info.IsName("Upper.U"));
  EXPECT_EQ(Seens()[1].layer, 1);

  a->SetBool("Go", false);  // B -> A at once
  w.StepFrames(1);
  b->SetBool("Go", true);  // A -> B over two frames
  w.StepFrames(3);
  b->SetBool("Go", false);
  w.StepFrames(1);
  EXPECT_EQ(Take(), (Calls_{"b-", "a1+", "a2+", "b+", "a1-", "a2-", "b-", "a1+", "a2+"}));
  // Each animator counts in copies of its own; the controller's configured ones are never called.
  const std::vector<int> counts = {1, 1, 1, 1, 1, 1, 1, 2, 2};
  for (size_t i = 5; i < Seens().size(); ++i) EXPECT_EQ(Seens()[i].count, counts[i - 5]) << i;
  Recorder* proto = Behaviour(a->controller.get(), "A");
  ASSERT_NE(proto, nullptr);
  EXPECT_EQ(proto->tag, "a1");
  EXPECT_EQ(proto->entered, 0);

  // C is left at the end of its half second, on the frame its exit time is crossed.
  Seens().clear();
  a->SetTrigger("Hit");
  w.StepFrames(5);
  ASSERT_EQ(Take(), (Calls_{"a1-", "a2-", "c+", "Step", "c-", "a1+", "a2+"}));
  ASSERT_EQ(Seens().size(), 6u);
  EXPECT_TRUE(Seens()[3].info.IsName("C"));
  EXPECT_FALSE(Seens()[3].enter);
  EXPECT_FLOAT_EQ(Seens()[3].info.normalizedTime, 1.0f);
  EXPECT_FLOAT_EQ(Seens()[3].info.length, 0.5f);
}

TEST_F(StateBehaviourTest, AFailingBehaviourIsLoggedAndTheOthersStillRun) {
  w.WriteFile("anim/Rig.controller.json", R"({ "layers": [ { "states": [
    { "name": "A", "behaviours": [ { "type": "Recorder", "fields": { "tag": "x", "fail": true } },
                                   { "type": "Recorder", "fields": { "tag": "y" } } ] } ] } ] })");
  Animator* a = Make();
  w.StepFrames(1);
  EXPECT_EQ(Take(), (Calls_{"y+"}));
  EXPECT_TRUE(w.HasError("Recorder.OnStateEnter")) << (w.Errors().empty() ? "" : w.Errors()[0]);
  EXPECT_TRUE(w.HasError("enter failed"));
  EXPECT_TRUE(a->isActiveAndEnabled());
}

TEST_F(StateBehaviourTest, BadBehaviourEntriesAreReportedAndTheControllerStillLoads) {
  struct Case {
    const char* behaviours;
    const char* path;     // named in the error
    const char* message;  // part of it
    size_t kept;          // behaviours the state keeps
  };
  const std::vector<Case> cases = {
      {R"([ { "type": "NoSuchBehaviour" }, { "type": "Recorder" } ])", "states[0].behaviours[0].type",
       "unknown state behaviour type \"NoSuchBehaviour\"", 1},
      {R"([ { "type": "Recorder", "fields": { "tag": "t", "colour": 3 } } ])", "states[0].behaviours[0].fields.colour",
       "Recorder has no field \"colour\"", 1},
      {R"([ { "type": "Recorder", "fields": { "tag": 5 } } ])", "states[0].behaviours[0].fields.tag",
       "expected a string", 1},
      {R"([ { "type": "Recorder", "fields": { "tag": { "ref": 3 } } } ])", "states[0].behaviours[0].fields.tag",
       "expected a string", 1},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].behaviours);
    w.ClearLogs();
    const std::string path = "anim/Soft" + std::to_string(i);
    w.WriteFile(path + ".controller.json",
                std::string(R"({ "layers": [ { "states": [ { "name": "A", "behaviours": )") + cases[i].behaviours +
                    " } ] } ] }");
    std::string error;
    auto* c = static_cast<AnimatorController*>(Assets::Load(path, typeid(AnimatorController), error));
    ASSERT_NE(c, nullptr) << error;
    EXPECT_EQ(c->layers[0].states[0].behaviours.size(), cases[i].kept);
    ASSERT_EQ(w.Errors().size(), 1u);
    const std::string line = w.Errors()[0];
    EXPECT_NE(line.find("Soft" + std::to_string(i) + ".controller.json"), std::string::npos) << line;
    EXPECT_NE(line.find(cases[i].path), std::string::npos) << line;
    EXPECT_NE(line.find(cases[i].message), std::string::npos) << line;
  }

  // A list that is not one of entries is a malformed controller, as elsewhere in the format.
  const std::vector<std::pair<std::string, std::string>> malformed = {
      {R"("behaviours": 3)", "states[0].behaviours"},
      {R"("behaviours": [ { "fields": {} } ])", "states[0].behaviours[0].type"},
      {R"("behaviours": [ { "type": "Recorder", "field": {} } ])", "states[0].behaviours[0].field"},
      {R"("behaviours": [ { "type": "Recorder", "fields": [] } ])", "states[0].behaviours[0].fields"},
  };
  for (size_t i = 0; i < malformed.size(); ++i) {
    SCOPED_TRACE(malformed[i].first);
    const std::string path = "anim/Bad" + std::to_string(i);
    w.WriteFile(path + ".controller.json",
                R"({ "layers": [ { "states": [ { "name": "A", )" + malformed[i].first + " } ] } ] }");
    std::string error;
    EXPECT_EQ(Assets::Load(path, typeid(AnimatorController), error), nullptr);
    EXPECT_NE(error.find(malformed[i].second), std::string::npos) << error;
  }
}

}  // namespace state_behaviours_test
