// The in-level settings components on the shipped scene "1": the sensitivity slider and the
// tutorial's sensitivity step, the settings toggles' stored values, and the slider's click.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/frontend/SensitivityScript.h"
#include "game/frontend/SettingScript.h"
#include "game/frontend/SliderSound.h"
#include "game/missions/TutorialHandling.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace settingscript_test {

using engine::GameObject;
using engine::PlayerPrefs;
using testing_support::Obj;

// Exercises the in-level settings scripts, mostly on the real scene "1", by moving its slider and
// toggles and reading back the stored preferences. Load opens the scene and refreshes the settings
// and slider pointers, so a test that changes a preference can call it again to see how the
// scripts start from that value. The tutorial and vehicle-sound tests add or build objects of
// their own.
class LevelSettings : public ::testing::Test {
 protected:
  void Load() {
    w.world().LoadSceneNow("1");
    settings = GameObject::Find("Settings");
    // A failed assertion here leaves only Load, not the calling test, which then goes on with the
    // pointers as they stand.
    ASSERT_NE(settings, nullptr);
    slider = GameObject::Find("Pause Menu")->transform()->Find("SettingPanel/Sensitivity")->gameObject()->GetComponent<engine::Slider>();
    ASSERT_NE(slider, nullptr);
  }
  engine::Toggle* PanelToggle(const std::string& name) {
    return GameObject::Find("Pause Menu")->transform()->Find("SettingPanel/" + name)->gameObject()->GetComponent<engine::Toggle>();
  }

  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  GameObject* settings = nullptr;
  engine::Slider* slider = nullptr;
};

TEST_F(LevelSettings, AFreshInstallStoresHalfSensitivityAndTheSliderKeepsItsOwnValue) {
  Load();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Aim"), 0.5f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  // The second load starts from a stored value, which must reach the slider unchanged instead of
  // being replaced by the 0.5 default.
  PlayerPrefs::SetFloat("Aim", 1.25f);
  Load();
  EXPECT_FLOAT_EQ(slider->value(), 1.25f);
  slider->SetValue(0.8f);  // the player drags it
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Aim"), 0.8f);
  EXPECT_FLOAT_EQ(game::SensitivityScript::Instance->Aim, 0.8f);
}

TEST_F(LevelSettings, InTheTutorialTheSliderEndsTheSensitivityStepAndTheGrenadeStepPutsTheValueBack) {
  PlayerPrefs::SetFloat("Aim", 1.5f);
  Load();
  auto* tutorial = Obj("Tutorial").With<game::TutorialHandling>().Build()->GetComponent<game::TutorialHandling>();
  w.StepFrames(1);
  ASSERT_TRUE(game::TutorialHandling::Instance);
  w.StepSeconds(1.1f);
  // The value stored before the level, 1.5, has been remembered by now; SetDefaultValue restores
  // it at the end.
  EXPECT_FLOAT_EQ(game::SensitivityScript::Instance->defaultAimSensitivity_ForTutorial, 1.5f);
  // The waiting step is set up by hand: flag raised, time-out pending, gate closed. The slider
  // move has to undo each of these.
  tutorial->SensitivityAdjust = true;
  tutorial->Invoke("DeativeSensitivity", 5.0f);  // the step's time-out
  game::TutorialHandling::OnlyOnce = false;
  slider->SetValue(0.4f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Aim"), 1.5f) << "the tutorial's slider stores nothing";
  EXPECT_FALSE(tutorial->IsInvoking("DeativeSensitivity"));
  EXPECT_FALSE(tutorial->SensitivityAdjust);
  EXPECT_TRUE(tutorial->AgainSetting);
  // OnlyOnce does not need to be true straight after the slider move, only once this delay has
  // passed.
  w.StepSeconds(1.1f);
  EXPECT_TRUE(game::TutorialHandling::OnlyOnce) << "the step gate opens again";
  // Cleared by hand so that the next move could be seen setting it. SensitivityAdjust is already
  // false, so nothing may happen.
  tutorial->AgainSetting = false;
  slider->SetValue(0.3f);
  EXPECT_FALSE(tutorial->AgainSetting) << "only while the step waits";
  game::SensitivityScript::Instance->SetDefaultValue();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Aim"), 1.5f);
  EXPECT_FLOAT_EQ(slider->value(), 1.5f);
}

TEST_F(LevelSettings, EachToggleFlipsItsStoredValueAndAppliesIt) {
  Load();
  auto* script = settings->GetComponent<game::SettingScript>();
  ASSERT_NE(script, nullptr);
  ASSERT_TRUE(script->FireButton);
  struct Case {
    const char* key;
    int before, after;
    bool shown;  // the fire button (TwoShoot only)
  } cases[] = {{"Sound", 0, 1, false}, {"Sound", 1, 2, false}, {"Sound", 2, 1, false}, {"Sound", 7, 2, false},
               {"Music", 0, 1, false}, {"Music", 1, 2, false}, {"Music", 2, 1, false}, {"Music", 3, 2, false},
               {"TwoShoot", 0, 2, true}, {"TwoShoot", 1, 2, true}, {"TwoShoot", 2, 1, false}, {"TwoShoot", 5, 1, false}};
  // The table also fixes odd stored values. Sound and Music turn 0 and 2 into 1 and the others
  // tried into 2, so 7 becomes 2; TwoShoot turns 0 and 1 into 2 and the others tried into 1, so 5
  // becomes 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.before));
    PlayerPrefs::SetInt(c.key, c.before);
    const std::string key = c.key;
    if (key == "Sound") script->Sound();
    if (key == "Music") script->Music();
    if (key == "TwoShoot") {
      script->TwoShootFunc();
      EXPECT_EQ(script->FireButton->activeSelf(), c.shown);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.after);
  }
}

TEST_F(LevelSettings, TheVehicleSoundsAndListenerFollowTheirToggles) {
  w.world().CreateScene("rig");
  GameObject* root = Obj("Panel").Children({Obj("Bike"), Obj("Jeep"), Obj("Listener"), Obj("Auto").With<engine::Toggle>(),
                                            Obj("Fire").Inactive()}).Build();
  auto child = [&](int i) { return root->transform()->GetChild(i)->gameObject(); };
  child(2)->AddComponent<engine::AudioListener>();
  // Kept inactive while the references are filled in, so start-up code that runs on activation
  // finds them set.
  auto* script = Obj("Settings").Inactive().With<game::SettingScript>([&](game::SettingScript& s) {
    s.BikeSound = child(0);
    s.JeepSound = child(1);
    s.AudioListenerScenenode = child(2);
    s.AutoTargetButton = child(3);
    s.FireButton = child(4);
  }).Build();
  script->SetActive(true);
  auto* settings = script->GetComponent<game::SettingScript>();
  settings->Music();  // a fresh install: on
  EXPECT_TRUE(child(0)->activeSelf() && child(1)->activeSelf());
  // The second call goes from on to off, as the step from 1 to 2 in the toggle table, and both
  // vehicle sounds must follow.
  settings->Music();
  EXPECT_FALSE(child(0)->activeSelf() || child(1)->activeSelf());
  settings->Sound();
  EXPECT_TRUE(child(2)->GetComponent<engine::AudioListener>()->enabled());
  settings->Sound();
  EXPECT_FALSE(child(2)->GetComponent<engine::AudioListener>()->enabled());
}

TEST_F(LevelSettings, AutoTargetIsNormalisedAndTheSetUpsEchoIsSwallowed) {
  PlayerPrefs::SetInt("AutoTarget", 5);
  Load();
  EXPECT_EQ(PlayerPrefs::GetInt("AutoTarget"), 1);
  engine::Toggle* toggle = PanelToggle("Auto Target");
  EXPECT_TRUE(toggle->isOn());
  auto* script = settings->GetComponent<game::SettingScript>();
  // The scene's toggle starts off, so the set-up's own change was the echo.
  EXPECT_FALSE(script->first);
  // With the echo already used up, this change counts at once and flips the stored 1 to 0.
  toggle->SetIsOn(false);
  EXPECT_EQ(PlayerPrefs::GetInt("AutoTarget"), 0);

  PlayerPrefs::SetInt("AutoTarget", 0);
  Load();  // the toggle stays off: no echo, so the player's first change within 1.5 s is swallowed
  script = settings->GetComponent<game::SettingScript>();
  EXPECT_TRUE(script->first);
  PanelToggle("Auto Target")->SetIsOn(true);
  EXPECT_EQ(PlayerPrefs::GetInt("AutoTarget"), 0);
  // Goes past the 1.5-second window, after which changes are no longer swallowed.
  w.StepSeconds(1.6f);
  // The stored value is flipped, not copied from the toggle: the toggle goes off, yet 0 becomes 1.
  PanelToggle("Auto Target")->SetIsOn(false);
  EXPECT_EQ(PlayerPrefs::GetInt("AutoTarget"), 1);
}

TEST_F(LevelSettings, TheSliderClicksAtMostOnceInHalfASecondOfGameTime) {
  Load();
  w.StepFrames(1);
  auto* sound = settings->GetComponent<game::SliderSound>();
  ASSERT_TRUE(sound && sound->SoundOfSlider);
  int plays = 0;
  auto drag = [&](float v) {
    // A play is counted when WaitIsOn goes from false to true during the move, so no audio output
    // is needed.
    const bool was = sound->WaitIsOn;
    slider->SetValue(v);
    if (!was && sound->WaitIsOn) ++plays;
  };
  drag(0.6f);
  drag(0.7f);
  w.StepSeconds(0.3f);
  drag(0.8f);
  EXPECT_EQ(plays, 1);
  // Together with the earlier 0.3 this makes 0.6 seconds since the first click, past the
  // half-second window, so the next move clicks.
  w.StepSeconds(0.3f);
  drag(0.9f);
  EXPECT_EQ(plays, 2);
  // At time scale 0 the two stepped seconds add no game time, so the window opened by the second
  // click stays shut until the scale is restored.
  w.SetTimeScale(0);
  w.StepSeconds(2.0f);
  drag(1.0f);
  EXPECT_EQ(plays, 2) << "the window waits for game time";
  w.SetTimeScale(1);
  w.StepSeconds(0.6f);
  drag(1.1f);
  EXPECT_EQ(plays, 3);
}

}  // namespace settingscript_test
