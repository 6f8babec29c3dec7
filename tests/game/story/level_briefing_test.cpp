// The level-start briefing of the shipped scene "1", started by the level's dispatcher: its lines
// typed from the level's keys in the chosen language, voiced in English and Chinese, one camera
// shot per line, the next button advancing, and the level handed to the player after the last.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
#include "game/ai/EnemiesManager.h"
#include "game/core/OptimzeCodeForPlayer2.h"
#include "game/missions/TempGameManager.h"
#include "game/player/FPSPlayer.h"
#include "game/story/CameraPositioningAccordingToDialogue.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"
#include "game/story/DialogueHandling.h"
#include "support/Briefing.h"
#include "game/story/CutsceneHelpers.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/scene/Assets.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

class LevelBriefing : public ::testing::Test {
 protected:
  // Loads scene "1" for a soldier level in a language (its system-language number and name).
  void Load(int level, int locale, const std::string& language) {
    PlayerPrefs::SetInt("SoldierMode", 1);
    PlayerPrefs::SetInt("LevelSelected", level);
    PlayerPrefs::SetInt("locale", locale);
    PlayerPrefs::SetString("Language", language);
    w.world().LoadSceneNow("1");
    GameObject* obj = GameObject::Find("Dialogue");
    ASSERT_NE(obj, nullptr);
    dialogue = obj->GetComponent<DialogueHandling>();
    ASSERT_NE(dialogue, nullptr);
    box = obj->transform()->GetChild(0)->gameObject();
    line = dialogue->TextObj->GetComponent<engine::Text>();
    next = dialogue->NextButtonObj.get();
    sound = GameObject::Find("Sound Effects")->GetComponent<engine::AudioSource>();
    canvas = GameObject::Find("Briefing Canvas");
    framing = GameObject::Find("Dialogue Camera Positions");
    loading = obj->transform()->Find("Loading")->gameObject();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(framing, nullptr);
  }
  // The text a key has in the loaded language, as a label shows it.
  static std::string Line(const std::string& key) { return Localize::DisplayText(Localize::GetLocalizedString(key)); }
  void Press() { ASSERT_TRUE(next->GetComponent<engine::Button>()->Click()); }
  GameObject* Shot(int n) { return framing->transform()->Find("Shot " + std::to_string(n))->gameObject(); }
  float PlayerFarClip() { return FPSPlayer::Instance->mainCamTransform->gameObject()->GetComponent<engine::Camera>()->farClipPlane; }

  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  DialogueHandling* dialogue = nullptr;
  GameObject* box = nullptr;
  engine::Text* line = nullptr;
  GameObject* next = nullptr;
  engine::AudioSource* sound = nullptr;
  GameObject* canvas = nullptr;
  GameObject* framing = nullptr;
  GameObject* loading = nullptr;
};

TEST_F(LevelBriefing, LevelOneTypesItsLinesOverItsShotsAndHandsTheLevelOverAfterTheLast) {
  Load(1, 10, "English");
  w.StepFrames(1);
  GameObject* hud = GameObject::Find("Level HUD");
  GameObject* camera = framing->transform()->Find("Dialogue Camera")->gameObject();
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(box->activeSelf()) << "the box waits for the scene to settle";
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_FLOAT_EQ(PlayerFarClip(), 2);
  EXPECT_FALSE(TempGameManager::CutsceneOver);

  w.StepSeconds(0.4f);
  EXPECT_TRUE(Shot(1)->activeSelf());
  EXPECT_FALSE(Shot(2)->activeSelf());
  const engine::Vector3 shotStart = camera->transform()->position();
  w.StepSeconds(1);
  EXPECT_NE(camera->transform()->position(), shotStart) << "the shot moves the camera";

  w.StepSeconds(0.7f);  // 2.1 s: the first line types
  EXPECT_TRUE(box->activeSelf());
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_FALSE(hud->activeSelf());
  const std::string first = Line("leveloo");
  ASSERT_FALSE(first.empty());
  EXPECT_LT(line->text.size(), first.size());
  EXPECT_EQ(first.compare(0, line->text.size(), line->text), 0) << line->text;
  EXPECT_FALSE(next->activeSelf()) << "the button waits for the typing";
  EXPECT_EQ(sound->PlayCount("Line1"), 1) << "the English voice of line 1";

  w.StepSeconds(4);
  EXPECT_EQ(line->text, first);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_FALSE(dialogue->GetComponent<engine::AudioSource>()->enabled()) << "the typing sound stops";

  Press();
  EXPECT_EQ(dialogue->Counter, 1);
  EXPECT_TRUE(Shot(2)->activeSelf());
  EXPECT_FLOAT_EQ(PlayerFarClip(), 120) << "every press gives the view its distance";
  EXPECT_FALSE(TempGameManager::CutsceneOver);
  EXPECT_EQ(sound->PlayCount("Line2"), 1);
  w.StepSeconds(1.1f);
  EXPECT_EQ(next->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text, Line("ok"))
      << "the last line's button reads ok";
  w.StepSeconds(4);
  EXPECT_EQ(line->text, Line("levelot"));

  Press();
  EXPECT_TRUE(TempGameManager::CutsceneOver);
  EXPECT_TRUE(OptimzeCodeForPlayer2::RunUpdate);
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_FALSE(camera->activeInHierarchy()) << "the dialogue camera goes with the briefing";
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_FLOAT_EQ(TempGameManager::Instance->HUDCanvas->GetComponent<engine::CanvasGroup>()->alpha(), 1);
  EXPECT_TRUE(TempGameManager::Instance->Control->GetComponent<OptimzeCodeForPlayer2>()->enabled());
  EXPECT_FALSE(w.HasError("")) << w.Errors().front();
}

TEST_F(LevelBriefing, TheVoiceAndTheNextButtonFollowTheLanguage) {
  struct Case {
    const char* language;
    int locale;
    const char* clip;       // voice of line 1, "" for none
    float buttonAt;         // seconds after the line starts when the button shows
    bool dropChineseClips;  // a scene without Chinese voice
  } cases[] = {
      {"English", 10, "Line1", -1, false},            // when the typing ends
      {"German", 15, "", -1, false},                  // no voice; when the typing ends
      {"ChineseSimplified", 40, "Line1_Chinese", 4.0f, false},  // clip length minus 1 s
      {"ChineseTraditional", 41, "Line1_Chinese", 4.0f, false},
      {"ChineseSimplified", 40, "", 0.0f, true},      // no clip: at once, never stuck
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.dropChineseClips ? " without clips" : ""));
    Load(5, c.locale, c.language);
    if (c.dropChineseClips) dialogue->ChineseClip.clear();
    w.StepSeconds(2.05f);
    ASSERT_TRUE(box->activeSelf());
    const std::string first = Line("levelfio");
    EXPECT_EQ(Localize::currentLanguage, c.language);
    if (*c.clip) {
      EXPECT_EQ(sound->PlayCount(c.clip), 1);
    } else {
      EXPECT_EQ(sound->PlayCount("Line1") + sound->PlayCount("Line1_Chinese"), 0);
    }
    if (c.buttonAt < 0) {
      // English and others: typing of the line at 0.04 s a character shows the button.
      w.StepSeconds(0.5f);
      EXPECT_FALSE(next->activeSelf());
      w.StepSeconds(5);
      EXPECT_EQ(line->text, first);
      EXPECT_TRUE(next->activeSelf());
    } else {
      if (c.buttonAt > 0) {
        w.StepSeconds(c.buttonAt - 0.2f);
        EXPECT_EQ(line->text, first) << "typing is done";
        EXPECT_FALSE(next->activeSelf()) << "but in Chinese the voice shows the button";
      }
      w.StepSeconds(0.4f);
      EXPECT_TRUE(next->activeSelf());
    }
  }
}

TEST_F(LevelBriefing, TheNumberOfLinesSetsThePressThatEndsIt) {
  struct Case {
    int lines;
    bool okOnButton;  // the press before the last switches the button to ok
  } cases[] = {{0, false}, {1, false}, {3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Load(1, 10, "English");
    dialogue->Text.assign(static_cast<std::size_t>(c.lines), "");
    w.StepSeconds(2.1f);
    if (c.lines == 0) {
      // Nothing to show or press: handed over at once.
      EXPECT_TRUE(TempGameManager::CutsceneOver);
      EXPECT_FALSE(canvas->activeSelf());
      continue;
    }
    for (int press = 1; press < c.lines; ++press) {
      w.StepSeconds(5);
      Press();
      EXPECT_FALSE(TempGameManager::CutsceneOver) << "press " << press;
    }
    w.StepSeconds(5);
    // Three lines and two shots: the third line still types, over the last shot.
    if (c.lines == 3) {
      EXPECT_EQ(line->text, Line("levelot"));
    }
    const std::string label = next->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text;
    EXPECT_EQ(label == Line("ok"), c.okOnButton) << label;
    Press();
    EXPECT_TRUE(TempGameManager::CutsceneOver);
    EXPECT_EQ(dialogue->Counter, c.lines);
    EXPECT_FALSE(w.HasError("")) << w.Errors().front();
  }
}

// Every press, not only the last: the wave mission starts with the soldier lists emptied first
// (outside sniper mode), and the object hidden on each press goes.
TEST_F(LevelBriefing, ThePressOnTheFirstLineStartsTheWavesAndHidesItsObject) {
  Load(5, 10, "English");
  GameObject* waves = GameObject::Create("Waves");
  auto* mission = waves->AddComponent<KillAllEnemies_EnemiesInstantiatingMission>();
  mission->SetEnabled(false);
  GameObject* hidden = GameObject::Create("Hidden On Press");
  dialogue->killAllEnemies_EnemiesInstantiatingMission = mission;
  dialogue->DisableObj2 = hidden;
  w.StepSeconds(6);
  ASSERT_NE(EnemiesManager::Instance.get(), nullptr);
  EXPECT_FALSE(EnemiesManager::Instance->AllEnemies.empty()) << "the level's soldiers are listed";
  EXPECT_FALSE(mission->enabled());
  Press();
  EXPECT_EQ(dialogue->Counter, 1);
  EXPECT_TRUE(mission->enabled());
  EXPECT_TRUE(EnemiesManager::Instance->AllEnemies.empty());
  EXPECT_TRUE(EnemiesManager::Instance->overrideUpdateOrder.empty());
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_FALSE(TempGameManager::CutsceneOver);
}

// The aircraft story of a level starts from the briefing's end, after its own delay.
TEST_F(LevelBriefing, TheEndStartsThePlaneStoryAfterItsDelay) {
  Load(5, 10, "English");
  GameObject* story = GameObject::Create("Plane Story");
  auto* director = story->AddComponent<engine::PlayableDirector>();
  director->playOnAwake = false;
  director->playableAsset = engine::Assets::Load<engine::TimelineAsset>("timelines/Level1Intro");
  auto* plane = story->AddComponent<ActiveObj>();
  plane->PlaneStoryObj = director;
  plane->DelayInPlaneStoryObj = 2;
  dialogue->PlaneStoryObj = plane;
  int plays = 0;
  director->played.AddListener([&](engine::PlayableDirector*) { ++plays; });
  testing_support::PlayThroughBriefing(w);
  EXPECT_TRUE(plane->IsInvoking("activeTimlineObj"));
  EXPECT_EQ(plays, 0) << "not before its delay";
  w.StepSeconds(2.1f);
  EXPECT_FALSE(plane->IsInvoking("activeTimlineObj"));
  EXPECT_EQ(plays, 1);
}

// A key a text resource lacks would leave the label on the line before; every soldier level's
// lines must be there in every shipped language.
TEST(LevelBriefingContent, EverySoldierLevelsLineKeysAreInEveryLanguage) {
  testing_support::TestWorld w;
  std::vector<std::string> languages;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KESTREL_CONTENT_DIR) / "localization"))
    languages.push_back(entry.path().stem().string());
  ASSERT_EQ(languages.size(), 18u);
  for (const std::string& language : languages) {
    Localize::SetCurrentLanguageName(language);
    ASSERT_EQ(Localize::currentLanguage, language);
    for (int level = 1; level <= 36; ++level) {
      for (const std::string& key : {DialogueHandling::FirstLineKey(level, true, false), DialogueHandling::LaterLineKey(level, 1),
                                     DialogueHandling::LaterLineKey(level, 2)}) {
        if (key == " ") continue;
        EXPECT_FALSE(Localize::GetLocalizedString(key).empty()) << language << " level " << level << ": " << key;
      }
    }
    EXPECT_FALSE(Localize::GetLocalizedString("ok").empty()) << language;
  }
}

}  // namespace
}  // namespace game
