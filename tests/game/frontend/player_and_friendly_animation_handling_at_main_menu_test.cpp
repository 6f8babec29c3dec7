// The main menu's live backdrop: cameras on the first frame, the delayed hide and its cancel,
// and the dog's idle cycle with its delays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/frontend/PlayerAndFriendly_AnimationHandlingAtMainMenu.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using game::PlayerAndFriendly_AnimationHandlingAtMainMenu;

constexpr float kMenuDogSmell = 2.5f;  // the length of the dog's "Smell" clip here

// SetUp only writes the clip files and opens an empty scene; each test then calls Build, so it can
// choose whether the backdrop has a dog.
class MenuBackdropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The second column is pasted into the JSON without quotes, so it must read as a number. The
    // "Smell" length must stay equal to kMenuDogSmell, which the cycle test adds into its expected
    // delays.
    const char* clips[][2] = {{"Simple Idle", "1"}, {"Smell", "2.5"}, {"Lie Down", "1.5"}, {"Rest", "3"}};
    for (auto& c : clips)
      w.WriteFile(std::string("anim/dog/") + c[0] + ".anim.json",
                  std::string(R"({ "name": ")") + c[0] + R"(", "length": )" + c[1] + R"(, "loop": true })");
    w.world().CreateScene("MainMenu");
  }
  // Starts every object in the state opposite to the one the first frame should leave: Env,
  // Player, Dog and the own camera are off and the other camera is not. A check that passes after
  // Build therefore shows that the component made the change.
  void Build(bool withDog) {
    env = GameObject::Create("Env");
    env->SetActive(false);
    player = GameObject::Create("Player");
    player->SetActive(false);
    GameObject* model = GameObject::Create("Soldier");
    model->transform()->SetParent(player->transform(), false);
    // An offset other than zero, so the first test can tell that the model was moved back to its
    // parent's origin.
    model->transform()->SetLocalPosition({3, 1, -2});
    player->transform()->SetPosition({5, 0, 0});
    otherCamera = GameObject::Create("CameraForOtherCanvas");
    ownCamera = GameObject::Create("CameraForthisCanvas");
    ownCamera->SetActive(false);
    if (withDog) {
      dog = GameObject::Create("Dog");
      auto* legacy = dog->AddComponent<engine::Animation>();
      // With automatic play off, a clip found playing was started by a call and not by the
      // Animation component itself.
      legacy->playAutomatically = false;
      for (const char* n : {"Simple Idle", "Smell", "Lie Down", "Rest"})
        legacy->clips.push_back(engine::Assets::Load<engine::AnimationClip>(std::string("anim/dog/") + n));
      dog->SetActive(false);
    }
    GameObject* holder = GameObject::Create("LiveMainMenu");
    // Kept inactive while the fields are filled in, so the component does not start with null
    // references; SetActive(true) below lets it run.
    holder->SetActive(false);
    backdrop = holder->AddComponent<PlayerAndFriendly_AnimationHandlingAtMainMenu>();
    backdrop->Env = env;
    backdrop->Player = player;
    // Stays null when withDog is false.
    backdrop->Dog = dog;
    backdrop->CameraForOtherCanvas = otherCamera;
    backdrop->CameraForthisCanvas = ownCamera;
    holder->SetActive(true);
    w.StepFrames(1);
  }

  // One frame is 0.05 s, so timed events are seen up to a frame late.
  testing_support::TestWorld w{0.05f};
  GameObject *env = nullptr, *player = nullptr, *dog = nullptr, *otherCamera = nullptr, *ownCamera = nullptr;
  PlayerAndFriendly_AnimationHandlingAtMainMenu* backdrop = nullptr;
};

TEST_F(MenuBackdropTest, TheFirstFrameShowsTheBackdropThroughItsOwnCamera) {
  Build(true);
  EXPECT_TRUE(env->activeSelf());
  EXPECT_TRUE(player->activeSelf());
  EXPECT_TRUE(dog->activeSelf());
  EXPECT_FALSE(otherCamera->activeSelf());
  EXPECT_TRUE(ownCamera->activeSelf());
  EXPECT_EQ(player->transform()->GetChild(0)->localPosition(), engine::Vector3(0, 0, 0));
}

TEST_F(MenuBackdropTest, AHideIsDoneTwoSecondsLaterUnlessTheBackdropIsAskedBackFirst) {
  Build(true);
  backdrop->DeactiveLiveMainMenu();
  w.StepSeconds(1.5f);
  EXPECT_TRUE(env->activeSelf());
  backdrop->ActiveLiveMainMenu();
  // This reaches 4.5 s after the hide was asked for, well past its two seconds, so a hide that was
  // still pending would have shown by now.
  w.StepSeconds(3);
  EXPECT_TRUE(env->activeSelf());
  EXPECT_FALSE(otherCamera->activeSelf());

  backdrop->DeactiveLiveMainMenu();
  w.StepSeconds(1.9f);
  EXPECT_TRUE(env->activeSelf());
  // 1.9 s and 0.2 s put the two checks at 1.9 s and 2.1 s, on either side of the two-second delay.
  w.StepSeconds(0.2f);
  EXPECT_FALSE(env->activeSelf());
  EXPECT_TRUE(otherCamera->activeSelf());
}

TEST_F(MenuBackdropTest, WithoutADogTheBackdropStillShowsAndNoIdleStepIsScheduled) {
  Build(false);
  EXPECT_TRUE(env->activeSelf());
  EXPECT_FALSE(otherCamera->activeSelf());
  EXPECT_TRUE(ownCamera->activeSelf());
  w.StepSeconds(1);
  EXPECT_FALSE(backdrop->IsInvoking("ChangeDogAnimation"));
  EXPECT_TRUE(backdrop->ChangeAnimation);
}

// Watches Count frame by frame. A step plays the clip at the old Count and then moves Count on, so
// the value held from before the change names the clip that should be playing.
TEST_F(MenuBackdropTest, TheDogCyclesItsIdleClipsWithTheirDelays) {
  Build(true);
  struct Step {
    float at;
    std::string clip;
  };
  std::vector<Step> steps;
  int count = backdrop->Count;
  const float start = engine::Time::time;
  // Five steps need about 16.5 s (2.5 + 3 + 4.5 + 4 + 2.5); the 40 s limit ends the loop if the
  // cycle stalls.
  while (steps.size() < 5 && engine::Time::time - start < 40) {
    w.StepFrames(1);
    if (backdrop->Count == count) continue;
    const char* names[] = {"Simple Idle", "Smell", "Lie Down", "Rest"};
    steps.push_back({engine::Time::time - start, names[count]});
    EXPECT_TRUE(dog->GetComponent<engine::Animation>()->IsPlaying(names[count])) << names[count];
    count = backdrop->Count;
  }
  // Must stop the test here, because the loop below reads five entries.
  ASSERT_EQ(steps.size(), 5u);
  // Each delay is counted from the frame after the previous step.
  const Step expected[] = {{kMenuDogSmell, "Simple Idle"}, {3, "Smell"}, {kMenuDogSmell + 2, "Lie Down"}, {4, "Rest"}, {kMenuDogSmell, "Simple Idle"}};
  float previous = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[i].clip, expected[i].clip);
    // Allows two frames of 0.05 s and a little rounding on each delay.
    EXPECT_NEAR(steps[i].at - previous, expected[i].at, 0.11);
    previous = steps[i].at;
  }
  // Four clips wrap Count from 3 to 0, and the fifth step, "Simple Idle" again, moves it to 1.
  EXPECT_EQ(backdrop->Count, 1);
}

}  // namespace

namespace {

// The backdrop of the shipped main menu.
TEST(ShippedMenuBackdrop, ShowsOnTheFirstFrameAndAHideAskedBackInTimeIsCancelled) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  w.world().LoadSceneNow("MainMenu");
  auto* backdrop = engine::FindObjectOfType<PlayerAndFriendly_AnimationHandlingAtMainMenu>(true);
  // An absent or inactive backdrop skips the test instead of failing it.
  if (!backdrop || !backdrop->gameObject()->activeInHierarchy()) GTEST_SKIP() << "no live backdrop in the shipped main menu yet";
  w.StepFrames(2);
  ASSERT_TRUE(backdrop->Env);
  EXPECT_TRUE(backdrop->Env->activeSelf());
  backdrop->DeactiveLiveMainMenu();
  w.StepSeconds(1);
  backdrop->ActiveLiveMainMenu();
  // Three seconds after the hide was asked for, so its two-second delay has passed.
  w.StepSeconds(2);
  EXPECT_TRUE(backdrop->Env->activeSelf());
  if (backdrop->CameraForOtherCanvas) {
    EXPECT_FALSE(backdrop->CameraForOtherCanvas->activeSelf());
  }
}

}  // namespace
