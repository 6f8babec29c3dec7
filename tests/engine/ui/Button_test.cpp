// Button clicks: persistent calls by method name with an argument, runtime listeners, the
// callback guard, and what makes a button refuse a click.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "support/TestWorld.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::PersistentCall;
using engine::Value;

// What a bound method received.
class UiClickTarget : public engine::Behaviour {
 public:
  // Each bound method appends one line here, so comparing this list checks at once which calls
  // ran, in what order, and what the argument had become by the time it arrived.
  std::vector<std::string> calls;
  void Count() { calls.push_back("Count"); }
  void TakeInt(int v) { calls.push_back("int " + std::to_string(v)); }
  // std::to_string writes a float with six decimals, so 0.5 is recorded as "float 0.500000".
  void TakeFloat(float v) { calls.push_back("float " + std::to_string(v)); }
  void TakeString(std::string v) { calls.push_back("string " + v); }
  void TakeBool(bool v) { calls.push_back(v ? "bool true" : "bool false"); }
  // A null object is recorded as "object null" instead of being dereferenced.
  void TakeObject(GameObject* go) { calls.push_back("object " + (go ? go->GetName() : std::string("null"))); }
  // Records nothing before it throws, so a call to it shows only in the error log and its
  // neighbours stand side by side in the list.
  void Throw() { throw std::runtime_error("listener failed"); }
};

// Persistent calls look methods up by these strings. A method that is not registered here cannot
// be reached through Bind, whatever its C++ name.
KESTREL_COMPONENT(UiClickTarget, Behaviour) {
  t.Method("Count", &UiClickTarget::Count);
  t.Method("TakeInt", &UiClickTarget::TakeInt);
  t.Method("TakeFloat", &UiClickTarget::TakeFloat);
  t.Method("TakeString", &UiClickTarget::TakeString);
  t.Method("TakeBool", &UiClickTarget::TakeBool);
  t.Method("TakeObject", &UiClickTarget::TakeObject);
  t.Method("Throw", &UiClickTarget::Throw);
}

// A button named Pause under a canvas object, with the target on a separate root object, so that
// switching the canvas off gates the button and leaves the target active. The canvas object starts
// without a Canvas component; the refusal test adds one.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = GameObject::Create("Canvas");
    buttonObj = GameObject::Create("Pause");
    buttonObj->transform()->SetParent(canvas->transform());
    button = buttonObj->AddComponent<Button>();
    targetObj = GameObject::Create("Target");
    target = targetObj->AddComponent<UiClickTarget>();
  }
  // Appends a call and leaves earlier ones in place, so calls run in the order they were bound.
  // With no third argument the call goes to the fixture's component; a test may pass a whole
  // GameObject or another component instead.
  void Bind(const std::string& method, Value arg = {}, engine::Object* to = nullptr) {
    button->onClick.persistentCalls.push_back(PersistentCall{to ? to : target, method, arg});
  }

  testing_support::TestWorld w;
  GameObject* canvas = nullptr;
  GameObject* buttonObj = nullptr;
  Button* button = nullptr;
  GameObject* targetObj = nullptr;
  UiClickTarget* target = nullptr;
};

TEST_F(ButtonTest, PersistentCallsPassTheirArgumentByMethodName) {
  struct Case {
    const char* method;
    Value arg;
    std::string expected;
  };
  GameObject* other = GameObject::Create("Other");
  const std::vector<Case> cases = {
      {"Count", {}, "Count"},
      {"TakeInt", Value(7), "int 7"},
      {"TakeFloat", Value(0.5f), "float 0.500000"},
      {"TakeInt", Value(2.0f), "int 2"},  // numbers convert to the parameter's type
      {"TakeString", Value("Canvas/HUD"), "string Canvas/HUD"},
      {"TakeBool", Value(true), "bool true"},
      {"TakeObject", Value(other), "object Other"},
      {"TakeInt", {}, "int 0"},  // no argument given: the parameter's default
  };
  for (const Case& c : cases) {
    // Both lists are emptied in each round because Bind appends. Otherwise the second case would
    // still run Count from the first and leave more than one entry.
    target->calls.clear();
    button->onClick.persistentCalls.clear();
    Bind(c.method, c.arg);
    EXPECT_TRUE(button->Click());
    // An assertion that ends the test, since the next line reads entry 0.
    ASSERT_EQ(target->calls.size(), 1u) << c.method;
    EXPECT_EQ(target->calls[0], c.expected);
  }
  // Neither the conversion of 2.0 to an int nor the missing argument is reported as an error.
  EXPECT_TRUE(w.Errors().empty());
}

// Five listeners run in one click: three persistent calls, the middle one throwing, then two
// runtime listeners, the first one throwing. Each throw costs only its own listener.
TEST_F(ButtonTest, AThrowingListenerIsCaughtAndTheRestStillRun) {
  Bind("TakeInt", Value(1));
  Bind("Throw");
  Bind("TakeInt", Value(2));
  std::vector<std::string> runtime;
  button->onClick.AddListener([&] { throw std::runtime_error("runtime listener failed"); });
  button->onClick.AddListener([&] { runtime.push_back("after"); });

  // The result tells that the button accepted the click, not that its listeners succeeded: it is
  // true although two of them throw.
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(target->calls, (std::vector<std::string>{"int 1", "int 2"}));
  EXPECT_EQ(runtime, std::vector<std::string>{"after"});
  const auto errors = w.Errors();
  ASSERT_EQ(errors.size(), 2u);
  // This text is also part of the runtime listener's message. The order is fixed by the check on
  // the second error: the runtime failure comes last, after the persistent calls.
  EXPECT_NE(errors[0].find("listener failed"), std::string::npos);
  EXPECT_NE(errors[0].find("onClick"), std::string::npos);
  EXPECT_NE(errors[1].find("runtime listener failed"), std::string::npos);
}

// Five calls are bound first and a single click runs them all, so the expected list also shows
// that a call which cannot run does not stop those behind it.
TEST_F(ButtonTest, ObjectTargetsMissingMethodsAndGoneTargets) {
  // A scene object as target: the first of its components with the method.
  Bind("TakeString", Value("via object"), targetObj);
  // Without such a method, SetActive sets the object active.
  GameObject* panel = GameObject::Create("Panel");
  // Panel has no component offering this name, so the call reaches the object itself, and the
  // argument false leaves it inactive.
  Bind("SetActive", Value(false), panel);
  // A method nobody has is an error naming the button; the next call still runs.
  Bind("NoSuchMethod");
  GameObject* doomed = GameObject::Create("Doomed");
  auto* doomedTarget = doomed->AddComponent<UiClickTarget>();
  Bind("Count", {}, doomedTarget);
  Bind("Count");
  // Destroyed after binding, so the button still holds a call whose target is gone when the click
  // comes.
  engine::DestroyImmediate(doomed);

  EXPECT_TRUE(button->Click());
  EXPECT_EQ(target->calls, (std::vector<std::string>{"string via object", "Count"}));
  EXPECT_FALSE(panel->activeSelf());
  const auto errors = w.Errors();
  ASSERT_EQ(errors.size(), 1u);  // the destroyed target is skipped silently
  EXPECT_NE(errors[0].find("NoSuchMethod"), std::string::npos);
  EXPECT_NE(errors[0].find("Pause"), std::string::npos);
}

TEST_F(ButtonTest, RuntimeListenersCanBeRemoved) {
  int a = 0, b = 0;
  // The token identifies this one listener for removal later; the second listener's token is not
  // needed.
  const int tokenA = button->onClick.AddListener([&] { ++a; });
  button->onClick.AddListener([&] { ++b; });
  Bind("Count");
  button->Click();
  button->onClick.RemoveListener(tokenA);
  button->Click();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  button->onClick.RemoveAllListeners();
  button->Click();
  EXPECT_EQ(b, 2);
  // Three clicks, three records: neither kind of removal touches the persistent call.
  EXPECT_EQ(target->calls.size(), 3u);  // persistent calls stay
}

TEST_F(ButtonTest, ClickIsRefusedWhenTheButtonCannotBeUsed) {
  Bind("Count");
  // Each case breaks one condition and then restores it, so no case depends on what an earlier one
  // left behind.
  struct Case {
    const char* what;
    std::function<void()> make;
    std::function<void()> undo;
  };
  // The group and the canvas component sit on the button's parent, so these cases gate the button
  // from above.
  auto* group = canvas->AddComponent<engine::CanvasGroup>();
  auto* canvasComp = canvas->AddComponent<engine::Canvas>();
  const std::vector<Case> cases = {
      {"not interactable", [&] { button->interactable = false; }, [&] { button->interactable = true; }},
      {"disabled", [&] { button->SetEnabled(false); }, [&] { button->SetEnabled(true); }},
      {"inactive parent", [&] { canvas->SetActive(false); }, [&] { canvas->SetActive(true); }},
      {"parent group not interactable", [&] { group->interactable = false; }, [&] { group->interactable = true; }},
      {"parent group lets taps through", [&] { group->blocksRaycasts = false; }, [&] { group->blocksRaycasts = true; }},
      {"canvas disabled", [&] { canvasComp->SetEnabled(false); }, [&] { canvasComp->SetEnabled(true); }},
  };
  for (const Case& c : cases) {
    c.make();
    EXPECT_FALSE(button->Click()) << c.what;
    c.undo();
    // The click after the undo shows that this condition alone caused the refusal.
    EXPECT_TRUE(button->Click()) << c.what;
  }
  // Each case lets exactly one click through, so six cases leave six records; a refused click
  // calls nothing.
  EXPECT_EQ(target->calls.size(), cases.size());

  // A disabled group, or one below a group that ignores its parents, does not gate.
  group->interactable = false;
  // The group still says not interactable. Only its being disabled takes it out of the decision.
  group->SetEnabled(false);
  EXPECT_TRUE(button->Click());
  group->SetEnabled(true);
  auto* own = buttonObj->AddComponent<engine::CanvasGroup>();
  // The parent group is enabled and not interactable again, which would refuse the click; the
  // button's own group ends the search before reaching it.
  own->ignoreParentGroups = true;
  EXPECT_TRUE(button->Click());
}

}  // namespace
