// The cutscenes of scene "1" as the level plays them: the intro of level 1 with its faction set-up
// and completion, and the melee of level 8, which starts when the player walks up after the
// briefing, won by one touch anywhere on the screen, or lost without one, ending in the game-over
// screen.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/packages/rail_camera/VirtualCamera.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/story/MeleeCombatTimelineControl.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;

struct CutsceneLevel {
  explicit CutsceneLevel(int level, const char* language = "English") {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", level);
    engine::PlayerPrefs::SetInt("PlayerCanSpeak", 1);
    engine::PlayerPrefs::SetString("Language", language);
    w.world().LoadSceneNow("1");
    w.StepFrames(1);
    rig = GameObject::Find("SoldierPlayer");
  }
  // Presses through the briefing as a player would, then walks forward until the melee's approach
  // shot starts; returns at its first frame.
  void WalkIntoTheMelee() {
    GameObject* next = Child("Briefing Canvas", "Briefing/Dialogue/Dialogue Box/Next");
    ASSERT_NE(next, nullptr);
    w.StepSeconds(6);
    ASSERT_TRUE(next->GetComponent<engine::Button>()->Click());
    w.StepSeconds(4);
    ASSERT_TRUE(next->GetComponent<engine::Button>()->Click());
    w.StepSeconds(0.5f);
    GameObject* approach = Child("Level_8", "Melee Approach");
    ASSERT_FALSE(approach->activeSelf()) << "the fight waits for the player";
    engine::InputSystem& input = w.world().GetSystem<engine::InputSystem>();
    input.SetAxis("Joystick Move Y", 1);
    for (int frame = 0; frame < 120 && !approach->activeSelf(); ++frame) w.StepFrames(1);
    input.SetAxis("Joystick Move Y", 0);
    ASSERT_TRUE(approach->activeSelf());
  }
  GameObject* GameOverPanel() { return GameOverAndCompleteHandler::Instance->GameOver.get(); }
  GameObject* Child(const char* group, const char* path) {
    engine::Transform* t = GameObject::Find(group)->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  engine::Ref<GameObject> rig;  // found while shown: the fight hides it
};

TEST(ShippedCutscenes, TheLevelOneIntroShowsTheGermanEnemysSideThenHandsOverToTheLevel) {
  CutsceneLevel l(1);
  GameObject* intro = l.Child("Level_1", "Intro Cutscene");
  ASSERT_NE(intro, nullptr);
  auto* director = intro->GetComponent<engine::PlayableDirector>();
  EXPECT_EQ(director->state(), engine::PlayState::Playing);
  EXPECT_FALSE(director->GetOutputTrack(7)->muted);
  EXPECT_TRUE(director->GetOutputTrack(8)->muted);
  EXPECT_TRUE(l.Child("Level_1", "Intro Cutscene/American Officer")->activeSelf());
  EXPECT_FALSE(l.Child("Level_1", "Intro Cutscene/Chinese Officer")->activeSelf());
  EXPECT_FALSE(l.Child("Level_1", "Intro Cutscene/Chinese Officer Gun")->activeSelf());
  GameObject* camera = l.Child("Level_1", "Intro Cutscene/Intro Camera");
  EXPECT_EQ(camera->GetComponent<engine::VirtualCamera>()->LookAt->gameObject()->GetName(), "American Officer");

  const engine::Vector3 start = camera->transform()->position();
  l.w.StepSeconds(3);
  EXPECT_GT(glm::distance(camera->transform()->position(), start), 1.0f);  // the rail moves it
  EXPECT_TRUE(l.Child("Level_1", "Intro Cutscene/Burning Truck")->activeSelf());

  l.w.StepSeconds(5.5f);
  EXPECT_FALSE(intro->activeSelf());
  EXPECT_FALSE(l.Child("Level_1", "Intro Cutscene/Burning Truck")->activeSelf());
  EXPECT_TRUE(l.Child("Level_1", "Truck Wreck")->activeInHierarchy());  // not under the hidden cutscene
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
}

TEST(ShippedCutscenes, TheIntroSpeaksInTheChosenLanguage) {
  struct Case {
    const char* language;
    const char* clip;
  } cases[] = {{"English", "IntroVoiceEnglish"}, {"Chinese", "IntroVoiceChinese"}, {"ChineseTraditional", "IntroVoiceChinese"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    CutsceneLevel l(1, c.language);
    auto* voice = l.Child("Level_1", "Intro Cutscene/Intro Voice")->GetComponent<engine::AudioSource>();
    l.w.StepSeconds(1);
    EXPECT_EQ(voice->PlayCount(c.clip), 1);
    ASSERT_NE(voice->lastPlayed(), nullptr);
    EXPECT_EQ(voice->lastPlayed()->clip, c.clip);
    EXPECT_EQ(voice->played().size(), 1u);
  }
}

TEST(ShippedCutscenes, TheMeleeIsWonByOneTouchAnywhereEvenBeforeThePrompt) {
  CutsceneLevel l(8);
  ASSERT_NO_FATAL_FAILURE(l.WalkIntoTheMelee());
  l.w.StepSeconds(2.25f);  // the approach shot is over; the fight has begun
  GameObject* fight = l.Child("Level_8", "Melee Fight");
  ASSERT_TRUE(fight->activeSelf());
  EXPECT_FALSE(l.rig->activeSelf());
  EXPECT_FALSE(l.Child("Level_8", "Melee Fight/Tap Canvas/TapPrompt/TapButton")->activeSelf());

  engine::InputSystem& input = l.w.world().GetSystem<engine::InputSystem>();
  input.BeginTouch(0, {40, 300});  // a touch far from the button, before it shows
  l.w.StepFrames(2);
  input.EndTouch(0);
  l.w.StepSeconds(10);
  EXPECT_FALSE(fight->activeSelf());
  EXPECT_TRUE(l.rig->activeSelf());
  GameObject* body = GameObject::Find("Enemy Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->transform()->parent(), nullptr);  // left in the level, detached
  EXPECT_TRUE(l.Child("Level_8", "Mission Marker")->activeSelf());
  EXPECT_FALSE(l.Child("Level_8", "Melee Trigger")->activeSelf());  // walking back cannot start it again
  EXPECT_FALSE(l.GameOverPanel()->activeSelf());
  l.w.StepSeconds(5);
  EXPECT_EQ(GameObject::Find("Enemy Body"), nullptr);  // its timed self-destruct
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
}

TEST(ShippedCutscenes, TheMeleeWithoutATouchJumpsToTheLosingPartAndEndsTheLevel) {
  CutsceneLevel l(8);
  ASSERT_NO_FATAL_FAILURE(l.WalkIntoTheMelee());
  l.w.StepSeconds(7.9f);  // the decision comes 6 s into the fight, which starts after 2 s
  GameObject* fight = l.Child("Level_8", "Melee Fight");
  auto* melee = fight->GetComponent<MeleeCombatTimelineControl>();
  auto* director = fight->GetComponent<engine::PlayableDirector>();
  EXPECT_TRUE(melee->EnemyKilled);
  l.w.StepSeconds(0.25f);
  EXPECT_FALSE(melee->EnemyKilled);
  EXPECT_NEAR(director->time(), 24.02 + 0.15, 0.15);
  EXPECT_FALSE(director->GetOutputTrack(13)->muted);  // sounding again on the losing path
  EXPECT_TRUE(director->GetOutputTrack(14)->muted);
  EXPECT_TRUE(director->GetOutputTrack(30)->muted);
  EXPECT_TRUE(director->GetOutputTrack(31)->muted);
  GameObject* gameOver = l.GameOverPanel();
  l.w.StepSeconds(1.2f);
  EXPECT_TRUE(l.Child("Level_8", "Melee Fight/Tap Canvas/FadeToBlackScreen")->activeSelf());
  EXPECT_FALSE(l.rig->activeSelf());
  l.w.StepSeconds(4);
  EXPECT_TRUE(gameOver->activeInHierarchy());
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
}

}  // namespace
}  // namespace game
