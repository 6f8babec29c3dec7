// The tutorial of soldier level 1 on the shipped scene: each step shows its own text and
// highlight once, the gate holds a step back until it reopens, the dog step waits for a dog, and
// the sensitivity step closes itself unless the slider is touched first.
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/audio/AudioSource.h"
#include "game/core/Localize.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/frontend/SensitivityScript.h"
#include "game/missions/TutorialHandling.h"
#include "support/Briefing.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;

// Each test gets a fresh fixture with level 1 already loaded and its first step shown. Tests then
// jump to the step they need through Only() rather than playing the tutorial in order.
class TutorialLevel : public ::testing::Test {
 protected:
  // The prefs are written before LoadSceneNow, so whatever the scene reads while it loads finds
  // soldier mode, level 1 and English.
  void SetUp() override {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", 1);
    engine::PlayerPrefs::SetString("Language", "English");
    engine::PlayerPrefs::SetInt("PlayerCanSpeak", 1);
    w_.world().LoadSceneNow("1");
    testing_support::PlayThroughBriefing(w_);
    tutorial_ = TutorialHandling::Instance.get();
    // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs with a
    // null tutorial_.
    ASSERT_NE(tutorial_, nullptr);
    w_.StepSeconds(0.5f);  // the first step shows
  }

  // Leaves only `flag` set and opens the gate, as a transition would.
  void Only(bool TutorialHandling::*flag) {
    // A step flag added to TutorialHandling belongs in this list too, or it stays set beside the
    // chosen one. DogIsInGame is not a step and is left as it was.
    for (bool TutorialHandling::*f :
         {&TutorialHandling::MoveTheJoystick, &TutorialHandling::DragTheFinger,
          &TutorialHandling::MoveTheJoystickAndDragTheFinger, &TutorialHandling::ShootTheTarget,
          &TutorialHandling::ShootTheTarget2, &TutorialHandling::ZoomButton, &TutorialHandling::ChangeGun,
          &TutorialHandling::Setting, &TutorialHandling::SensitivityAdjust, &TutorialHandling::AgainSetting,
          &TutorialHandling::Gernade, &TutorialHandling::Jump, &TutorialHandling::WalkRun,
          &TutorialHandling::DogAttackButton, &TutorialHandling::GameComplete})
      tutorial_->*f = false;
    // A null `flag` is accepted and leaves no step set.
    if (flag) tutorial_->*flag = true;
    // A step left behind must not time out into the next case.
    tutorial_->CancelInvoke("DeativeSensitivity");
    // Pending calls are cancelled by name, so this string has to match the scheduled one exactly;
    // the compiler cannot check it.
    tutorial_->CancelInvoke("OnlyOncetrue");
    // True means the gate is open. The member is static and outlives the fixture, so a value left
    // by an earlier case is overwritten here.
    TutorialHandling::OnlyOnce = true;
  }
  GameObject* Highlight(const std::string& name) {
    return GameObject::Find("Level_1")->transform()->Find("Tutorial Canvas/Highlights/" + name)->gameObject();
  }
  // What is on screen so far, while tutorial_->Text holds the whole line from the start. A missing
  // Text component gives "", which fails the comparison instead of crashing.
  std::string Typed() {
    return tutorial_->TextObj->GetComponent<engine::Text>() ? tutorial_->TextObj->GetComponent<engine::Text>()->text
                                                             : "";
  }

  testing_support::TestWorld w_;
  testing_support::MemoryPrefs store_;
  TutorialHandling* tutorial_ = nullptr;
};

TEST_F(TutorialLevel, EachStepShowsItsTextAndHighlightOnce) {
  struct Case {
    bool TutorialHandling::*flag;
    // Index into tutorial_->Text. Both fire steps share slot 3.
    int text;
    const char* key;
    const char* highlight;  // null: no button is highlighted
  } cases[] = {
      {&TutorialHandling::ShootTheTarget, 3, "pressfirebutton", "Highlight Fire"},
      {&TutorialHandling::ShootTheTarget2, 3, "pressfirebutton", "Highlight Fire"},
      {&TutorialHandling::ZoomButton, 4, "presszoombutton", "Highlight Zoom"},
      {&TutorialHandling::ChangeGun, 5, "presschangeweaponbutton", "Highlight Weapon"},
      {&TutorialHandling::Setting, 6, "presssettingbutton", "Highlight Settings"},
      {&TutorialHandling::SensitivityAdjust, 7, "pressAdjustSensitivityKnob", nullptr},
      {&TutorialHandling::AgainSetting, 8, "pressAgainSensitiviybutton", "Highlight Settings"},
      {&TutorialHandling::Gernade, 9, "pressgrenadebutton", "Highlight Grenade"},
      {&TutorialHandling::Jump, 10, "pressjumpbutton", "Highlight Jump"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Only(c.flag);
    // One frame is enough for a step to fill its slot, set its highlight and shut the gate.
    w_.StepFrames(1);
    const std::string expected = Localize::GetLocalizedString(c.key);
    ASSERT_FALSE(expected.empty()) << "the key has an English text";
    EXPECT_EQ(tutorial_->Text.at(c.text), expected);
    EXPECT_FALSE(TutorialHandling::OnlyOnce) << "the step closes the gate";
    // Checks each button, not just the expected one, so a highlight left on by the previous case
    // fails. After the fire steps, ZoomButton must leave "Highlight Fire" off; with a null
    // highlight all must be off.
    for (auto& button : tutorial_->AllButtons)
      EXPECT_EQ(button->activeSelf(), c.highlight && button->GetName() == c.highlight) << button->GetName();
    w_.StepSeconds(3);
    EXPECT_EQ(Typed(), expected) << "the typing effect writes the whole line";
    // The step's flag is still set, so emptying the slot by hand makes a second showing visible:
    // it would write the line again.
    tutorial_->Text.at(c.text).clear();
    w_.StepFrames(2);
    EXPECT_TRUE(tutorial_->Text.at(c.text).empty()) << "a step is shown once while the gate stays shut";
  }
}

TEST_F(TutorialLevel, TheGateHoldsAStepUntilASecondTouchReopensIt) {
  Only(&TutorialHandling::ZoomButton);
  // Has to follow Only(), which opens the gate.
  TutorialHandling::OnlyOnce = false;
  w_.StepFrames(3);
  EXPECT_TRUE(tutorial_->Text.at(4).empty());
  EXPECT_FALSE(Highlight("Highlight Zoom")->activeSelf());

  auto& input = w_.world().GetSystem<engine::InputSystem>();
  // Held for a single frame, in which the gate must reopen and the waiting step must show.
  input.SetMouseButton(1, true);
  w_.StepFrames(1);
  input.SetMouseButton(1, false);
  EXPECT_EQ(tutorial_->Text.at(4), Localize::GetLocalizedString("presszoombutton"));
  EXPECT_TRUE(Highlight("Highlight Zoom")->activeSelf());
}

TEST_F(TutorialLevel, TheDogStepWaitsForADogAndLooksNoFurther) {
  Only(&TutorialHandling::DogAttackButton);
  // A second step is set on purpose: if the dog step let control pass on while it waits, slot 13
  // would fill.
  tutorial_->GameComplete = true;
  tutorial_->DogIsInGame = false;
  w_.StepFrames(3);
  EXPECT_TRUE(tutorial_->Text.at(12).empty());
  EXPECT_TRUE(tutorial_->Text.at(13).empty()) << "the final step is not looked at either";
  // Waiting must not use up the gate, or the step could not show once the dog arrives.
  EXPECT_TRUE(TutorialHandling::OnlyOnce);

  tutorial_->DogIsInGame = true;
  w_.StepFrames(1);
  EXPECT_EQ(tutorial_->Text.at(12), Localize::GetLocalizedString("pressdogbutton"));
  w_.StepFrames(2);
  EXPECT_TRUE(Highlight("Highlight Dog")->activeSelf()) << "the dog button is pointed at a frame later";
}

TEST_F(TutorialLevel, TheSensitivityStepClosesItselfUnlessTheSliderMovesFirst) {
  for (bool touchSlider : {false, true}) {
    SCOPED_TRACE(touchSlider ? "slider moved" : "left alone");
    Only(&TutorialHandling::SensitivityAdjust);
    w_.StepFrames(1);
    // The slider is moved after the step has shown and before the wait. Left alone, the step goes
    // straight to Gernade; touched, it goes to AgainSetting, and the 4.5 s wait shows that no late
    // timeout sets Gernade as well.
    if (touchSlider) SensitivityScript::Instance->Aim_Sensitivity();
    w_.StepSeconds(4.5f);
    EXPECT_FALSE(tutorial_->SensitivityAdjust);
    EXPECT_EQ(tutorial_->Gernade, !touchSlider);
    EXPECT_EQ(tutorial_->AgainSetting, touchSlider);
  }
}

TEST_F(TutorialLevel, AStepSpeaksOnlyInEnglishOrChinese) {
  struct Case {
    const char* language;
    bool TutorialHandling::*flag;
    // Part of the clip's name. Numbers differ between languages, as ShootTheTarget is 3 in English
    // but 2 in Chinese, so they cannot be derived from the step. Both Chinese variants use "_zh"
    // clips.
    const char* clip;  // null: the step is silent
  } cases[] = {
      {"English", &TutorialHandling::ShootTheTarget, "tutorial_3_en"},
      {"ChineseSimplified", &TutorialHandling::ShootTheTarget, "tutorial_2_zh"},
      {"ChineseTraditional", &TutorialHandling::ZoomButton, "tutorial_3_zh"},
      {"French", &TutorialHandling::ShootTheTarget, nullptr},
      {"English", &TutorialHandling::Jump, "tutorial_10_en"},
      {"ChineseSimplified", &TutorialHandling::Jump, nullptr},
      {"ChineseSimplified", &TutorialHandling::MoveTheJoystickAndDragTheFinger, nullptr},
  };
  engine::AudioSource& voice = *SoundEffectsHelper::Instance->audioSource;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.clip ? " " + std::string(c.clip) : " silent"));
    Localize::SetCurrentLanguageName(c.language);
    // Language is set in Localize and in the prefs, so the two agree whichever one a step reads.
    engine::PlayerPrefs::SetString("Language", c.language);
    // The played list grows across the cases, so each case compares against its own starting size.
    const size_t before = voice.played().size();
    Only(c.flag);
    w_.StepFrames(1);
    // Without this check a silent case would also pass if the step had not run at all.
    ASSERT_FALSE(TutorialHandling::OnlyOnce) << "the step was shown";
    if (!c.clip) {
      EXPECT_EQ(voice.played().size(), before);
      continue;
    }
    // Ensures lastPlayed() is a clip from this case and not one left by an earlier case.
    ASSERT_GT(voice.played().size(), before);
    EXPECT_NE(voice.lastPlayed()->clip.find(c.clip), std::string::npos) << voice.lastPlayed()->clip;
  }
}

TEST_F(TutorialLevel, TheWatchingSpotIsTakenOnlyOnce) {
  GameObject* player = GameObject::Find("FPS Player");
  const engine::Vector3 spot = tutorial_->PlayerPos->transform()->position();
  tutorial_->MovePlayerToDogPosition();
  w_.StepFrames(3);
  EXPECT_NEAR(player->transform()->position().z, spot.z, 0.3f);
  EXPECT_TRUE(tutorial_->PointerForDogAttack->activeSelf());

  // Six units back along z is far outside the 0.3 tolerance above. A repeated move would bring z
  // back to about spot.z and fail the check below, while the limit of 4 leaves room for 2 units of
  // drift.
  player->transform()->SetPosition(spot + engine::Vector3{0, 0, -6});
  tutorial_->MovePlayerToDogPosition();
  w_.StepFrames(3);
  EXPECT_LT(player->transform()->position().z, spot.z - 4) << "the second call leaves the player where he is";
}

}  // namespace
}  // namespace game
