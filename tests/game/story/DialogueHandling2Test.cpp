// The tank levels' briefing: the shipped TankMode scene from creation to the hand-over, the keys of
// the ten tank levels, and on a hand-made briefing the tank HUD it hides and gives back, the
// turret, the enemy note and the one-line briefing.
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/SystemLanguage.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/TempGameManager.h"
#include "game/story/CameraPositioningAccordingToDialogue2.h"
#include "game/story/DialogueHandling2.h"
#include "game/story/TypeWriterEffect.h"
#include "game/vehicles/KrellCamera.h"
#include "game/vehicles/TankTurret.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

// The part before the first slash is looked up among the scene's objects and the rest as a path
// below it, which also reaches children that are switched off. A miss is recorded as a failure
// with its path and gives null; callers use the result at once, so the path has to exist.
GameObject* Find(const std::string& path) {
  const size_t cut = path.find('/');
  GameObject* found = GameObject::Find(path.substr(0, cut));
  if (found && cut != std::string::npos) {
    engine::Transform* child = found->transform()->Find(path.substr(cut + 1));
    found = child ? child->gameObject() : nullptr;
  }
  EXPECT_NE(found, nullptr) << path;
  return found;
}

float Alpha(const char* path) { return Find(path)->GetComponent<engine::CanvasGroup>()->alpha(); }

float Near(const Vector3& a, const Vector3& b) { return engine::Distance(a, b); }

constexpr const char* kBox = "Briefing Canvas/Panel/Dialogue/Dialogue Box";

// Plays the shipped scene on one running clock, so the steps add up and their order matters: 0.2,
// 0.4, 2.1 and 3.1 s, then two presses of the real button. Mode, level and language are stored
// before the scene loads, so that the briefing starts with them.
TEST(TankBriefing, TheShippedBriefingFramesTypesAndVoicesItsLinesAndHandsTheTankLevelOver) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  engine::PlayerPrefs::SetInt("TankMode", 1);
  engine::PlayerPrefs::SetInt("LevelSelected", 1);
  engine::PlayerPrefs::SetString("Language", "English");
  Localize::SetCurrentLanguageName("English");
  // Starts away from 1, so the check at the end proves that the hand-over sets the volume.
  engine::AudioListener::volume = 0.3f;
  w.world().LoadSceneNow("TankMode");
  GameObject* camera = Find("Main Camera");
  // Kept from the start, because the hand-over switches this object off and the last checks still
  // need it.
  GameObject* briefingCanvas = Find("Briefing Canvas");
  // Line and point numbers start at 1, as in the scene's object names: Point(2, 1) is the first
  // point of the second group.
  auto Point = [](int line, int point) {
    return Find("Briefing Camera/Line " + std::to_string(line) + "/Point " + std::to_string(point))->transform()->position();
  };
  EXPECT_TRUE(Find("Briefing Canvas/Loading")->activeSelf());
  EXPECT_FALSE(Find(kBox)->activeSelf());
  EXPECT_FALSE(TempGameManager::CutsceneOver);

  // The first group's points: at once, then at 2 and 3 s; the black cover goes after 0.3 s.
  w.StepSeconds(0.2f);
  EXPECT_LT(Near(camera->transform()->position(), Point(1, 1)), 0.01f);
  EXPECT_TRUE(Find("Briefing Canvas/BlackScreen")->activeSelf());
  w.StepSeconds(0.2f);
  EXPECT_FALSE(Find("Briefing Canvas/BlackScreen")->activeSelf());
  w.StepSeconds(1.7f);  // 2.1 s
  EXPECT_LT(Near(camera->transform()->position(), Point(1, 2)), 0.01f);
  EXPECT_FALSE(Find(kBox)->activeSelf()) << "the points pass before the box shows";

  // At 3 s the first line: the tank HUD and the level HUD hidden, the line typed and voiced.
  w.StepSeconds(1.0f);  // 3.1 s
  EXPECT_LT(Near(camera->transform()->position(), Point(1, 3)), 0.01f);
  EXPECT_TRUE(Find(kBox)->activeSelf());
  EXPECT_FALSE(Find("Briefing Canvas/Loading")->activeSelf());
  EXPECT_EQ(Alpha("HUD"), 0);
  EXPECT_EQ(Alpha("Level HUD"), 0);
  engine::AudioSource* voice = SoundEffectsHelper::Instance->audioSource.get();
  ASSERT_TRUE(voice && voice->lastPlayed());
  EXPECT_EQ(voice->lastPlayed()->clip, "tank_briefing_1_en");
  engine::Text* line = Find(std::string(kBox) + "/Line")->GetComponent<engine::Text>();
  GameObject* next = Find(std::string(kBox) + "/Next");
  // Long enough for the typing to finish; only then is the whole text in the label and the next
  // button on.
  w.StepSeconds(4);
  EXPECT_EQ(line->text, Localize::GetLocalizedString("Tleveloo"));
  ASSERT_TRUE(next->activeSelf()) << "the next button shows when the typing ends";

  // The press on line 1 shows the last line: the second group's point and the button's "ok" image.
  ASSERT_TRUE(next->GetComponent<engine::Button>()->Click());
  // Checked without a step in between: the press itself moves the camera, while the text needs
  // time to be typed.
  EXPECT_LT(Near(camera->transform()->position(), Point(2, 1)), 0.01f);
  w.StepSeconds(4);
  EXPECT_EQ(line->text, Localize::GetLocalizedString("Tlevelot"));
  EXPECT_EQ(voice->lastPlayed()->clip, "tank_briefing_2_en");
  ASSERT_TRUE(next->GetComponent<engine::Image>()->sprite);
  EXPECT_EQ(next->GetComponent<engine::Image>()->sprite->GetName(), "ok");
  EXPECT_FALSE(TempGameManager::CutsceneOver);

  // The press on the last line closes the briefing within the click, so no frame is stepped before
  // these checks.
  ASSERT_TRUE(next->GetComponent<engine::Button>()->Click());
  EXPECT_TRUE(TempGameManager::CutsceneOver);
  EXPECT_FALSE(briefingCanvas->activeSelf());
  EXPECT_EQ(Alpha("HUD"), 1);
  EXPECT_EQ(Alpha("Level HUD"), 1);
  EXPECT_FLOAT_EQ(Find("Tank Music")->GetComponent<engine::AudioSource>()->volume, 0.6f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume, 1);
}

// A hand-made briefing: `lines` slots, the tank HUD in its hidden list.
struct TankBriefingRig {
  // Members are built in the order they are declared, so the world and the stored settings have to
  // stay above the objects made in them.
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  GameObject* camera = Obj("Dialogue Camera").At({5, 5, 5}).Build();
  // The first group has no points and the second has one, so a single rig covers both a camera
  // that stays and one that moves.
  GameObject* points = Obj("Points").Children({Obj("Line 1"), Obj("Line 2").Children({Obj("P").At({1, 2, 3})})}).Build();
  GameObject* framing = Obj("Framing").Inactive().Build();
  GameObject* miniMap = Obj("MiniMapCanvas2D").With<engine::Canvas>().Build();
  GameObject* orbit = Obj("Orbit").With<KrellCamera>().Build();
  GameObject* hud = Obj("Tank HUD").With<engine::CanvasGroup>().Build();
  GameObject* joystick = Obj("Joystick").Build();
  GameObject* enemyNote = Obj("Enemy Note").Build();
  TankTurret* turret = Obj("Turret").With<TankTurret>([](TankTurret& t) { t.TurretToZeroRotation = true; })
                           .Build()->GetComponent<TankTurret>();
  GameObject* canvas = nullptr;
  DialogueHandling2* briefing = nullptr;

  explicit TankBriefingRig(int lines, int level = 1) {
    engine::PlayerPrefs::SetInt("LevelSelected", level);
    engine::PlayerPrefs::SetString("Language", "French");  // no voice: the presses alone drive it
    // The component is added to an inactive object and switched on after its groups and camera are
    // set, so it never starts with empty fields.
    auto* frame = framing->AddComponent<CameraPositioningAccordingToDialogue2>();
    frame->DialoguePositions = {points->transform()->GetChild(0)->gameObject(),
                                points->transform()->GetChild(1)->gameObject()};
    frame->CameraObj = camera;
    framing->SetActive(true);
    // "Dialogue" stays inactive while its components are added and wired; the constructor switches
    // it on as its last step, which starts the briefing.
    canvas = Obj("Briefing Canvas").Children({Obj("Panel").Children({Obj("Dialogue").Inactive().Children({Obj("Box").Children(
                 {Obj("Image"), Obj("Label").With<engine::Text>().With<Localize>(), Obj("Next").With<engine::Image>()})})})})
                 .Build();
    GameObject* dialogue = canvas->transform()->Find("Panel/Dialogue")->gameObject();
    GameObject* box = dialogue->transform()->GetChild(0)->gameObject();
    dialogue->AddComponent<TypeWriterEffect>()->delay = 0;
    briefing = dialogue->AddComponent<DialogueHandling2>();
    briefing->ImageObj = box->transform()->GetChild(0)->gameObject();
    briefing->TextObj = box->transform()->GetChild(1)->gameObject();
    briefing->NextButtonObj = box->transform()->GetChild(2)->gameObject();
    briefing->CameraObjPos = framing;
    // The number of entries sets the number of lines: with two, the first press shows the second
    // line and the second press closes the briefing.
    briefing->Text.assign(lines, "");
    // Each object is hidden in its own way: the map's canvas and the orbit camera are disabled,
    // the HUD's alpha goes to 0 and the joystick, with none of these components, is switched off.
    // The null entry has to be passed over.
    briefing->ObjectWhichYouWantToDisable = {miniMap, orbit, hud, joystick, nullptr};
    briefing->EnemyTextObj = enemyNote;
    briefing->OkTexture = &ok;
    briefing->tankTurret = turret;
    dialogue->SetActive(true);
  }
  // Although declared below the constructor, it is already built when the constructor body takes
  // its address.
  engine::Sprite ok{"ok"};
  void Press() { briefing->NextButton(); }
};

TEST(TankBriefing, ItHidesTheTankHudByComponentAndGivesItBackWithTheTurret) {
  TankBriefingRig r(2);
  // The lead-in lasts 3 s even with no points to show, so 3.1 s is just after the first line opens
  // and the HUD is hidden.
  r.w.StepSeconds(3.1f);
  EXPECT_FALSE(r.miniMap->GetComponent<engine::Canvas>()->enabled());
  EXPECT_TRUE(r.miniMap->activeSelf());
  EXPECT_FALSE(r.orbit->GetComponent<KrellCamera>()->enabled());
  EXPECT_EQ(r.hud->GetComponent<engine::CanvasGroup>()->alpha(), 0);
  EXPECT_FALSE(r.joystick->activeSelf());
  EXPECT_LT(Near(r.camera->transform()->position(), {5, 5, 5}), 0.01f) << "a first group without points keeps the camera";

  // The first press only moves on to the second line: the note goes, but the turret is still held
  // at zero. The second press ends the briefing and releases it.
  r.Press();
  EXPECT_LT(Near(r.camera->transform()->position(), {1, 2, 3}), 0.01f);
  EXPECT_FALSE(r.enemyNote->activeSelf()) << "a press on a middle line already hides the enemy note";
  EXPECT_TRUE(r.turret->TurretToZeroRotation);
  r.Press();
  EXPECT_TRUE(TempGameManager::CutsceneOver);
  EXPECT_FALSE(r.canvas->activeSelf());
  EXPECT_TRUE(r.miniMap->GetComponent<engine::Canvas>()->enabled());
  EXPECT_TRUE(r.orbit->GetComponent<KrellCamera>()->enabled());
  EXPECT_EQ(r.hud->GetComponent<engine::CanvasGroup>()->alpha(), 1);
  EXPECT_TRUE(r.joystick->activeSelf());
  EXPECT_FALSE(r.turret->TurretToZeroRotation);
}

TEST(TankBriefing, AOneLineBriefingClosesOnItsPressAndNeverShowsOk) {
  TankBriefingRig r(1);
  r.w.StepSeconds(3.1f);
  r.Press();
  EXPECT_TRUE(TempGameManager::CutsceneOver);
  // Time runs on after the close, so a late change of the button's picture would show up here.
  r.w.StepSeconds(2);
  EXPECT_FALSE(r.briefing->NextButtonObj->GetComponent<engine::Image>()->sprite);
}

TEST(TankBriefing, InChineseTheNextButtonShowsASecondBeforeTheVoiceEnds) {
  TankBriefingRig r(2);
  // The rig's constructor stores French, so the language has to be changed after it and before the
  // first line starts at 3 s.
  engine::PlayerPrefs::SetString("Language", "ChineseSimplified");
  // the stored choice: every label switched on reloads it
  engine::PlayerPrefs::SetInt("locale", engine::SystemLanguageFromName("ChineseSimplified"));
  // The button's delay is the clip length less one second: 2.5 - 1 = 1.5 s for the first, while
  // 0.5 - 1 is below zero and means no wait.
  engine::AudioClip first("first_zh", 2.5f), second("second_zh", 0.5f);
  r.briefing->ChineseClip = {&first, &second};
  GameObject* sounds = Obj("Sounds").With<engine::AudioSource>().With<SoundEffectsHelper>().Build();
  SoundEffectsHelper::Instance->audioSource = sounds->GetComponent<engine::AudioSource>();
  GameObject* next = r.briefing->NextButtonObj.get();
  // The rig builds the button switched on, so it is hidden by hand; only the briefing can then
  // bring it back.
  next->SetActive(false);
  r.w.StepSeconds(3.05f);
  ASSERT_TRUE(sounds->GetComponent<engine::AudioSource>()->lastPlayed());
  EXPECT_EQ(sounds->GetComponent<engine::AudioSource>()->lastPlayed()->clip, "first_zh");
  // The voice starts at 3 s. This step ends at 4.45 s, 1.45 s into it and still too early; the
  // next ends at 4.65 s, past the 1.5 s mark.
  r.w.StepSeconds(1.4f);
  EXPECT_FALSE(next->activeSelf());
  r.w.StepSeconds(0.2f);
  EXPECT_TRUE(next->activeSelf()) << "1.5 s into a 2.5 s voice";
  // Hidden again, so that the check after the press cannot pass on the first line's button.
  next->SetActive(false);
  r.Press();
  r.w.StepFrames(2);
  EXPECT_TRUE(next->activeSelf()) << "a voice under a second shows it at once";
  ASSERT_TRUE(sounds->GetComponent<engine::AudioSource>()->lastPlayed());
  EXPECT_EQ(sounds->GetComponent<engine::AudioSource>()->lastPlayed()->clip, "second_zh");
}

// The columns are the keys for the first line, a middle line and the last of four. Only levels 3
// and 4 have a separate key for the last line; the others repeat the middle one. A null row means
// that no key is set.
TEST(TankBriefing, EachTankLevelHasItsKeysAndOtherNumbersGiveASpace) {
  struct Case {
    int level;
    const char* first;
    const char* second;
    const char* third;
  } cases[] = {
      {1, "Tleveloo", "Tlevelot", "Tlevelot"},     {2, "Tlevelto", "Tleveltt", "Tleveltt"},
      {3, "Tleveltro", "Tleveltrt", "Tlevelttt"},  {4, "Tlevelfo", "Tlevelfot", "Tlevelfott"},
      {5, "Tlevelfio", "Tlevelfit", "Tlevelfit"},  {6, "Tlevelso", "Tlevelst", "Tlevelst"},
      {7, "Tlevelseo", "Tlevelset", "Tlevelset"},  {8, "Tleveleo", "Tlevelet", "Tlevelet"},
      {9, "Tlevelno", "Tlevelnt", "Tlevelnt"},     {10, "Tleveleo", "Tleveltet", "Tleveltet"},
      {0, nullptr, nullptr, nullptr},              {11, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    TankBriefingRig r(4, c.level);
    Localize* label = r.briefing->TextObj->GetComponent<Localize>();
    // A marker that is no real key: if it is still there after a call, the level number left the
    // label alone.
    label->localizationKey = "none";
    const std::string first = r.briefing->BeforeNextLocalization();
    EXPECT_EQ(label->localizationKey, c.first ? c.first : "none");
    // The counter is set by hand to pick the line, so the lookups run without presses or waiting.
    // With four lines, 1 is a middle line and 3 is the last.
    r.briefing->Counter = 1;
    const std::string second = r.briefing->AfterNextLocalization();
    EXPECT_EQ(label->localizationKey, c.second ? c.second : "none");
    r.briefing->Counter = 3;
    const std::string third = r.briefing->AfterNextLocalization();
    EXPECT_EQ(label->localizationKey, c.third ? c.third : "none");
    if (!c.first) {
      EXPECT_EQ(first, " ");
      EXPECT_EQ(second, " ");
      EXPECT_EQ(third, " ");
    }
  }
}

}  // namespace
}  // namespace game
