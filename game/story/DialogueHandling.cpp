#include "game/story/DialogueHandling.h"

#include <array>

#include "engine/anim/Animation.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/ai/EnemiesManager.h"
#include "game/core/DialogueDucker.h"
#include "game/core/Localize.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/core/OptimzeCodeForPlayer2.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/TempGameManager.h"
#include "game/missions/TutorialHandling.h"
#include "game/player/FPSPlayer.h"
#include "game/sniper/Gun.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"
#include "game/sniper/Tutorialhandling_Sniper.h"
#include "game/story/CameraPositioningAccordingToDialogue.h"
#include "game/story/CutsceneHelpers.h"
#include "game/story/TypeWriterEffect.h"
#include "game/weapons/PlayerWeapons.h"

namespace game {

namespace {

// Per level 1..36: soldier first line, sniper first line, later lines.
struct LineKeys {
  const char* soldier;
  // A single space means no line; every level from 12 on has one here.
  const char* sniper;
  // Serves every line after the first, except in levels 3 and 4, where LaterLineKey picks by
  // counter.
  const char* later;
};
// Rows are found by position, so their order is the level order: inserting or removing one shifts
// the keys of all levels after it.
constexpr std::array<LineKeys, 36> kLineKeys{{
    {"leveloo", "Sleveloo", "levelot"},
    {"leveltro", "Slevelto", "leveltt"},
    {"levelto", "Sleveltro", "leveltrt"},
    {"levelfo", "Slevelfo", "levelfot"},
    {"levelfio", "Slevelfio", "levelfit"},
    {"levelso", "Slevelso", "levelst"},
    {"levelseo", "Slevelseo", "levelset"},
    {"leveleo", "Sleveleo", "levelet"},
    {"levelno", "Slevelno", "levelnt"},
    {"levelteo", "Slevelteo", "leveltet"},
    {"levelelo", "Slevelelo", "levelelt"},
    {"leveltwo", " ", "leveltwt"},
    {"leveltho", " ", "leveltht"},
    {"levelforo", " ", "levelfort"},
    {"levelfifo", " ", "levelfift"},
    {"levelsixo", " ", "levelsixt"},
    {"levelsevo", " ", "levelsevt"},
    {"leveleigo", " ", "leveleigt"},
    {"levelnino", " ", "levelnint"},
    {"leveltwto", " ", "leveltwtt"},
    {"leveltwtoo", " ", "leveltwtot"},
    {"leveltwtto", " ", "leveltwttt"},
    {"leveltwttro", " ", "leveltwttrt"},
    {"leveltwtfro", " ", "leveltwtfrt"},
    {"leveltwtfio", " ", "leveltwtfit"},
    {"leveltwtsio", " ", "leveltwtsit"},
    {"leveltwtseo", " ", "leveltwtset"},
    {"leveltwteio", " ", "leveltwteit"},
    {"leveltwtnio", " ", "leveltwtnit"},
    {"levelfortyo", " ", "levelfortyt"},
    {"levelthirtyone", " ", "levelfifty"},
    {"levelthirtytwo", " ", " "},
    {"levelthirtythree", " ", " "},
    {"levelthirtyFour", " ", " "},
    {"levelthirtyFive", " ", " "},
    {"levelthirtySix", " ", " "},
}};

const LineKeys* KeysOf(int level) {
  // Levels count from 1 and rows from 0: level 1 reads row 0 and level 36 row 35, while 0 and 37
  // give null, which callers turn into the blank key.
  if (level < 1 || level > static_cast<int>(kLineKeys.size())) return nullptr;
  return &kLineKeys[static_cast<std::size_t>(level - 1)];
}

bool IsChinese(const std::string& language) {
  return language == "ChineseSimplified" || language == "ChineseTraditional";
}

// The soldier's playing distance also serves a level scene started without a stored mode, so
// the view never stays at the dialogue's 2 m.
float PlayingDistance() { return engine::PlayerPrefs::GetInt("SniperMode") == 1 ? 170.0f : 120.0f; }

// Fades the object without deactivating it; one that has no CanvasGroup is left as it is.
void SetGroupAlpha(engine::GameObject& obj, float alpha) {
  if (auto* group = obj.GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

// Touches only the images of direct children with these five names. The objects stay active, so
// the same walk with alpha 1 brings them back.
void SetVehicleControlsAlpha(engine::GameObject& canvas, float alpha) {
  engine::Transform* t = canvas.transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* child = t->GetChild(i)->gameObject();
    const std::string& name = child->GetName();
    if (name == "Gas" || name == "Brake" || name == "Right" || name == "Left" || name == "Steering Wheel") {
      if (auto* image = child->GetComponent<engine::Image>()) image->color.a = alpha;
    }
  }
}

// Alpha alone would leave unseen buttons that still take touches, so the raycaster is switched
// together with it. The canvas object itself stays active.
void SetTouchControls(engine::GameObject& canvas, bool on) {
  if (auto* raycaster = canvas.GetComponentInChildren<engine::GraphicRaycaster>(true)) raycaster->SetEnabled(on);
  if (auto* group = canvas.GetComponentInChildren<engine::CanvasGroup>(true)) group->SetAlpha(on ? 1.0f : 0.0f);
}

// Only a missing Animation is tolerated; the reference itself must be set, as it is followed
// unchecked.
void Play(const engine::Ref<engine::GameObject>& obj, const char* clip) {
  if (auto* anim = obj->GetComponent<engine::Animation>()) anim->Play(clip);
}

}  // namespace

// Soldier wins if both modes are set. Level 5 gives "levelfio" for a soldier and "Slevelfio" for a
// sniper; with neither mode, or a level outside the table, the result is the blank key.
std::string DialogueHandling::FirstLineKey(int level, bool soldier, bool sniper) {
  const LineKeys* keys = KeysOf(level);
  if (!keys) return " ";
  if (soldier) return keys->soldier;
  if (sniper) return keys->sniper;
  return " ";
}

// Levels 3 and 4 have two different later lines: in level 3, counter 1 gives "leveltrt" and
// counter 2 or more "levelttt". Other levels repeat one key, so level 5 gives "levelfit" for any
// counter.
std::string DialogueHandling::LaterLineKey(int level, int counter) {
  if (level == 3) return counter == 1 ? "leveltrt" : "levelttt";
  if (level == 4) return counter == 1 ? "levelfot" : "levelfott";
  const LineKeys* keys = KeysOf(level);
  return keys ? keys->later : " ";
}

// Hides the on-screen controls through alpha and raycaster until Restore turns them on again.
void DialogueHandling::awakeInit() {
  if (TouchControlsCanvas) SetTouchControls(*TouchControlsCanvas, false);
}

void DialogueHandling::Init() {
  // Scenes without a briefing carry one without lines: the level is handed over at once.
  if (Text.empty()) {
    // Same order as on the last button press: the level is restored first, then the per-press work
    // runs.
    Restore();
    EveryPress();
    return;
  }
  DisableObjInList();
  if (EnableObj) EnableObj->SetActive(true);
  if (FPSPlayer* player = FPSPlayer::Instance.get(); player && player->mainCamTransform) {
    // Nothing farther than 2 units from the player's camera is drawn behind the briefing. The
    // first EveryPress lifts this, not just the last one.
    if (auto* cam = player->mainCamTransform->gameObject()->GetComponent<engine::Camera>()) cam->farClipPlane = 2;
  }
  // The briefing panel, child 0, stays hidden for these 2 seconds and AfterLoading shows it again,
  // so this object needs at least one child.
  Invoke("AfterLoading", 2);
  transform()->GetChild(0)->gameObject()->SetActive(false);
  if (BlackScreen) {
    // The black screen goes after 0.3 s, well before the first line at 2 s. If both modes are
    // stored as 1, the second call merely hides it again.
    if (engine::PlayerPrefs::GetInt("SniperMode") == 1) Invoke("DisableBlackScreen", 0.3f);
    if (engine::PlayerPrefs::GetInt("SoldierMode") == 1) Invoke("DisableBlackScreen", 0.3f);
  }
}

// One-way: Restore never reads this list, so an object that has to return afterwards must be
// brought back by some other route.
void DialogueHandling::DisableObjInList() {
  for (const auto& obj : DisableObjs)
    if (obj) obj->SetActive(false);
}

void DialogueHandling::DisableBlackScreen() { BlackScreen->SetActive(false); }

void DialogueHandling::AfterLoading() {
  // An exception from the ads service must not stop the briefing, since everything that shows the
  // first line comes after it.
  try {
    if (AdsManager_Mediation::Instance)
      AdsManager_Mediation::Instance->HideBanner(AdsManager_Mediation::BannerType::LargeBannerType);
  } catch (const std::exception&) {
  }
  transform()->GetChild(0)->gameObject()->SetActive(true);
  Loading->SetActive(false);
  // Each name has its own way of hiding, and Restore has to mirror it: the minimap and vehicle
  // controls turn transparent but stay active, "FPS Main" is left alone, and the rest are
  // deactivated. Empty entries are skipped.
  for (const auto& entry : ObjectWhichYouWantToDisable) {
    engine::GameObject* obj = entry.get();
    if (!obj) continue;
    const std::string& name = obj->GetName();
    if (name == "MiniMapCanvas2D")
      SetGroupAlpha(*obj, 0);
    else if (name == "VehicleControlsCanvas")
      SetVehicleControlsAlpha(*obj, 0);
    else if (name != "FPS Main")
      obj->SetActive(false);
  }
  OnAnimation();
  // ShowLine uses this pointer unchecked, so it must be fetched before the first line is shown.
  typeWriter = GetComponent<TypeWriterEffect>();
  // Replaces whatever text the entry held; at() is in range because Init returns early on an empty
  // list.
  Text.at(0) = BeforeNextLocalization();
  ShowLine(Text.at(0));
  StringForSpeaking();
}

void DialogueHandling::ShowLine(const std::string& text) {
  typeWriter->ShowText(text, TextObj->GetComponent<engine::Text>());
}

void DialogueHandling::OnAnimation() {
  Play(ImageObj, "ImageOnn");
  Play(HeadingObj, "HeadingOn");
}

// Slides the next button out as well, which OnAnimation does not bring back; Next1 does that.
void DialogueHandling::OffAnimation() {
  Play(ImageObj, "ImageOfff");
  Play(NextButtonObj, "NextOff");
  Play(HeadingObj, "HeadingOff");
}

// The blank key is returned as it is, so a level without a line shows a space and never reaches
// the Localize component, which TextObj must otherwise carry.
std::string DialogueHandling::Lookup(const std::string& key) {
  if (key == " ") return key;
  return TextObj->GetComponent<Localize>()->LocalizeText(key);
}

std::string DialogueHandling::BeforeNextLocalization() {
  const int level = engine::PlayerPrefs::GetInt("LevelSelected");
  const bool soldier = engine::PlayerPrefs::GetInt("SoldierMode") != 0;
  const bool sniper = engine::PlayerPrefs::GetInt("SniperMode") != 0;
  return Lookup(FirstLineKey(level, soldier, sniper));
}

// Counter must already point at the new line, so NextButton raises it before calling this.
std::string DialogueHandling::AfterNextLocalization() {
  return Lookup(LaterLineKey(engine::PlayerPrefs::GetInt("LevelSelected"), Counter));
}

// Voices line Counter in English or Chinese; for any other language it does nothing.
void DialogueHandling::StringForSpeaking() {
  const auto line = static_cast<std::size_t>(Counter);
  if (Localize::currentLanguage == "English") {
    try {
      DialogueDucker::Instance->CutsceneVoiceOverVolumeLow();
      // A line beyond the end of Clip makes at() throw, and the catch leaves it silent while the
      // text goes on.
      SoundEffectsHelper::Instance->SoundFunc(Clip.at(line));
    } catch (const std::exception&) {
    }
  } else if (IsChinese(engine::PlayerPrefs::GetString("Language"))) {
    // In Chinese only the voice shows the next button, so a missing clip or sound service must
    // not keep it hidden: the button then comes at once.
    float showAfter = 0;
    try {
      // The bounds test gives null instead of throwing, so a line without a clip keeps the delay
      // at 0.
      const engine::AudioClip* clip = line < ChineseClip.size() ? ChineseClip[line].get() : nullptr;
      // The button appears one second before the voice ends: a 6 s clip shows it after 5 s.
      if (clip) showAfter = clip->length - 1;
      DialogueDucker::Instance->CutsceneVoiceOverVolumeLow();
      SoundEffectsHelper::Instance->SoundFunc(ChineseClip.at(line));
    } catch (const std::exception&) {
    }
    Invoke("Next1", showAfter);
  }
}

void DialogueHandling::Next1() {
  NextButtonObj->SetActive(true);
  Play(NextButtonObj, "NextOn");
}

// No texture is touched: the button's Localize is given the key "ok", which marks the last line.
void DialogueHandling::ChangeTexture() {
  NextButtonObj->GetComponentInChildren<Localize>(true)->LocalizeText("ok");
}

void DialogueHandling::NextButton() {
  ++Counter;
  if (Counter < static_cast<int>(Text.size())) {
    CameraObjPos->GetComponent<CameraPositioningAccordingToDialogue>()->NextPosition();
    OffAnimation();
    // The panel slides out at once and back in a second later, while the new text is already being
    // typed.
    Invoke("OnAnimation", 1);
    Text.at(static_cast<std::size_t>(Counter)) = AfterNextLocalization();
    ShowLine(Text.at(static_cast<std::size_t>(Counter)));
    StringForSpeaking();
  } else {
    Restore();
  }
  EveryPress();
}

// Hands the level over. Nearly every reference is optional because different levels fill in
// different ones, so each is tested before use.
void DialogueHandling::Restore() {
  // A scene without the ducker still gets its level back.
  if (DialogueDucker::Instance) DialogueDucker::Instance->CutsceneVoiceOverDone();
  if (CameraObjPos) {
    if (auto* framing = CameraObjPos->GetComponent<CameraPositioningAccordingToDialogue>()) {
      // The player's listener is given back only where the briefing camera was set to take it
      // over.
      if (framing->ThisCameraAudioListenerEnable_AndDisapleThePlayerOne) framing->SetPlayerListener(true);
      if (engine::PlayerPrefs::GetInt("LevelSelected") == 8) framing->EnablePlayer();
    }
  }
  if (DisableObj) DisableObj->SetActive(false);
  if (fpsInputController) fpsInputController->SetEnabled(true);
  if (gunMecanim) gunMecanim->SetEnabled(true);
  if (PlaneStoryObj) PlaneStoryObj->ActivePlaneStory();
  if (optimizeCodeForPlayer2) {
    optimizeCodeForPlayer2->SetEnabled(true);
    OptimzeCodeForPlayer2::RunUpdate = true;
  }
  TempGameManager* level = TempGameManager::Instance.get();
  if (level && level->HUDCanvas) SetGroupAlpha(*level->HUDCanvas, 1);
  if (SelectDifficulty) SelectDifficulty->SetActive(true);
  if (VehicleControlsCanvas) {
    if (auto* group = VehicleControlsCanvas->GetComponent<engine::CanvasGroup>()) {
      // All three are needed: a group that is visible but not interactable, or does not block
      // raycasts, would show controls that ignore touches.
      group->SetAlpha(1);
      group->interactable = true;
      group->blocksRaycasts = true;
    }
  }
  if (JeepLevelDialogueCamera) JeepLevelDialogueCamera->SetActive(false);
  if (VehicleCamera) {
    if (auto* cam = VehicleCamera->GetComponent<engine::Camera>()) cam->SetEnabled(true);
  }
  if (AircraftHandlerObj) AircraftHandlerObj->SetActive(true);
  if (FPSPlayer* player = FPSPlayer::Instance.get()) {
    player->crosshairEnabled = true;
    if (player->crosshairUiImage) {
      player->crosshairUiImage->SetEnabled(true);
      if (PlayerWeapons::Instance && PlayerWeapons::Instance->Cursor)
        PlayerWeapons::Instance->Cursor->gameObject()->SetActive(true);
    }
  }
  // Either tutorial begins waiting for input only here, once the briefing is over, and only if its
  // instance exists in the scene.
  if (Tutorialhandling_Sniper* sniperTutorial = Tutorialhandling_Sniper::Instance.get())
    sniperTutorial->SniperZoomButtonTrue();
  if (TutorialHandling* tutorial = TutorialHandling::Instance.get()) {
    if (tutorial->ParentTutorialObj) tutorial->ParentTutorialObj->SetActive(true);
    tutorial->MoveTheJoystick = true;
  }
  // Switches off the object two levels up, and this component's object with it. The rest of the
  // method still runs, being plain code already under way.
  if (engine::Transform* parent = transform()->parent()) {
    if (engine::Transform* canvas = parent->parent()) canvas->gameObject()->SetActive(false);
  }

  // The rig may go by a name other than "FPS Main", so it is also matched by identity. A null rig
  // matches nothing, as empty entries are skipped first.
  engine::GameObject* rig = level ? level->Control.get() : nullptr;
  for (const auto& entry : ObjectWhichYouWantToDisable) {
    engine::GameObject* obj = entry.get();
    if (!obj) continue;
    const std::string& name = obj->GetName();
    if (name == "MiniMapCanvas2D") {
      SetGroupAlpha(*obj, 1);
    } else if (name == "Waymark Canvas") {
      // AfterLoading deactivated this canvas, so it needs activating as well as full alpha.
      obj->SetActive(true);
      SetGroupAlpha(*obj, 1);
    } else if (name == "VehicleControlsCanvas") {
      SetVehicleControlsAlpha(*obj, 1);
      if (engine::Transform* choose = obj->transform()->Find("ChooseYourControl")) choose->gameObject()->SetActive(true);
    } else if (name == "Select Difficulty") {
      // A stored difficulty of 1 keeps the panel hidden; any other value shows it. This runs after
      // SelectDifficulty was switched on above, so for an object in both places this test decides.
      obj->SetActive(engine::PlayerPrefs::GetInt("DifficultyLevel") != 1);
    } else if (name == "FPS Main" || obj == rig) {
      // The flag and the second component are set before SetActive, so code that runs on
      // activation already finds them in place.
      if (auto* first = obj->GetComponent<OptimizeCodeForPlayer>(); first && first->playerWeapons)
        first->playerWeapons->CanPlayChangeSnd = true;
      if (auto* second = obj->GetComponent<OptimzeCodeForPlayer2>()) second->SetEnabled(true);
      obj->SetActive(true);
    } else {
      obj->SetActive(true);
    }
  }

  if (TouchControlsCanvas) SetTouchControls(*TouchControlsCanvas, true);
  // Must follow the loop above, which would switch PlayerControl back on if it is also in that
  // list.
  if (PlayerControl) PlayerControl->SetActive(false);
  if (MachineGunnerControl) MachineGunnerControl->SetActive(true);
  // From here on BriefingHandOver makes its own swap of controls, in its next Update.
  TempGameManager::CutsceneOver = true;
  if (level && level->CamObj) {
    if (auto* own = level->CamObj->GetComponent<engine::Camera>()) {
      own->SetEnabled(true);
      if (auto* first = level->CamObj->GetComponentInChildren<engine::Camera>(true)) first->farClipPlane = PlayingDistance();
    }
  }
}

// Runs after each press, and once from Init when there are no lines.
void DialogueHandling::EveryPress() {
  // True just when the last line comes up: with three lines, on the press that makes Counter 2.
  // The one-second delay changes the label after the button has begun to slide out.
  if (static_cast<int>(Text.size()) == Counter + 1) Invoke("ChangeTexture", 1);
  if (TouchControlsCanvas) {
    // Ends active, having passed through a disable and an enable. During the briefing the controls
    // still stay unseen, because their alpha is 0 until Restore.
    TouchControlsCanvas->SetActive(false);
    TouchControlsCanvas->SetActive(true);
  }
  if (FPSPlayer* player = FPSPlayer::Instance.get(); player && player->mainCamTransform) {
    if (auto* cam = player->mainCamTransform->gameObject()->GetComponent<engine::Camera>())
      cam->farClipPlane = PlayingDistance();
  }
  if (killAllEnemies_EnemiesInstantiatingMission) {
    // Without a Gun instance the enemy list is emptied before the mission is enabled, so the
    // mission does not start with earlier entries.
    if (!Gun::Instance && EnemiesManager::Instance) EnemiesManager::Instance->ClearEnemies();
    killAllEnemies_EnemiesInstantiatingMission->SetEnabled(true);
  }
  if (DisableObj2) DisableObj2->SetActive(false);
}

KESTREL_COMPONENT(DialogueHandling, Behaviour) {
  t.Field("ImageObj", &DialogueHandling::ImageObj);
  t.Field("TextObj", &DialogueHandling::TextObj);
  t.Field("NextButtonObj", &DialogueHandling::NextButtonObj);
  t.Field("HeadingObj", &DialogueHandling::HeadingObj);
  t.Field("CameraObjPos", &DialogueHandling::CameraObjPos);
  t.Field("TouchControlsCanvas", &DialogueHandling::TouchControlsCanvas);
  t.Field("Text", &DialogueHandling::Text);
  t.Field("Clip", &DialogueHandling::Clip);
  t.Field("ChineseClip", &DialogueHandling::ChineseClip);
  t.Field("Counter", &DialogueHandling::Counter);
  t.Field("typeWriter", &DialogueHandling::typeWriter);
  t.Field("ObjectWhichYouWantToDisable", &DialogueHandling::ObjectWhichYouWantToDisable);
  t.Field("Loading", &DialogueHandling::Loading);
  t.Field("JeepLevelDialogueCamera", &DialogueHandling::JeepLevelDialogueCamera);
  t.Field("VehicleControlsCanvas", &DialogueHandling::VehicleControlsCanvas);
  t.Field("SelectDifficulty", &DialogueHandling::SelectDifficulty);
  t.Field("VehicleCamera", &DialogueHandling::VehicleCamera);
  t.Field("AircraftHandlerObj", &DialogueHandling::AircraftHandlerObj);
  t.Field("PlayerControl", &DialogueHandling::PlayerControl);
  t.Field("MachineGunnerControl", &DialogueHandling::MachineGunnerControl);
  t.Field("killAllEnemies_EnemiesInstantiatingMission", &DialogueHandling::killAllEnemies_EnemiesInstantiatingMission);
  t.Field("BlackScreen", &DialogueHandling::BlackScreen);
  t.Field("fpsInputController", &DialogueHandling::fpsInputController);
  t.Field("gunMecanim", &DialogueHandling::gunMecanim);
  t.Field("PlaneStoryObj", &DialogueHandling::PlaneStoryObj);
  t.Field("optimizeCodeForPlayer2", &DialogueHandling::optimizeCodeForPlayer2);
  t.Field("DisableObj", &DialogueHandling::DisableObj);
  t.Field("DisableObj2", &DialogueHandling::DisableObj2);
  t.Field("DisableObjs", &DialogueHandling::DisableObjs);
  t.Field("EnableObj", &DialogueHandling::EnableObj);
  t.Field("Write", &DialogueHandling::Write);
  t.Field("OkTexture", &DialogueHandling::OkTexture);
  t.Field("Everything", &DialogueHandling::Everything);
  t.Field("Nothing", &DialogueHandling::Nothing);
  t.Field("JeepLevelTurret", &DialogueHandling::JeepLevelTurret);
  t.Field("JeepLevelBasicCamera", &DialogueHandling::JeepLevelBasicCamera);
  // Invoke finds its target by these strings, so each name passed to it above needs an entry here,
  // and renaming one side alone would break the delayed call.
  t.Method("NextButton", &DialogueHandling::NextButton);
  t.Method("AfterLoading", &DialogueHandling::AfterLoading);
  t.Method("DisableBlackScreen", &DialogueHandling::DisableBlackScreen);
  t.Method("OnAnimation", &DialogueHandling::OnAnimation);
  t.Method("Next1", &DialogueHandling::Next1);
  t.Method("ChangeTexture", &DialogueHandling::ChangeTexture);
}

}  // namespace game
