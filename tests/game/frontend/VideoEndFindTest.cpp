// The splash components: the shipped splash leaves when its video ends, and also when the video
// never ends; the timed splash always opens the menu on its home panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/video/VideoPlayer.h"
#include "game/frontend/VideoEndFind.h"
#include "game/frontend/VideoPlayer1.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace videoendfind_test {

using engine::PlayerPrefs;
using testing_support::Obj;

// Checks that the splash components leave for the right scene, at the right time and only once. A
// scene-loaded handler records the name of each loaded scene in loads, and the tests clear that
// list before the part they measure. Time is then stepped to just before and just after the
// expected moment.
class SplashVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    token_ = engine::SceneManager::AddSceneLoaded([this](engine::Scene* scene, engine::LoadSceneMode) {
      loads.push_back(scene->name());
    });
  }
  // The handler captures this fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override { engine::SceneManager::RemoveSceneLoaded(token_); }

  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  std::vector<std::string> loads;

 private:
  int token_ = 0;
};

TEST_F(SplashVideo, TheShippedSplashWaitsForItsVideoThenLoadsTheLanguageSceneOnce) {
  w.world().LoadSceneNow("Splash");
  auto* end = engine::FindObjectOfType<game::VideoEndFind>();
  ASSERT_NE(end, nullptr);
  ASSERT_TRUE(end->videoPlayer);
  EXPECT_EQ(end->SceneName, "Language");
  // Drops the entry for the splash scene itself.
  loads.clear();
  // Stops half a second before the end of the video; the next step lands half a second after it.
  w.StepSeconds(static_cast<float>(end->videoPlayer->length) - 0.5f);
  EXPECT_TRUE(loads.empty());
  w.StepSeconds(1.0f);
  EXPECT_EQ(loads, std::vector<std::string>{"Language"});
  // The language scene goes on to the main menu by itself; the splash never loads it again.
  w.StepSeconds(20.0f);
  ASSERT_FALSE(loads.empty());
  EXPECT_EQ(loads.front(), "Language");
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "Language"), 1);
}

TEST_F(SplashVideo, AVideoThatNeverEndsDoesNotKeepTheGameOnTheSplash) {
  w.world().LoadSceneNow("Splash");
  auto* end = engine::FindObjectOfType<game::VideoEndFind>();
  ASSERT_NE(end, nullptr);
  w.StepFrames(1);
  // Halting playback means the end is never reached, leaving only the time limit to move the game
  // on.
  end->videoPlayer->Stop();
  end->videoPlayer->Pause();
  loads.clear();
  w.StepSeconds(end->MaxWaitSeconds - 1.0f);
  EXPECT_TRUE(loads.empty());
  // Reaches MaxWaitSeconds + 0.5, so the fallback must have fired exactly once.
  w.StepSeconds(1.5f);
  EXPECT_EQ(loads, std::vector<std::string>{"Language"});
}

TEST_F(SplashVideo, ALoopingVideoLeavesAtItsFirstEndOnly) {
  // Temporary content lets "Next" be an empty scene, so nothing in it can load a further scene.
  w.UseTempContent();
  w.WriteScene("Next", R"({ "objects": [] })");
  w.world().CreateScene("splash");
  engine::GameObject* go = Obj("Splash").Build();
  auto* video = go->AddComponent<engine::VideoPlayer>();
  video->length = 1;
  video->isLooping = true;
  auto* end = go->AddComponent<game::VideoEndFind>();
  end->videoPlayer = video;
  end->SceneName = "Next";
  // Kept across the load, so later loops would be heard.
  engine::DontDestroyOnLoad(go);
  // A one-second loop ends three times within 3.5 seconds, but only the first end may load.
  w.StepSeconds(3.5f);
  EXPECT_EQ(loads, std::vector<std::string>{"Next"});
}

TEST_F(SplashVideo, TheTimedSplashOpensTheMenuOnItsHomePanelEitherWay) {
  w.UseTempContent();
  w.WriteScene("MainMenu", R"({ "objects": [] })");
  for (bool nextLevel : {false, true}) {
    SCOPED_TRACE(nextLevel ? "at once" : "after the video");
    loads.clear();
    w.world().CreateScene("splash");
    PlayerPrefs::SetInt("PanelNumber", 4);  // left by the last session's level
    Obj("Splash").With<game::VideoPlayer1>([&](game::VideoPlayer1& v) { v.NextLevel = nextLevel; }).Build();
    // With NextLevel the load must come within 0.5 seconds; otherwise nothing may load by 10.5,
    // and the menu must be there by 11.5.
    w.StepSeconds(nextLevel ? 0.5f : 10.5f);
    EXPECT_EQ(loads.empty(), !nextLevel);
    w.StepSeconds(1.0f);
    // Comparing the whole list also catches a second load during the extra second.
    EXPECT_EQ(loads, std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(PlayerPrefs::GetInt("PanelNumber"), 0);
  }
}

}  // namespace videoendfind_test
