// The sniper tutorial on a real rifle: zoom button, zoom slider, aim at "Boss" and fire, with
// the voice lines and without them; the 1 s gate between steps, the second tap, the aim check
// that opens and closes the fire step, and the level-start dialogue that starts it all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/missions/TempGameManager.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/FPSController.h"
#include "game/sniper/Gun.h"
#include "game/sniper/GunMecanim.h"
#include "game/sniper/Tutorialhandling_Sniper.h"
#include "game/story/DialogueHandling.h"
#include "game/story/PlayerCharacterSpeak.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace sniper_tutorial_test {
namespace {

using engine::GameObject;
using game::Gun;
using game::PlayerCharacterSpeak;
using game::Tutorialhandling_Sniper;
using testing_support::Obj;

constexpr float kVoiceLength = 2;

// The rifle of the rig with a tutorial beside it: "Boss" 5 m ahead, a wall 5 m to the right.
struct Rig {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  engine::AudioClip voiceClip{"tutorial_line", kVoiceLength};
  GameObject* rig = nullptr;
  Gun* gun = nullptr;
  Tutorialhandling_Sniper* tut = nullptr;
  engine::Slider* slider = nullptr;
  engine::Text* subtitle = nullptr;
  GameObject* boss = nullptr;

  explicit Rig(bool voice, bool zoomButtonInScene = false, bool linesStartThemselves = true, bool mecanim = false) {
    engine::PlayerPrefs::SetInt("PlayerCanSpeak", voice ? 1 : 0);
    engine::PlayerPrefs::SetString("Language", "English");
    game::TempGameManager::CutsceneOver = true;  // lines due during the briefing are dropped

    rig = Obj("Rig").With<game::FPSController>().Children({Obj("Rifle").Inactive().Children({Obj("Spawn")})}).Build();
    rig->GetComponent<game::FPSController>()->SetEnabled(false);  // the kick would turn the rig
    GameObject* rifle = rig->transform()->GetChild(0)->gameObject();
    gun = mecanim ? rifle->AddComponent<game::GunMecanim>() : rifle->AddComponent<Gun>();
    gun->bulletSpawnTransform = rifle->transform()->GetChild(0);
    rifle->SetActive(true);
    TurnToWall();

    boss = Target("Boss", {0, 0, 5.5f}, true);
    Target("Wall", {5.5f, 0, 0}, false);
    slider = Obj("ZoomSlider").With<engine::Slider>().Build()->GetComponent<engine::Slider>();
    slider->SetMaxValue(4);
    subtitle = Obj("Subtitle").With<engine::Text>().Build()->GetComponent<engine::Text>();
    subtitle->text = "Listen";

    std::vector<Obj> lines;
    for (int i = 0; i < 4; ++i) {
      lines.push_back(Obj("Line" + std::to_string(i)).Inactive().With<engine::AudioSource>().With<PlayerCharacterSpeak>(
          [this, linesStartThemselves](PlayerCharacterSpeak& s) {
            s.OnStart_TextToSpeak = linesStartThemselves;
            s.TextToSpeak_AudioClip = &voiceClip;
            s.CharacterTextToSpeak = subtitle;
          }));
    }
    GameObject* root =
        Obj("Tutorial")
            .Children({Obj("Panels").Children({Obj("ZoomPanel").Inactive(),
                                               Obj("SliderPanel").Inactive().Children(
                                                   {Obj("SliderHint"), Obj("Arrows"), Obj("AimHint").Inactive()}),
                                               Obj("FirePanel").Inactive(), Obj("Unused").Inactive(), Obj("FinalPanel")}),
                       Obj("Hands").Children({Obj("ZoomHand").Inactive(), Obj("SliderHand").Inactive(),
                                              Obj("FireHand").Inactive()}),
                       Obj("Buttons").Children({Obj("Fire"), Obj("Reload"), Obj("Pause")}),
                       Obj("Lines").Children(std::move(lines))})
            .Build();
    tut = root->AddComponent<Tutorialhandling_Sniper>();
    tut->SniperZoomButton = zoomButtonInScene;
    tut->TutorialObjs = Children(root, 0);
    tut->AllHands = Children(root, 1);
    tut->AllButtons = Children(root, 2);
    tut->CharacterSpeak = Children(root, 3);
    Step(0.1f);
    boss->GetComponent<game::CharacterStats>()->health = 100;  // after its own start-up
  }

  static std::vector<engine::Ref<GameObject>> Children(GameObject* root, int group) {
    std::vector<engine::Ref<GameObject>> out;
    engine::Transform* parent = root->transform()->GetChild(group);
    for (int i = 0; i < parent->childCount(); ++i) out.push_back(parent->GetChild(i)->gameObject());
    return out;
  }

  GameObject* Target(const std::string& name, engine::Vector3 at, bool soldier) {
    GameObject* t = Obj(name).At(at).With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {1, 6, 1}; }).Build();
    if (soldier) {
      t->AddComponent<game::CharacterStats>();
      t->AddComponent<game::EnemyAI>()->SlowMoo = true;
    }
    return t;
  }

  void TurnToWall() { rig->transform()->SetRotation(engine::Euler({0, 90, 0})); }
  void TurnToBoss() { rig->transform()->SetRotation(engine::Euler({0, 0, 0})); }

  // Frames of the real loop; the level's dispatcher ticks the current voice line last.
  void Step(float seconds) {
    for (float t = 0; t < seconds; t += w.dt()) {
      w.StepFrames(1);
      if (PlayerCharacterSpeak::Instance) PlayerCharacterSpeak::Instance->Tick();
    }
  }

  // The dialogue's last line, then the gate.
  void OpenZoomStep() {
    tut->SniperZoomButtonTrue();
    Step(1.1f);
  }
  void ToSliderStep() {
    OpenZoomStep();
    gun->Zoom();
    Step(1.1f);
  }
  void ToFireStep() {
    ToSliderStep();
    MoveSlider(1);
    TurnToBoss();
    Step(1.1f);
  }

  void SecondTap() {
    auto& input = w.world().GetSystem<engine::InputSystem>();
    input.SetMouseButton(1, true);
    Step(w.dt() * 2);
    input.SetMouseButton(1, false);
    Step(w.dt() * 2);
  }

  void MoveSlider(float value) {
    slider->SetValue(value);
    gun->ZoomingFunc(slider);
  }

  bool On(const std::vector<engine::Ref<GameObject>>& list, int i) const { return list.at(i)->activeSelf(); }
  bool Hand(int i) const { return On(tut->AllHands, i); }
  bool Panel(int i) const { return On(tut->TutorialObjs, i); }
  bool Line(int i) const { return On(tut->CharacterSpeak, i); }
  bool AimHint() const { return tut->TutorialObjs.at(1)->transform()->GetChild(2)->gameObject()->activeSelf(); }
  // Errors the tutorial or the rifle's hooks logged (a step that threw).
  std::vector<std::string> TutorialErrors() const {
    std::vector<std::string> out;
    for (const std::string& e : w.Errors())
      if (e.find("Tutorialhandling_Sniper") != std::string::npos || e.find("Gun") != std::string::npos) out.push_back(e);
    return out;
  }
  bool VoiceRunning() const { return PlayerCharacterSpeak::Instance && PlayerCharacterSpeak::Instance->RunningCharacterVoice; }
};

TEST(SniperTutorial, SetUpHidesTheButtonsAndTheFinalPanelAndWaits) {
  for (bool voice : {true, false}) {
    SCOPED_TRACE(voice ? "voice" : "no voice");
    Rig r(voice);
    EXPECT_EQ(Tutorialhandling_Sniper::Instance.get(), r.tut);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(r.On(r.tut->AllButtons, i)) << i;
    EXPECT_FALSE(r.Panel(4));
    r.Step(3);
    EXPECT_FALSE(r.Panel(0));
    EXPECT_FALSE(r.Hand(0));
    EXPECT_FALSE(r.tut->RunUpdateFORCharacterSpeak);
  }
}

// Zoom button -> slider -> aim at "Boss" -> fire, through the 1 s gates, the voice waits and a
// look away from the target once the fire step is shown.
TEST(SniperTutorial, WholeFlowWithAndWithoutVoice) {
  struct FlowCase {
    const char* name;
    bool voice;
    bool mecanim;  // the animator-driven rifle the rig's rifles are
  };
  for (const FlowCase& c : std::vector<FlowCase>{{"voice", true, false}, {"no voice", false, false},
                                                 {"voice, animator-driven rifle", true, true}}) {
    SCOPED_TRACE(c.name);
    const bool voice = c.voice;
    Rig r(voice, false, true, c.mecanim);

    // The dialogue's last line: the zoom step opens 1 s later.
    r.tut->SniperZoomButtonTrue();
    r.Step(0.9f);
    EXPECT_FALSE(r.Hand(0));
    r.Step(0.2f);
    EXPECT_TRUE(r.tut->SniperZoomButton);
    EXPECT_TRUE(r.Hand(0));
    EXPECT_TRUE(r.Panel(0));
    EXPECT_EQ(r.Line(1), voice);
    EXPECT_FALSE(Tutorialhandling_Sniper::OnlyOnce);

    r.gun->Zoom();
    EXPECT_TRUE(r.gun->Zooming);
    EXPECT_FALSE(r.Panel(0));
    EXPECT_TRUE(r.tut->SniperZoomInAndZoomOutSlider);
    r.Step(0.9f);  // the gate is still shut
    EXPECT_FALSE(r.Hand(1));
    r.Step(0.2f);
    // Without voice the slider step shows once the gate opens; with voice it waits for the zoom line.
    EXPECT_EQ(r.Hand(1), !voice);
    EXPECT_EQ(r.VoiceRunning(), voice);
    r.Step(1.0f);
    EXPECT_TRUE(r.Hand(1));
    EXPECT_TRUE(r.Panel(1));
    EXPECT_FALSE(r.Panel(0));
    EXPECT_EQ(r.Line(2), voice);
    EXPECT_FALSE(r.Line(1));  // silenced

    r.MoveSlider(2);
    EXPECT_EQ(r.gun->IndexZoom, 2);
    EXPECT_FALSE(r.tut->SniperZoomInAndZoomOutSlider);
    EXPECT_FALSE(r.Hand(1));

    // Looking at the wall keeps the fire step shut and shows the aim hint.
    r.Step(0.2f);
    EXPECT_FALSE(r.tut->SniperFireButton);
    EXPECT_TRUE(r.AimHint());
    r.TurnToBoss();
    r.Step(0.05f);
    EXPECT_TRUE(r.tut->SniperFireButton);
    EXPECT_TRUE(r.Hand(2));  // the aim check points at the fire button at once
    EXPECT_FALSE(r.Panel(2));
    r.Step(1.0f);  // the gate has opened
    if (voice) {
      // The slider line still runs: the fire step waits for it.
      EXPECT_TRUE(r.VoiceRunning());
      EXPECT_FALSE(r.Panel(2));
      EXPECT_FALSE(r.Line(3));
      r.Step(0.8f);
      EXPECT_FALSE(r.Line(2));
      EXPECT_TRUE(r.Line(3));
      EXPECT_FALSE(r.AimHint());
      EXPECT_FALSE(r.Panel(2));  // shown 0.8 s after the fire line starts
      r.Step(0.8f);
    }
    EXPECT_TRUE(r.Panel(2));
    EXPECT_TRUE(r.Hand(2));

    // Off the target: fire pointer gone, aim hint back; on it again: pointer back.
    r.TurnToWall();
    r.Step(0.05f);
    EXPECT_FALSE(r.tut->SniperFireButton);
    EXPECT_FALSE(r.Hand(2));
    EXPECT_TRUE(r.AimHint());
    r.TurnToBoss();
    r.Step(0.05f);
    EXPECT_TRUE(r.Hand(2));

    r.gun->Shoot();
    EXPECT_TRUE(r.Panel(4));
    EXPECT_FALSE(r.Hand(2));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(r.On(r.tut->AllButtons, i)) << i;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(r.Hand(i)) << i;
    EXPECT_FALSE(r.gun->Zooming);
    EXPECT_EQ(r.TutorialErrors(), std::vector<std::string>{});
  }
}

enum class Stage { Zoom, Slider, Fire };

struct TapCase {
  const char* name;
  bool voice;
  Stage stage;
  int hand, panel;  // the step's pointer and panel
  bool reshown;
};

// Without voice a shown pointer stays until the player acts, and the second tap shows the
// current step again; with voice the tap is not read.
TEST(SniperTutorial, SecondTapReShowsTheCurrentStepWithoutVoice) {
  const std::vector<TapCase> cases = {
      {"zoom step", false, Stage::Zoom, 0, 0, true},
      {"slider step", false, Stage::Slider, 1, 1, true},
      {"fire step", false, Stage::Fire, 2, 2, true},
      {"zoom step, voice", true, Stage::Zoom, 0, 0, false},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r(c.voice);
    if (c.stage == Stage::Zoom) r.OpenZoomStep();
    if (c.stage == Stage::Slider) r.ToSliderStep();
    if (c.stage == Stage::Fire) r.ToFireStep();
    ASSERT_TRUE(r.Hand(c.hand));
    ASSERT_TRUE(r.Panel(c.panel));

    // The pointer and panel are put away (their own close), then nothing brings them back...
    r.tut->AllHands.at(c.hand)->SetActive(false);
    r.tut->TutorialObjs.at(c.panel)->SetActive(false);
    if (c.stage == Stage::Fire) r.TurnToWall();  // off the target, or the aim check shows the hand again
    r.Step(3);
    if (c.stage == Stage::Fire) r.TurnToBoss();
    r.Step(0.05f);
    EXPECT_FALSE(r.Panel(c.panel));
    // ...but the second tap.
    r.SecondTap();
    EXPECT_EQ(r.Panel(c.panel), c.reshown);
    EXPECT_EQ(r.Hand(c.hand), c.reshown || c.stage == Stage::Fire);
  }
}

struct EarlyZoomCase {
  const char* name;
  bool voice;
  bool zoomButtonInScene;
  bool advances;
};

// With voice the zoom step waits for the dialogue whatever the scene says; without voice the
// scene's flag lets an early zoom complete it.
TEST(SniperTutorial, ZoomBeforeTheDialogueEnds) {
  const std::vector<EarlyZoomCase> cases = {
      {"voice, flag set in the scene", true, true, false},
      {"voice", true, false, false},
      {"no voice, flag set in the scene", false, true, true},
  };
  for (const EarlyZoomCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r(c.voice, c.zoomButtonInScene);
    r.gun->Zoom();
    EXPECT_TRUE(r.gun->Zooming);
    r.Step(1.5f);
    EXPECT_EQ(r.tut->SniperZoomInAndZoomOutSlider, c.advances);
    EXPECT_FALSE(r.Hand(0));
    EXPECT_FALSE(r.Hand(1));
    EXPECT_FALSE(r.Line(1));
    if (c.advances) continue;
    // The tutorial then starts normally once the dialogue is over.
    r.gun->Zoom();
    r.OpenZoomStep();
    EXPECT_TRUE(r.Hand(0));
    EXPECT_TRUE(r.Panel(0));
    EXPECT_TRUE(r.Line(1));
  }
}

// Voice lines that never become the current line (none plays) do not hold the steps back.
TEST(SniperTutorial, StepsGoOnWhenNoVoiceLineEverPlays) {
  Rig r(true, false, false);
  r.ToSliderStep();
  EXPECT_EQ(PlayerCharacterSpeak::Instance.get(), nullptr);
  EXPECT_TRUE(r.Hand(1));
  EXPECT_TRUE(r.Line(2));
  r.MoveSlider(1);
  r.TurnToBoss();
  r.Step(1.1f);
  EXPECT_TRUE(r.Line(3));
  r.Step(0.9f);
  EXPECT_TRUE(r.Panel(2));
  EXPECT_EQ(r.TutorialErrors(), std::vector<std::string>{});
}

// The level-start dialogue's last line hands over to the tutorial.
TEST(SniperTutorial, DialogueLastLineStartsTheZoomStep) {
  Rig r(true);
  auto* dialogue = Obj("Dialogue").With<game::DialogueHandling>().Build()->GetComponent<game::DialogueHandling>();
  dialogue->Text = {"Take the rifle."};
  dialogue->NextButton();
  r.Step(0.9f);
  EXPECT_FALSE(r.tut->RunUpdateFORCharacterSpeak);
  r.Step(0.2f);
  EXPECT_TRUE(r.tut->SniperZoomButton);
  EXPECT_TRUE(r.tut->RunUpdateFORCharacterSpeak);
  EXPECT_TRUE(r.Hand(0));
  EXPECT_TRUE(r.Line(1));
}

enum class Hit { OwnCollider, BodyPart };

struct ShotCase {
  const char* name;
  Hit hit;
  const char* targetName;
  bool slowMoo;
  bool ends;         // the tutorial's last panel and the HUD buttons come back
  bool zoomingAfter;
  int indexZoom;
};

// The shot at the target finishes the tutorial; the scope follows the kind of hit.
TEST(SniperTutorial, ShotAtTheTargetFinishesIt) {
  const std::vector<ShotCase> cases = {
      {"own collider", Hit::OwnCollider, "Boss", true, true, false, 3},
      {"body part", Hit::BodyPart, "Boss", true, true, false, 1},
      {"someone else", Hit::OwnCollider, "Rifleman", true, false, true, 1},
      {"target without slow motion", Hit::OwnCollider, "Boss", false, false, true, 1},
  };
  for (const ShotCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r(false);
    r.gun->bulletTimeController =
        Obj("BulletTime").With<game::BulletTimeController>().Build()->GetComponent<game::BulletTimeController>();
    // The HUD slider: its third child carries the slider the shot resets.
    GameObject* zoomSlider =
        Obj("ZoomSlider").Children({Obj("Minus"), Obj("Plus"), Obj("Slider").With<engine::Slider>()}).Build();
    auto* inner = zoomSlider->transform()->GetChild(2)->GetComponent<engine::Slider>();
    inner->SetMaxValue(4);
    r.gun->ZOOMSlider = zoomSlider;
    r.gun->ZoomFOVLists = {40, 20, 10, 5};
    r.ToFireStep();  // zoomed at step 1, looking at "Boss"

    // Something else stands in front of "Boss".
    GameObject* t = Obj(c.targetName).At({0, 0, 3}).With<engine::BoxCollider>([](engine::BoxCollider& b) {
                      b.size = {1, 6, 0.5f};
                    }).Build();
    GameObject* soldier = t;
    if (c.hit == Hit::BodyPart) {
      soldier = Obj("Soldier").At({40, 0, 0}).Build();
      t->AddComponent<game::HitAtBodyPart>()->ParentObj = soldier;
    }
    soldier->AddComponent<game::CharacterStats>();
    soldier->AddComponent<game::EnemyAI>()->SlowMoo = c.slowMoo;
    r.Step(0.05f);
    soldier->GetComponent<game::CharacterStats>()->health = 100;
    ASSERT_TRUE(r.gun->Zooming);

    r.gun->Shoot();
    EXPECT_FALSE(r.gun->FireProjectile);  // 3 m: an ordinary shot either way
    EXPECT_EQ(r.Panel(4), c.ends);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.On(r.tut->AllButtons, i), c.ends) << i;
    // Left on only where the aim check still sees a "Boss" and the shot did not finish.
    EXPECT_EQ(r.Hand(2), !c.ends && std::string(c.targetName) == "Boss");
    EXPECT_EQ(r.gun->Zooming, c.zoomingAfter);
    EXPECT_EQ(zoomSlider->activeSelf(), c.zoomingAfter);
    EXPECT_EQ(r.gun->IndexZoom, c.indexZoom);
  }
}

}  // namespace
}  // namespace sniper_tutorial_test
