// What one scene load does, in order: the old scene's objects disabled and destroyed (statics'
// references to them read null), then every Awake and OnEnable of the new scene before any Start;
// an object kept with DontDestroyOnLoad lives on while its copy in the new scene runs its Awake
// (and removes itself at the end of the frame, as the game's single instances do); loads by build index, and an
// asynchronous load's progress readable until it is done.
#include <gtest/gtest.h>

#include "Probes.h"
#include "support/TestWorld.h"

using namespace engine;
using scene_test::Events;
using Strings = std::vector<std::string>;

namespace {

// A single instance across loads: the first one is kept, later copies remove themselves.
class LoadOrderKeeper : public Behaviour {
 public:
  static Ref<LoadOrderKeeper> Instance;
  void Awake() override {
    Events().push_back(GetName() + ".Awake");
    if (Instance) {
      Destroy(gameObject());
      return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
  }
  void Start() override { Events().push_back(GetName() + ".Start"); }
  void OnDestroy() override { Events().push_back(GetName() + ".OnDestroy"); }
};
Ref<LoadOrderKeeper> LoadOrderKeeper::Instance;

// The scene's own single instance: its Awake notes whether the last scene's one still reads set.
class LoadOrderLocal : public Behaviour {
 public:
  static Ref<LoadOrderLocal> Instance;
  void Awake() override {
    Events().push_back(GetName() + (Instance ? ".Awake old instance set" : ".Awake old instance null"));
    Instance = this;
  }
  void OnEnable() override { Events().push_back(GetName() + ".OnEnable"); }
  void Start() override { Events().push_back(GetName() + ".Start"); }
  void OnDisable() override { Events().push_back(GetName() + ".OnDisable"); }
  void OnDestroy() override { Events().push_back(GetName() + ".OnDestroy"); }
};
Ref<LoadOrderLocal> LoadOrderLocal::Instance;

KESTREL_STATICS(LoadOrderProbes) {
  LoadOrderKeeper::Instance = nullptr;
  LoadOrderLocal::Instance = nullptr;
}
KESTREL_COMPONENT(LoadOrderKeeper, Behaviour) {}
KESTREL_COMPONENT(LoadOrderLocal, Behaviour) {}

std::string SceneWith(const std::string& prefix) {
  return R"({ "objects": [
    { "name": ")" + prefix + R"(1", "components": [ { "type": "LoadOrderLocal" } ] },
    { "name": "Keeper )" + prefix + R"(", "components": [ { "type": "LoadOrderKeeper" } ] },
    { "name": ")" + prefix + R"(2", "components": [ { "type": "LoadOrderLocal" } ] } ] })";
}

class SceneLoadOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    Events().clear();
    w.WriteBuildList({"Splash", "Language", "MainMenu"});
    w.WriteScene("Splash", SceneWith("S"));
    w.WriteScene("Language", SceneWith("L"));
    w.WriteScene("MainMenu", SceneWith("M"));
  }
  testing_support::TestWorld w;
};

TEST_F(SceneLoadOrder, OldObjectsGoThenEveryAwakeAndOnEnableThenTheStarts) {
  w.world().LoadSceneNow("Splash");
  w.StepFrames(1);
  Ref<GameObject> keeper = LoadOrderKeeper::Instance->gameObject();
  Ref<GameObject> s1 = GameObject::Find("S1");
  Events().clear();

  SceneManager::LoadScene(1);  // by build index: "Language"
  w.StepFrames(1);
  // Every Awake, then every OnEnable, then the Starts; the copy that removed itself still gets its
  // Start in that frame (a single instance's Start must not assume it is the one kept).
  EXPECT_EQ(Events(), (Strings{
                          "S1.OnDisable", "S2.OnDisable", "S1.OnDestroy", "S2.OnDestroy",
                          "L1.Awake old instance null", "Keeper L.Awake", "L2.Awake old instance set",
                          "L1.OnEnable", "L2.OnEnable",
                          "L1.Start", "Keeper L.Start", "L2.Start",
                          "Keeper L.OnDestroy",  // at the end of the frame
                      }))
      << ::testing::PrintToString(Events());
  EXPECT_FALSE(s1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Language");
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
  ASSERT_TRUE(keeper);  // the first one lives on
  EXPECT_EQ(LoadOrderKeeper::Instance->gameObject(), keeper.get());
  EXPECT_EQ(GameObject::Find("Keeper L"), nullptr);
  EXPECT_EQ(LoadOrderLocal::Instance->GetName(), "L2");

  // And on through the next load, by name, with the next copy removed again.
  SceneManager::LoadScene("MainMenu");
  w.StepFrames(2);
  ASSERT_TRUE(keeper);
  EXPECT_EQ(LoadOrderKeeper::Instance->gameObject(), keeper.get());
  EXPECT_EQ(GameObject::Find("Keeper M"), nullptr);
  EXPECT_EQ(keeper->scene(), w.world().dontDestroyOnLoadScene());
  EXPECT_EQ(LoadOrderLocal::Instance->GetName(), "M2");
}

TEST_F(SceneLoadOrder, AnAsyncLoadByBuildIndexReportsProgressUntilDone) {
  w.world().LoadSceneNow("Splash");
  AsyncOperation* op = SceneManager::LoadSceneAsync(2);
  ASSERT_NE(op, nullptr);
  std::vector<float> progress;
  std::vector<bool> done;
  for (int i = 0; i < 5; ++i) {
    progress.push_back(op->progress);
    done.push_back(op->isDone);
    w.StepFrames(1);
  }
  EXPECT_EQ(progress, (std::vector<float>{0, 0.3f, 0.6f, 0.9f, 1}));
  EXPECT_EQ(done, (std::vector<bool>{false, false, false, false, true}));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainMenu");
  EXPECT_NE(GameObject::Find("M1"), nullptr);
  w.StepFrames(3);
  EXPECT_TRUE(op->isDone);  // still readable after it is over
  EXPECT_EQ(op->progress, 1.0f);

  // Out of range: an error line, an operation over at once, and nothing loaded.
  AsyncOperation* bad = SceneManager::LoadSceneAsync(9);
  ASSERT_NE(bad, nullptr);
  EXPECT_TRUE(bad->isDone);
  w.StepFrames(2);
  EXPECT_TRUE(w.HasError("build index 9"));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainMenu");
}

}  // namespace
