#include "game/story/DialogueHandling2.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/core/Localize.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/TempGameManager.h"
#include "game/story/CameraPositioningAccordingToDialogue2.h"
#include "game/story/TypeWriterEffect.h"
#include "game/vehicles/KrellCamera.h"
#include "game/vehicles/TankTurret.h"

namespace game {

namespace {

// One level's keys; a null `third` means `second` serves all lines after the first.
struct TankKeys {
  const char* first;
  const char* second;  // the later lines (line 2 where `third` is set)
  const char* third;   // lines 3 on, in the levels that have their own
};

// By "LevelSelected"; level 10 opens with level 8's first line.
constexpr TankKeys kTankKeys[] = {
    {"Tleveloo", "Tlevelot", nullptr},     {"Tlevelto", "Tleveltt", nullptr},
    {"Tleveltro", "Tleveltrt", "Tlevelttt"}, {"Tlevelfo", "Tlevelfot", "Tlevelfott"},
    {"Tlevelfio", "Tlevelfit", nullptr},   {"Tlevelso", "Tlevelst", nullptr},
    {"Tlevelseo", "Tlevelset", nullptr},   {"Tleveleo", "Tlevelet", nullptr},
    {"Tlevelno", "Tlevelnt", nullptr},     {"Tleveleo", "Tleveltet", nullptr},
};

// Level 1 reads row 0 and level 10 row 9; other values, including an unset 0, give nullptr, which
// ends up as a " " line.
const TankKeys* KeysOfLevel() {
  const int level = engine::PlayerPrefs::GetInt("LevelSelected");
  // The 10 is the table's row count written out, so a new row also needs this limit raised.
  if (level < 1 || level > 10) return nullptr;
  return &kTankKeys[level - 1];
}

// Skips a null object as well as a missing Animation, which is what lets HeadingObj stay unset.
void Play(engine::GameObject* obj, const char* clip) {
  if (!obj) return;
  if (auto* animation = obj->GetComponent<engine::Animation>()) animation->Play(clip);
}

// Reads the stored preference, while the English test in StringForSpeaking uses the current
// language in Localize.
bool Chinese() {
  const std::string language = engine::PlayerPrefs::GetString("Language");
  return language == "ChineseSimplified" || language == "ChineseTraditional";
}

}  // namespace

// The loading picture is switched on first, under a black screen that goes after 0.3 seconds; the
// box, child 0, and the tank controls wait for AfterLoading at 3 seconds.
void DialogueHandling2::Awake() {
  if (Loading) Loading->SetActive(true);
  if (ControlCanvas) ControlCanvas->SetActive(false);
  transform()->GetChild(0)->gameObject()->SetActive(false);
  Invoke("AfterLoading", 3);
  Invoke("DeactiveLoading", 0.3f);
}

void DialogueHandling2::DeactiveLoading() {
  if (BlackScreen) BlackScreen->SetActive(false);
}

// Text needs at least one slot, since at(0) throws on an empty vector. The type writer is fetched
// before its first use, and the later presses rely on it being set here.
void DialogueHandling2::AfterLoading() {
  try {
    if (AdsManager_Mediation* ads = AdsManager_Mediation::Instance.get())
      ads->HideBanner(AdsManager_Mediation::BannerType::LargeBannerType);
  } catch (const std::exception&) {
    // the briefing goes on without the advert step
  }
  if (Loading) Loading->SetActive(false);
  if (ControlCanvas) ControlCanvas->SetActive(true);
  // Comes after ControlCanvas is shown, so a canvas that is also in the list ends up hidden.
  HideObjects(true);
  OnAnimation();
  transform()->GetChild(0)->gameObject()->SetActive(true);
  typeWriter = GetComponent<TypeWriterEffect>();
  Text.at(0) = BeforeNextLocalization();
  typeWriter->ShowText(Text.at(0), TextObj->GetComponent<engine::Text>());
  Invoke("Init_TypeWriter", 0.3f);
  StringForSpeaking();
}

// The first matching case decides: an object with both a KrellCamera and a CanvasGroup has only
// its camera switched. Just the last case changes the active state; the others leave the object
// active and switch or fade a component.
void DialogueHandling2::HideObjects(bool hide) {
  for (const auto& entry : ObjectWhichYouWantToDisable) {
    engine::GameObject* obj = entry.get();
    if (!obj) continue;
    if (obj->GetName() == "MiniMapCanvas2D") {
      if (auto* canvas = obj->GetComponent<engine::Canvas>()) canvas->SetEnabled(!hide);
    } else if (auto* orbit = obj->GetComponent<KrellCamera>()) {
      orbit->SetEnabled(!hide);
    } else if (auto* group = obj->GetComponent<engine::CanvasGroup>()) {
      group->SetAlpha(hide ? 0.0f : 1.0f);
    } else {
      obj->SetActive(!hide);
    }
  }
}

void DialogueHandling2::OnAnimation() {
  Play(ImageObj.get(), "ImageOn");
  Play(HeadingObj.get(), "HeadingOn");
}

// Empties the writer's fullText, so it has to run before ShowText hands over the new line, as it
// does in NextButton.
void DialogueHandling2::OffAnimation() {
  typeWriter->fullText = "";
  Play(ImageObj.get(), "ImageOff");
  Play(NextButtonObj.get(), "NextOff");
  Play(HeadingObj.get(), "HeadingOff");
}

// A null key stands for a missing line and becomes " " without asking Localize.
std::string DialogueHandling2::Lookup(const char* key) {
  if (!key) return " ";
  return TextObj->GetComponent<Localize>()->LocalizeText(key);
}

std::string DialogueHandling2::BeforeNextLocalization() {
  const TankKeys* keys = KeysOfLevel();
  return Lookup(keys ? keys->first : nullptr);
}

// In level 3, Counter 1 gives "Tleveltrt" and Counter 2 or more gives "Tlevelttt"; in level 1,
// with no third key, it is "Tlevelot" throughout.
std::string DialogueHandling2::AfterNextLocalization() {
  const TankKeys* keys = KeysOfLevel();
  if (!keys) return " ";
  return Lookup(keys->third && Counter >= 2 ? keys->third : keys->second);
}

void DialogueHandling2::StringForSpeaking() {
  if (Localize::currentLanguage == "English") {
    try {
      if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance.get()) sounds->SoundFunc(Clip.at(Counter));
    } catch (const std::exception&) {
      // a missing English clip leaves the line silent
    }
  } else if (Chinese()) {
    // Each line needs its own clip in this branch, as the length also times the button: a 5 second
    // clip shows it after 4 seconds.
    const engine::Ref<engine::AudioClip>& clip = ChineseClip.at(Counter);
    SoundEffectsHelper::Instance->SoundFunc(clip);
    Invoke("Next2", clip->length - 1);
  }
}

// Activates the button before starting its clip, as it may still be hidden.
void DialogueHandling2::Next2() {
  NextButtonObj->SetActive(true);
  Play(NextButtonObj.get(), "NextOn");
}

// With two slots in Text, the first press sets Counter to 1, shows the second line and schedules
// the new button image, since 2 == 1 + 1. The second press sets it to 2 and calls Restore.
void DialogueHandling2::NextButton() {
  ++Counter;
  if (Counter < static_cast<int>(Text.size())) {
    CameraObjPos->GetComponent<CameraPositioningAccordingToDialogue2>()->NextPosition();
    OffAnimation();
    Invoke("OnAnimation", 1);
    Text.at(Counter) = AfterNextLocalization();
    typeWriter->ShowText(Text.at(Counter), TextObj->GetComponent<engine::Text>());
    StringForSpeaking();
  } else {
    Restore();
  }
  if (static_cast<int>(Text.size()) == Counter + 1) Invoke("ChangeTexture", 1);
  if (EnemyTextObj) {
    // Hidden at once and again after 3 seconds, so text that reappears in between is removed too.
    EnemyTextObj->SetActive(false);
    Invoke("DisableText", 3);
  }
}

// Ends the briefing: sets the shared CutsceneOver flag, returns the music source to MusicVolume
// and the global listener to 1, hides the briefing canvas and undoes HideObjects. Clearing
// TurretToZeroRotation comes last and releases the turret.
void DialogueHandling2::Restore() {
  TempGameManager::CutsceneOver = true;
  if (MusicObj) {
    if (auto* music = MusicObj->GetComponent<engine::AudioSource>()) music->volume = MusicVolume;
  }
  engine::AudioListener::volume = 1;
  if (engine::Transform* parent = transform()->parent()) {
    if (engine::Transform* canvas = parent->parent()) canvas->gameObject()->SetActive(false);
  }
  HideObjects(false);
  if (TankTurret* turret = tankTurret.get()) turret->TurretToZeroRotation = false;
}

// Scheduled one second after the last line comes up; without an Image on the button nothing
// changes.
void DialogueHandling2::ChangeTexture() {
  if (auto* image = NextButtonObj->GetComponent<engine::Image>()) image->sprite = OkTexture;
}

// The delayed half of the hiding started in NextButton, with the reference tested again when the
// timer fires.
void DialogueHandling2::DisableText() {
  if (EnemyTextObj) EnemyTextObj->SetActive(false);
}

void DialogueHandling2::Init_TypeWriter() {}

// All methods that this class passes to Invoke by name are registered here; a rename has to change
// both strings.
KESTREL_COMPONENT(DialogueHandling2, Behaviour) {
  t.Field("ImageObj", &DialogueHandling2::ImageObj);
  t.Field("TextObj", &DialogueHandling2::TextObj);
  t.Field("NextButtonObj", &DialogueHandling2::NextButtonObj);
  t.Field("HeadingObj", &DialogueHandling2::HeadingObj);
  t.Field("CameraObjPos", &DialogueHandling2::CameraObjPos);
  t.Field("Text", &DialogueHandling2::Text);
  t.Field("Clip", &DialogueHandling2::Clip);
  t.Field("ChineseClip", &DialogueHandling2::ChineseClip);
  t.Field("Counter", &DialogueHandling2::Counter);
  t.Field("typeWriter", &DialogueHandling2::typeWriter);
  t.Field("ObjectWhichYouWantToDisable", &DialogueHandling2::ObjectWhichYouWantToDisable);
  t.Field("Loading", &DialogueHandling2::Loading);
  t.Field("BlackScreen", &DialogueHandling2::BlackScreen);
  t.Field("Write", &DialogueHandling2::Write);
  t.Field("EnemyTextObj", &DialogueHandling2::EnemyTextObj);
  t.Field("OkTexture", &DialogueHandling2::OkTexture);
  t.Field("ControlCanvas", &DialogueHandling2::ControlCanvas);
  t.Field("tankTurret", &DialogueHandling2::tankTurret);
  t.Field("MusicObj", &DialogueHandling2::MusicObj);
  t.Field("MusicVolume", &DialogueHandling2::MusicVolume);
  t.Method("NextButton", &DialogueHandling2::NextButton);
  t.Method("AfterLoading", &DialogueHandling2::AfterLoading);
  t.Method("DeactiveLoading", &DialogueHandling2::DeactiveLoading);
  t.Method("OnAnimation", &DialogueHandling2::OnAnimation);
  t.Method("Next2", &DialogueHandling2::Next2);
  t.Method("ChangeTexture", &DialogueHandling2::ChangeTexture);
  t.Method("DisableText", &DialogueHandling2::DisableText);
  t.Method("Init_TypeWriter", &DialogueHandling2::Init_TypeWriter);
}

}  // namespace game
