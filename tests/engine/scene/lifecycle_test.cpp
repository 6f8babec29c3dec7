// Object lifecycle and the frame loop: call order, frame lists, destruction, references, the guard.
#include <gtest/gtest.h>

#include "Probes.h"
#include "engine/scene/WorldImpl.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

using namespace engine;
using scene_test::Events;
using scene_test::EventsWith;
using testing_support::Obj;
using testing_support::TestWorld;
using Strings = std::vector<std::string>;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Events().clear(); }
  TestWorld w;
};

// Throws from Update through a reference that was never set.
class Dangler : public Behaviour {
 public:
  Ref<Transform> missing;
  void Update() override {
    // The two events bracket the failing line, so the log shows whether Update was left at that
    // point.
    scene_test::Events().push_back("Dangler.before");
    missing->SetPosition({1, 2, 3});
    scene_test::Events().push_back("Dangler.after");
  }
};

// Destroys a target immediately from its Update.
class Killer : public Behaviour {
 public:
  Ref<GameObject> victim;
  void Update() override {
    // The reference reads null once the victim is gone, so in later frames this does nothing until
    // a test sets a new victim.
    if (victim) DestroyImmediate(victim.get());
  }
};

TEST_F(Lifecycle, SceneObjectsAwakeBeforeAnyStartAndStartBeforeFirstUpdate) {
  w.WriteScene("Order", R"({ "objects": [
      { "name": "A", "components": [ { "type": "Ticker" } ] },
      { "name": "B", "components": [ { "type": "Ticker" } ],
        "children": [ { "name": "C", "components": [ { "type": "Recorder" } ] } ] } ] })");
  w.world().LoadSceneNow("Order");
  // Awake runs through the whole scene, parents before children, before the first OnEnable. A
  // component may therefore count on the others having awoken.
  EXPECT_EQ(Events(), (Strings{"A.Awake", "B.Awake", "C.Awake", "A.OnEnable", "B.OnEnable", "C.OnEnable"}));
  Events().clear();
  w.StepFrames(1);
  // One fixed step of 0.02 s has not yet been reached in the first 1/60 s frame.
  EXPECT_EQ(Events(), (Strings{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "A.LateUpdate",
                               "B.LateUpdate"}));
  Events().clear();
  w.StepFrames(1);
  // Two frames make 2/60 = 0.033 s, past the step of 0.02 s, so one fixed step runs, ahead of
  // Update. Start does not come again.
  EXPECT_EQ(Events(), (Strings{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate",
                               "B.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesOnFirstActivationAndStartsBeforeItsFirstUpdate) {
  GameObject* go = Obj("Late").Inactive().With<scene_test::Ticker>().Build();
  auto* t = go->GetComponent<scene_test::Ticker>();
  // Components of an inactive object are created and can be looked up; only their callbacks wait.
  ASSERT_NE(t, nullptr);
  w.StepFrames(2);
  EXPECT_TRUE(Events().empty());
  t->Ping();  // components of inactive objects can still be called directly
  EXPECT_EQ(Events(), Strings{"Late.Ping"});
  Events().clear();
  go->SetActive(true);
  EXPECT_EQ(Events(), (Strings{"Late.Awake", "Late.OnEnable"}));
  w.StepFrames(1);  // this frame has a fixed step
  // Start also comes before the first FixedUpdate, not just before Update. The time left over from
  // two frames, 0.013 s, plus 1/60 s is 0.03 s, enough for one step.
  EXPECT_EQ(Events(), (Strings{"Late.Awake", "Late.OnEnable", "Late.Start", "Late.FixedUpdate", "Late.Update",
                               "Late.LateUpdate"}));
}

// A component enabled during the fixed steps of a frame gets Start and then Update in that frame.
class Enabler : public Behaviour {
 public:
  Ref<Behaviour> other;
  void FixedUpdate() override {
    if (other) other->SetEnabled(true);
  }
};

TEST_F(Lifecycle, ComponentEnabledMidFrameStartsBeforeUpdateInThatFrame) {
  // The callback disables the Ticker while the object is being built, so it has not been started
  // when the Enabler switches it on.
  GameObject* go = Obj("Go").With<scene_test::Ticker>([](auto& t) { t.SetEnabled(false); }).Build();
  auto* e = go->AddComponent<Enabler>();
  e->other = go->GetComponent<scene_test::Ticker>();
  w.StepFrames(1);  // no fixed step yet
  Events().clear();
  w.StepFrames(1);
  // There is no Go.FixedUpdate: the Ticker was switched on during the fixed step and does not join
  // that same step.
  EXPECT_EQ(Events(), (Strings{"Go.OnEnable", "Go.Start", "Go.Update", "Go.LateUpdate"}));
}

// Overrides declared private still count.
class PrivateUpdater : public Behaviour {
 private:
  void LateUpdate() override {}
};
class PublicIdle : public Behaviour {
 public:
  int x = 0;
};
// These checks run at compile time. Each overridden callback sets one bit in the mask, and a class
// that overrides none gives 0.
static_assert(DetectFrameCalls<PrivateUpdater>() == kCallLateUpdate);
static_assert(DetectFrameCalls<PublicIdle>() == 0);
static_assert(DetectFrameCalls<scene_test::Ticker>() == (kCallUpdate | kCallLateUpdate | kCallFixedUpdate));
static_assert(DetectFrameCalls<scene_test::UpdateOnly>() == kCallUpdate);

TEST_F(Lifecycle, FrameListsHoldOnlyOverridersInCreationOrderWhileEnabledAndActive) {
  // Reaches into the world's internals, since the size of a list cannot be told from the events
  // alone.
  auto& lists = w.world().impl().lists;
  std::vector<GameObject*> objs;
  for (int i = 0; i < 5; ++i) objs.push_back(Obj("T" + std::to_string(i)).With<scene_test::UpdateOnly>().Build());
  // A hundred components without frame callbacks must not make the lists longer.
  for (int i = 0; i < 100; ++i) Obj("Idle").With<scene_test::Recorder>().Build();
  w.StepFrames(1);
  EXPECT_EQ(lists[0].items.size(), 5u);
  EXPECT_TRUE(lists[1].items.empty());
  EXPECT_TRUE(lists[2].items.empty());

  // The two ways to leave a list: the object goes inactive, or the component alone is disabled.
  objs[1]->SetActive(false);
  objs[3]->GetComponent<scene_test::UpdateOnly>()->SetEnabled(false);
  Events().clear();
  w.StepFrames(1);
  EXPECT_EQ(EventsWith("Update"), (Strings{"T0.Update", "T2.Update", "T4.Update"}));
  // Five less two: the entries are really removed, not just skipped during the frame.
  EXPECT_EQ(lists[0].items.size(), 3u);

  // Coming back keeps the creation order, not the order of re-enabling.
  objs[3]->GetComponent<scene_test::UpdateOnly>()->SetEnabled(true);
  // T3 came back before T1, so appending to the list would give T0, T2, T4, T3, T1.
  objs[1]->SetActive(true);
  Events().clear();
  w.StepFrames(1);
  EXPECT_EQ(EventsWith("Update"), (Strings{"T0.Update", "T1.Update", "T2.Update", "T3.Update", "T4.Update"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameWithChildrenAndRefsGoNull) {
  GameObject* root =
      Obj("Root").With<scene_test::UpdateOnly>().Children({Obj("Kid").With<scene_test::Recorder>()}).Build();
  Ref<GameObject> rootRef = root;
  // Refers to a component of the child, to show that destroying the parent reaches it too.
  Ref<scene_test::Recorder> kidRef = root->transform()->GetChild(0)->GetComponent<scene_test::Recorder>();
  w.StepFrames(1);
  Events().clear();
  Destroy(root);
  EXPECT_TRUE(rootRef);  // still there until the frame ends
  w.StepFrames(1);
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(kidRef);
  EXPECT_TRUE(rootRef == nullptr);
  // Root still gets its Update in the frame it was destroyed in. After that OnDisable goes through
  // the whole tree before the first OnDestroy.
  EXPECT_EQ(Events(), (Strings{"Root.Update", "Root.OnDisable", "Kid.OnDisable", "Root.OnDestroy", "Kid.OnDestroy"}));
  // Using a dead reference throws instead of touching an object that no longer exists.
  EXPECT_THROW(kidRef->Ping(), MissingReference);
  EXPECT_EQ(GameObject::Find("Root"), nullptr);
  EXPECT_TRUE(w.world().activeScene()->GetRootGameObjects().empty());
}

TEST_F(Lifecycle, DelayedDestroyWaitsForScaledTime) {
  Ref<GameObject> go = Obj("Shell").Build();
  Destroy(go.get(), 0.5f);
  // After 0.4 s the delay of 0.5 s is still running; the next 0.2 s bring the total to 0.6 s and
  // past it.
  w.StepSeconds(0.4f);
  EXPECT_TRUE(go);
  w.StepSeconds(0.2f);
  EXPECT_FALSE(go);
}

TEST_F(Lifecycle, DestroyImmediateDuringUpdateIsSafeAndRefsReadNullAtOnce) {
  // The killer is created first, so it runs before the others and removes U1 before its turn.
  auto* killer = Obj("Killer").Build()->AddComponent<Killer>();
  std::vector<Ref<GameObject>> objs;
  for (int i = 0; i < 4; ++i) objs.emplace_back(Obj("U" + std::to_string(i)).With<scene_test::UpdateOnly>().Build());
  w.StepFrames(1);
  killer->victim = objs[1];
  Events().clear();
  w.StepFrames(1);
  // U1 is missing in the very frame it was destroyed in, and U2, next in the list, is not skipped
  // by the removal.
  EXPECT_EQ(EventsWith("Update"), (Strings{"U0.Update", "U2.Update", "U3.Update"}));
  EXPECT_FALSE(objs[1]);
  // Now the victim is the last entry, so the running loop must cope with a list that becomes
  // shorter at its end.
  killer->victim = objs[3];
  Events().clear();
  w.StepFrames(1);
  EXPECT_EQ(EventsWith("Update"), (Strings{"U0.Update", "U2.Update"}));
}

TEST_F(Lifecycle, GuardLogsFailureNamingTypeAndCallbackAndGoesOn) {
  Obj("First").With<Dangler>().Build();
  Obj("Second").With<scene_test::UpdateOnly>().Build();
  w.StepFrames(2);
  // No Dangler.after appears, as the exception leaves Update. Two entries show that the component
  // is called again in the next frame and not switched off.
  EXPECT_EQ(EventsWith("Dangler"), (Strings{"Dangler.before", "Dangler.before"}));
  EXPECT_EQ(EventsWith("Second.Update").size(), 2u);
  // One error per frame, and none from the second object.
  ASSERT_EQ(w.Errors().size(), 2u);
  // The three checks together ask for the component and callback, the kind of failure, and the
  // type the empty reference was meant to hold.
  EXPECT_NE(w.Errors()[0].find("Dangler.Update"), std::string::npos) << w.Errors()[0];
  EXPECT_NE(w.Errors()[0].find("MissingReference"), std::string::npos) << w.Errors()[0];
  EXPECT_NE(w.Errors()[0].find("Transform"), std::string::npos) << w.Errors()[0];
}

TEST_F(Lifecycle, AddAndDestroyComponentAtRuntime) {
  GameObject* go = Obj("Box").Build();
  auto* r = go->AddComponent<scene_test::Ticker>();
  // On an active object both callbacks have run by the time AddComponent returns.
  EXPECT_EQ(Events(), (Strings{"Box.Awake", "Box.OnEnable"}));
  // A lookup by base class finds the derived component.
  EXPECT_EQ(go->GetComponent<scene_test::Recorder>(), r);
  EXPECT_EQ(go->GetComponent("Recorder"), r);  // by a base's registered name
  Ref<scene_test::Ticker> ref = r;
  Destroy(r);
  EXPECT_EQ(go->GetComponent<scene_test::Recorder>(), nullptr);  // gone for lookups at once
  w.StepFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(go->IsAlive());
  // Just the transform is left.
  EXPECT_EQ(go->components().size(), 1u);
  // The transform cannot be removed on its own; the attempt ends as an error in the log.
  Destroy(go->transform());
  EXPECT_TRUE(w.HasError("Transform"));
}

TEST_F(Lifecycle, LookupsByNamePathAndTagSkipInactive) {
  // Two objects are called Fire, one below HUD and one directly below Canvas, so a lookup by name
  // alone is ambiguous.
  Obj("Canvas").Children({Obj("HUD").Children({Obj("Fire").Tag("Button"), Obj("Ammo").Tag("Button").Inactive()}),
                          Obj("Fire")})
      .Build();
  GameObject* fire = GameObject::Find("Canvas/HUD/Fire");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->transform()->parent()->gameObject()->GetName(), "HUD");
  EXPECT_EQ(GameObject::Find("Fire"), fire);  // first in creation order
  EXPECT_EQ(GameObject::Find("Canvas/HUD/Ammo"), nullptr);
  EXPECT_EQ(GameObject::Find("HUD/Fire"), nullptr);  // a path starts at a root
  // Ammo has the tag as well but is inactive, so it is not counted.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Button").size(), 1u);
  EXPECT_EQ(GameObject::FindWithTag("Button"), fire);
  // The search from a transform takes a path relative to it and does find inactive children,
  // unlike GameObject::Find.
  EXPECT_EQ(GameObject::Find("Canvas")->transform()->Find("HUD/Ammo")->gameObject()->GetName(), "Ammo");
  EXPECT_THROW(GameObject::Find("Canvas")->transform()->GetChild(5), std::out_of_range);
}

TEST_F(Lifecycle, FindObjectOfTypeAndComponentsInChildren) {
  GameObject* root = Obj("R").With<scene_test::Recorder>().Children({
      Obj("A").With<scene_test::Ticker>(), Obj("B").Inactive().With<scene_test::Ticker>()}).Build();
  // Only A counts by default, since B is inactive; passing true adds B.
  EXPECT_EQ(FindObjectsOfType<scene_test::Ticker>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<scene_test::Ticker>(true).size(), 2u);
  // The search includes the object itself, and a Ticker counts as a Recorder: R and A make two,
  // with B three.
  EXPECT_EQ(root->GetComponentsInChildren<scene_test::Recorder>().size(), 2u);
  EXPECT_EQ(root->GetComponentsInChildren<scene_test::Recorder>(true).size(), 3u);
  // The search upwards starts at the object itself, so A's own component wins over that of its
  // parent.
  EXPECT_EQ(root->transform()->GetChild(0)->GetComponentInParent<scene_test::Recorder>()->GetName(), "A");
}

TEST_F(Lifecycle, MessagesReachEveryComponentWithTheMethod) {
  // Top has two receivers, the Recorder and the Ticker, so each message to it is expected twice.
  GameObject* root = Obj("Top").With<scene_test::Recorder>().With<scene_test::Ticker>().Children({
      Obj("Mid").With<scene_test::Recorder>().Children({Obj("Low").With<scene_test::Recorder>()})}).Build();
  GameObject* low = root->transform()->Find("Mid/Low")->gameObject();
  Events().clear();
  root->SendMessage("Say", Value("hi"));
  EXPECT_EQ(Events(), (Strings{"Top.Say:hi", "Top.Say:hi"}));
  Events().clear();
  low->SendMessageUpwards("Ping");
  // Upwards means the object first and then its parents up to the root; the broadcast below goes
  // from the parent down.
  EXPECT_EQ(Events(), (Strings{"Low.Ping", "Mid.Ping", "Top.Ping", "Top.Ping"}));
  Events().clear();
  root->BroadcastMessage("Ping");
  EXPECT_EQ(Events(), (Strings{"Top.Ping", "Top.Ping", "Mid.Ping", "Low.Ping"}));
  w.ClearLogs();
  root->SendMessage("Nobody");
  EXPECT_TRUE(w.Errors().empty());
  // Without the third argument a message nobody handles is silently dropped; with true it is
  // logged as an error.
  root->SendMessage("Nobody", {}, true);
  EXPECT_TRUE(w.HasError("Nobody"));
  // A failing receiver is logged; the others still get the message.
  Events().clear();
  root->BroadcastMessage("Boom");
  EXPECT_TRUE(w.HasError("Recorder.Boom"));
}

TEST_F(Lifecycle, ValueConversions) {
  GameObject* go = Obj("V").Build();
  // The expected result of each conversion for one stored value.
  struct Case {
    Value v;
    bool b;
    int i;
    float f;
    std::string s;
  };
  // Numbers are cut off, not rounded: 2.75 gives 2, and the text 4.5 is parsed and gives 4. An
  // object counts as true and gives its name as text, but has no number, so 0.
  const Case cases[] = {
      {Value(), false, 0, 0, ""},          {Value(true), true, 1, 1, "True"},
      {Value(3), true, 3, 3, "3"},         {Value(2.75f), true, 2, 2.75f, "2.75"},
      {Value("4.5"), true, 4, 4.5f, "4.5"}, {Value(go), true, 0, 0, "V"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.v.AsBool(), c.b) << c.s;
    EXPECT_EQ(c.v.AsInt(), c.i) << c.s;
    EXPECT_FLOAT_EQ(c.v.AsFloat(), c.f) << c.s;
    EXPECT_EQ(c.v.AsString(), c.s);
  }
  Value obj(go);
  EXPECT_EQ(obj.AsObject(), go);
  DestroyImmediate(go);
  // The value does not keep the object alive; after the destruction it reads as null and false.
  EXPECT_EQ(obj.AsObject(), nullptr);
  EXPECT_FALSE(obj.AsBool());
}

int g_counter = 5;
// The body runs on each reset, so it must repeat the initial value of the variable.
KESTREL_STATICS(LifecycleCounter) { g_counter = 5; }

TEST_F(Lifecycle, StaticsResetRunsEveryRegisteredReset) {
  g_counter = 42;
  Time::timeScale = 0.25f;
  // Raises the frame count above 0, so that its reset below can be seen.
  w.StepFrames(3);
  Statics::ResetAll();
  EXPECT_EQ(g_counter, 5);
  // Engine state is reset by the same call as the counter registered in this test.
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_EQ(Time::frameCount, 0);
}

}  // namespace
