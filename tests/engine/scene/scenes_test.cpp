// Scene loading through the scene manager, persistence across loads, and the clocks.
#include <gtest/gtest.h>

#include "Probes.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

using namespace engine;
using scene_test::Events;
using scene_test::EventsWith;
using scene_test::Recorder;
using testing_support::Obj;
using testing_support::TestWorld;
using Strings = std::vector<std::string>;

namespace {

// Keeps touching an object of another scene; after that scene is gone every Update fails and is logged.
class Watcher : public Behaviour {
 public:
  // A Ref reads null once its object is destroyed, which is what makes Update start to fail.
  Ref<GameObject> watched;
  int updates = 0;
  void Update() override {
    // Counted before the access, so an Update that fails on the next line still counts. The tests
    // compare this number with the number of logged errors.
    ++updates;
    watched->SetActive(true);
  }
};

// Three scenes, each with a single recorded root named after it, such as "SplashRoot".
class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    Events().clear();
    // The order gives the build indices: Splash 0, Language 1, MainMenu 2.
    w.WriteBuildList({"Splash", "Language", "MainMenu"});
    for (const char* name : {"Splash", "Language", "MainMenu"})
      w.WriteScene(name, std::string(R"({ "objects": [ { "name": ")") + name +
                             R"(Root", "components": [ { "type": "Recorder" } ] } ] })");
  }
  TestWorld w;
};

TEST_F(Scenes, LoadSceneCompletesAtTheStartOfTheNextFrameAndSingleUnloadsTheRest) {
  w.world().LoadSceneNow("Splash");
  Ref<GameObject> splash = GameObject::Find("SplashRoot");
  std::vector<std::string> loaded;
  // Registered after Splash has loaded, so Splash is not in the list. The callback also writes to
  // the event list, which shows where it falls between the Awake and Start calls.
  SceneManager::AddSceneLoaded([&](Scene* s, LoadSceneMode) {
    loaded.push_back(s->name());
    Events().push_back("loaded " + s->name());
  });
  // Lets SplashRoot's Start happen now, so that it is not among the events checked after the load.
  w.StepFrames(1);
  Events().clear();
  SceneManager::LoadScene("MainMenu");
  // LoadScene only makes a request; until the next frame begins the old scene stays whole and
  // active.
  EXPECT_TRUE(splash);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Splash");
  w.StepFrames(1);
  EXPECT_FALSE(splash);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainMenu");
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(Events(), (Strings{"SplashRoot.OnDisable", "SplashRoot.OnDestroy", "MainMenuRoot.Awake",
                               "MainMenuRoot.OnEnable", "loaded MainMenu", "MainMenuRoot.Start"}));
  // The level clock reads zero during the frame of the load and advances from the next one, while
  // Time::time keeps counting from before.
  EXPECT_EQ(Time::timeSinceLevelLoad, 0.0f);
  w.StepFrames(1);
  EXPECT_GT(Time::timeSinceLevelLoad, 0.0f);
  EXPECT_GT(Time::time, Time::timeSinceLevelLoad);

  SceneManager::LoadScene(1);
  w.StepFrames(1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Language");
  EXPECT_EQ(loaded, (Strings{"MainMenu", "Language"}));
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
  EXPECT_EQ(SceneManager::SceneNameAtBuildIndex(0), "Splash");
  // With three scenes the last index is 2, so 3 gives an empty name.
  EXPECT_EQ(SceneManager::SceneNameAtBuildIndex(3), "");
}

TEST_F(Scenes, MissingSceneLogsAndLoadsNothing) {
  w.world().LoadSceneNow("Splash");
  SceneManager::LoadScene("Nowhere");
  SceneManager::LoadScene(7);
  // A refused asynchronous load still returns an operation, already done, so code waiting on it
  // does not hang.
  AsyncOperation* op = SceneManager::LoadSceneAsync("Nowhere");
  ASSERT_NE(op, nullptr);
  EXPECT_TRUE(op->isDone);
  // Longer than a valid asynchronous load takes, so a late scene change would show.
  w.StepFrames(5);
  EXPECT_TRUE(w.HasError("scene \"Nowhere\" cannot be loaded"));
  EXPECT_TRUE(w.HasError("build index 7"));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Splash");
  EXPECT_NE(GameObject::Find("SplashRoot"), nullptr);
}

TEST_F(Scenes, AsyncLoadReportsProgressAndCanBeHeld) {
  w.world().LoadSceneNow("Splash");
  AsyncOperation* op = SceneManager::LoadSceneAsync("MainMenu");
  // Holds the load at 0.9: loading goes on, but the switch to the new scene waits for the flag.
  op->allowSceneActivation = false;
  int completed = 0;
  op->completed = [&](AsyncOperation*) { ++completed; };
  std::vector<float> progress;
  // Three frames to reach 0.9 and three more to show that it stays there.
  for (int i = 0; i < 6; ++i) {
    w.StepFrames(1);
    progress.push_back(op->progress);
  }
  EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 0.9f}));
  EXPECT_FALSE(op->isDone);
  EXPECT_NE(GameObject::Find("SplashRoot"), nullptr);
  op->allowSceneActivation = true;
  // Once released, a single frame is enough to switch scenes, set isDone and call the callback.
  w.StepFrames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(op->progress, 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(GameObject::Find("SplashRoot"), nullptr);
  EXPECT_NE(GameObject::Find("MainMenuRoot"), nullptr);
}

TEST_F(Scenes, AdditiveKeepsScenesAndUnloadingOneNullsItsReferences) {
  w.world().LoadSceneNow("Splash");
  SceneManager::LoadSceneAsync("Language", LoadSceneMode::Additive);
  // Three frames of progress and one for the activation.
  w.StepFrames(4);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Splash");
  Ref<GameObject> language = GameObject::Find("LanguageRoot");
  ASSERT_TRUE(language);
  // Built before the active scene changes, so it belongs to Splash and survives the unload of
  // Language.
  auto* watcher = Obj("Watcher").Build()->AddComponent<Watcher>();  // in the active scene
  watcher->watched = language;
  // New objects go into the active scene. "Made" therefore lands in Language and has to vanish
  // with it.
  EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Language")));
  Ref<GameObject> made = GameObject::Create("Made");
  EXPECT_EQ(made->scene()->name(), "Language");

  SceneManager::UnloadSceneAsync("Language");
  w.StepFrames(1);
  EXPECT_FALSE(language);
  EXPECT_FALSE(made);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Splash");
  w.StepFrames(2);
  // The unload takes effect before Update in its own frame, so that frame and the two after it
  // give three updates, each one failing.
  EXPECT_EQ(watcher->updates, 3);
  EXPECT_EQ(w.Errors().size(), 3u);  // every frame from the unload on
}

TEST_F(Scenes, DontDestroyOnLoadKeepsAnObjectAcrossSingleLoads) {
  w.world().LoadSceneNow("Splash");
  GameObject* keeper = Obj("Keeper").With<Recorder>().Children({Obj("Part")}).Build();
  GameObject* child = keeper->transform()->GetChild(0)->gameObject();
  DontDestroyOnLoad(child);  // the whole root goes
  auto* watcher = keeper->AddComponent<Watcher>();
  // Points at an object that the next load destroys, while the watcher itself is carried across.
  watcher->watched = GameObject::Find("SplashRoot");
  Ref<GameObject> keep = keeper;
  SceneManager::LoadScene("MainMenu");
  // The load happens at the start of the first of these frames, before Update, so all three
  // updates find the reference null.
  w.StepFrames(3);
  ASSERT_TRUE(keep);
  EXPECT_EQ(keep->scene(), w.world().dontDestroyOnLoadScene());
  EXPECT_EQ(GameObject::Find("Keeper/Part"), child);
  // Its reference into the unloaded scene reads null; the failing Update is logged each frame and the
  // frame goes on.
  EXPECT_EQ(watcher->updates, 3);
  EXPECT_EQ(w.Errors().size(), 3u);
  EXPECT_TRUE(w.HasError("Watcher.Update on \"Keeper\" failed: MissingReference"));
}

TEST_F(Scenes, ClocksAdvanceWithTheFrames) {
  // Four frames of 0.05 s make 0.2 s on every clock while the time scale is 1.
  w.SetDeltaTime(0.05f);
  w.StepFrames(4);
  EXPECT_EQ(Time::frameCount, 4);
  EXPECT_FLOAT_EQ(Time::time, 0.2f);
  EXPECT_FLOAT_EQ(Time::unscaledTime, 0.2f);
  EXPECT_NEAR(AudioSettings::dspTime, 0.2, 1e-6);
  EXPECT_NEAR(Time::fixedTime, 0.2f, 1e-5);

  // Two more frames add 2 x 0.025 = 0.05 s of scaled time, giving 0.25, but a full 0.1 s of audio
  // time, giving 0.3: the audio clock ignores the scale.
  w.SetTimeScale(0.5f);
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.025f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.05f);
  EXPECT_FLOAT_EQ(Time::time, 0.25f);
  EXPECT_NEAR(AudioSettings::dspTime, 0.3, 1e-6);

  w.SetTimeScale(1);
  w.SetDeltaTime(2.0f);  // a stall is capped
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime);
  // The real clock takes the whole stall, 0.3 + 2.0, although deltaTime was cut to the maximum.
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup, 2.3f);
}

// Counts fixed steps and checks the time seen inside them.
class FixedCounter : public Behaviour {
 public:
  int steps = 0;
  float seen = 0;
  void FixedUpdate() override {
    ++steps;
    // Inside a fixed step deltaTime reads as the fixed step length; after the steps it is the
    // frame's value again.
    seen = Time::deltaTime;
  }
};

TEST_F(Scenes, FixedStepsCatchUpWithScaledTime) {
  auto* f = Obj("F").Build()->AddComponent<FixedCounter>();
  w.SetDeltaTime(0.1f);
  w.StepFrames(10);  // 1 s of game time at 0.02 s per step
  EXPECT_EQ(f->steps, 50);
  EXPECT_FLOAT_EQ(f->seen, Time::fixedDeltaTime);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.1f);
  // No game time passes, so no fixed step comes due.
  w.SetTimeScale(0);
  w.StepFrames(10);
  EXPECT_EQ(f->steps, 50);
  w.SetTimeScale(2);
  // Five frames of 0.1 s at double speed are 1 s of game time, which is 20 steps of 0.05 s: 50 +
  // 20 = 70.
  Time::fixedDeltaTime = 0.05f;
  w.StepFrames(5);  // 1 s more
  EXPECT_EQ(f->steps, 70);
}

}  // namespace
