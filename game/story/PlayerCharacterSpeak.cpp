/*
 * Plays a voice line with its subtitle and settles which line may hold the shared Instance. A line
 * enters through Start or OnTriggerEnter, and BecomeCurrent either refuses it or makes it current
 * and schedules TextActive_FadeIn_True after its delay. That call starts the voice and sets
 * fadingIn, which makes Tick count time until the line ends and perhaps hands over to the next in
 * its chain. OnlyOnceSpeak is the lasting off switch: once it is false the line no longer starts.
 * Nearly every step does nothing unless the PlayerCanSpeak setting is 1.
 */
#include "game/story/PlayerCharacterSpeak.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
#include "game/missions/ButtonController.h"
#include "game/missions/TempGameManager.h"
#include "game/player/FPSPlayer.h"

namespace game {

engine::Ref<PlayerCharacterSpeak> PlayerCharacterSpeak::Instance;

KESTREL_STATICS(PlayerCharacterSpeak) {
  PlayerCharacterSpeak::Instance = nullptr;
}

namespace {

bool PlayerCanSpeak() { return engine::PlayerPrefs::GetInt("PlayerCanSpeak") == 1; }

bool Chinese(const std::string& language) { return language == "ChineseSimplified" || language == "ChineseTraditional"; }

// Exactly one space counts as blank; Tick uses this to notice a label that has no text yet.
bool Blank(const std::string& s) { return s.empty() || s == " "; }

// The HUD's alpha as the level set-up shows it; -1 without a set-up or its canvas group.
float MainCanvasAlpha() {
  TempGameManager* level = TempGameManager::Instance.get();
  engine::GameObject* canvas = level ? level->MainCanvas.get() : nullptr;
  auto* group = canvas ? canvas->GetComponent<engine::CanvasGroup>() : nullptr;
  return group ? group->alpha() : -1.0f;
}

}  // namespace

// The fallback covers a line whose Start has not run or returned early, as audioSource is filled
// in there.
engine::AudioSource* PlayerCharacterSpeak::Voice() const {
  if (engine::AudioSource* source = audioSource.get()) return source;
  return GetComponent<engine::AudioSource>();
}

void PlayerCharacterSpeak::Start() {
  if (!PlayerCanSpeak() || !OnlyOnceSpeak) return;
  if (OnStart_TextToSpeak) BecomeCurrent(false);
  audioSource = GetComponent<engine::AudioSource>();
  if (engine::AudioSource* source = audioSource.get()) {
    source->priority = 0;
    // Both Chinese settings play at 0.6 volume; other languages keep the source's own.
    if (Chinese(engine::PlayerPrefs::GetString("Language"))) source->volume = 0.6f;
  }
}

void PlayerCharacterSpeak::OnTriggerEnter(engine::Collider* other) {
  if (!PlayerCanSpeak()) return;
  ButtonController* hud = ButtonController::Instance.get();
  // Lines that begin by themselves ignore the trigger, and nothing starts during slow time or
  // without the HUD controller.
  if (!hud || hud->TimeSlow || OnStart_TextToSpeak || !other) return;
  if (!other->gameObject()->GetComponent<FPSPlayer>() || !OnlyOnce) return;
  BecomeCurrent(true);
}

// Decides between the newcomer (this) and the line now in Instance. A protected line turns the
// newcomer away for good; a line still waiting out its delay turns away triggers only; otherwise
// the old line is stopped and replaced. For example, with a current delay of 3 s, a trigger
// entered after 1 s is refused and may try again, while a self-starting line takes over.
void PlayerCharacterSpeak::BecomeCurrent(bool fromTrigger) {
  bool refused = false;
  if (PlayerCharacterSpeak* current = Instance.get()) {
    if (current->ImportantDontOverwrite) {
      // The protection is spent on this one refusal, and the refused line's EveryThinkIsFine stays
      // false, so it fails the check below on every later try.
      current->ImportantDontOverwrite = false;
      EveryThinkIsFine = false;
      refused = true;
    } else if (fromTrigger && current->DelayOnStart_TextToSpeak > 0) {
      // The current line has not started yet; this one is turned away for now.
      refused = true;
    } else {
      current->DeactiveThisCharacterSpeak();
    }
  }
  if (refused || !EveryThinkIsFine) return;

  Instance = this;
  if (engine::Text* label = CharacterTextToSpeak.get()) {
    if (auto* localize = label->GetComponent<Localize>()) localize->LocalizeText(TextToShow);
  }
  // The text is set first and then hidden, so the new subtitle does not show during the delay.
  HideSubtitleAtOnce();
  fadeTime = 0;
  fadingIn = false;
  Invoke("TextActive_FadeIn_True", DelayOnStart_TextToSpeak);
  const std::string language = engine::PlayerPrefs::GetString("Language");
  if (language == "English") {
    // The subtitle lasts as long as the voice. Without a clip, or in another language, the preset
    // time stays.
    if (TextToSpeak_AudioClip) TextVisibleOnScreenTime = TextToSpeak_AudioClip->length;
  } else if (Chinese(language)) {
    if (Chinese_TextToSpeak_AudioClip) TextVisibleOnScreenTime = Chinese_TextToSpeak_AudioClip->length;
  }
}

void PlayerCharacterSpeak::TextActive_FadeIn_True() {
  // A line due while the briefing still runs is dropped, not postponed.
  if (!OnlyOnceSpeak || !TempGameManager::CutsceneOver) return;
  const std::string language = engine::PlayerPrefs::GetString("Language");
  engine::AudioClip* clip = nullptr;
  if (language == "English") clip = TextToSpeak_AudioClip.get();
  else if (Chinese(language)) clip = Chinese_TextToSpeak_AudioClip.get();
  // Languages other than English and Chinese get no clip here, so they show the subtitle without a
  // voice.
  if (clip) {
    if (engine::AudioSource* source = audioSource.get()) {
      source->clip = clip;
      source->Play();
    }
  }
  if (engine::Text* label = CharacterTextToSpeak.get()) label->gameObject()->SetActive(true);
  fadingIn = true;
}

// Advances the running line by one frame: show, count, finish, then pause or resume with the HUD.
void PlayerCharacterSpeak::Tick() {
  if (!PlayerCanSpeak()) return;
  engine::Text* label = CharacterTextToSpeak.get();
  if (fadingIn && OnlyOnceSpeak) {
    // The label can still be blank here, so the text is looked up once more; if that gives
    // nothing, the line is stopped.
    if (label && Blank(label->text)) {
      if (auto* localize = label->GetComponent<Localize>()) localize->LocalizeText(TextToShow);
      if (Blank(label->text)) {
        DeactiveThisCharacterSpeak();
        return;
      }
    }
    if (label) label->CrossFadeAlpha(1, 0, false);
    RunningCharacterVoice = true;
    // Zero tells BecomeCurrent that this line has started, so from now on a trigger may replace
    // it.
    DelayOnStart_TextToSpeak = 0;
    fadeTime += engine::Time::deltaTime;
    // With a 3.4 s clip, the line ends on the first frame where the count passes 3.4.
    if (label && label->color.a >= 1 && fadeTime > TextVisibleOnScreenTime) {
      fadingIn = false;
      fadeTime = 0;
      RunningCharacterVoice = false;
      ImportantDontOverwrite = false;
      // With a chain, OnlyOnceSpeak stays true for one more second until ActiveNextVoiceOverFunc
      // clears it; without one it is cleared at once.
      if (ActiveNextVoiceOver) Invoke("ActiveNextVoiceOverFunc", 1);
      else OnlyOnceSpeak = false;
    }
    // A line that finished this frame has fadeTime back at 0 and so is not paused. An alpha of -1,
    // meaning no HUD was found, matches neither this test nor the resume test below.
    if (fadeTime > 0 && MainCanvasAlpha() == 0) {
      voiceOverPaused = true;
      PauseVoiceOver();
    }
  } else if (label && label->color.a > 0) {
    // Reached when the line is not running, this fades the subtitle out over half a second.
    label->CrossFadeAlpha(0, 0.5f, false);
  }
  if (voiceOverPaused && MainCanvasAlpha() == 1 && RunningCharacterVoice) {
    voiceOverPaused = false;
    ResumeVoiceOver();
  }
}

// Clearing fadingIn stops the clock but keeps fadeTime, so a resumed line shows only for its
// remaining time. Tick resumes just the pauses it made itself, marked by voiceOverPaused; another
// caller must call ResumeVoiceOver.
void PlayerCharacterSpeak::PauseVoiceOver() {
  if (!PlayerCanSpeak()) return;
  if (engine::AudioSource* source = Voice()) source->Pause();
  HideSubtitleAtOnce();
  fadingIn = false;
}

void PlayerCharacterSpeak::ResumeVoiceOver() {
  if (!PlayerCanSpeak()) return;
  fadingIn = true;
  if (auto* source = GetComponent<engine::AudioSource>()) source->UnPause();
}

// Switching the next object on lets its own Start make it current if it is a self-starting line.
void PlayerCharacterSpeak::ActiveNextVoiceOverFunc() {
  if (!PlayerCanSpeak() || !ActiveNextVoiceOver) return;
  OnlyOnceSpeak = false;
  ActiveNextVoiceOver->SetActive(true);
  gameObject()->SetActive(false);
}

void PlayerCharacterSpeak::DeactiveThisCharacterSpeak() {
  if (!PlayerCanSpeak()) return;
  OnlyOnceSpeak = false;
  // Without this, a line stopped during its delay would still have its start call pending.
  CancelInvoke("TextActive_FadeIn_True");
  if (engine::AudioSource* source = audioSource.get()) source->Pause();
  fadingIn = false;
  HideSubtitleAtOnce();
  gameObject()->SetActive(false);
}

void PlayerCharacterSpeak::DeactiverThisCharacterSpeak_For_Timeline() {
  if (!PlayerCanSpeak()) return;
  OnlyOnceSpeak = false;
  CancelInvoke("TextActive_FadeIn_True");
  // Unlike DeactiveThisCharacterSpeak, this also drops a hand-over already scheduled and switches
  // off a next line that is already active.
  CancelInvoke("ActiveNextVoiceOverFunc");
  if (ActiveNextVoiceOver) ActiveNextVoiceOver->SetActive(false);
  if (engine::AudioSource* source = Voice()) source->Pause();
  fadingIn = false;
  HideSubtitleAtOnce();
  gameObject()->SetActive(false);
}

void PlayerCharacterSpeak::HideSubtitleAtOnce() {
  if (engine::Text* label = CharacterTextToSpeak.get()) label->CrossFadeAlpha(0, 0, false);
}

KESTREL_COMPONENT(PlayerCharacterSpeak, Behaviour) {
  t.Field("CharacterTextToSpeak", &PlayerCharacterSpeak::CharacterTextToSpeak);
  t.Field("TextToShow", &PlayerCharacterSpeak::TextToShow);
  t.Field("TextToSpeak_AudioClip", &PlayerCharacterSpeak::TextToSpeak_AudioClip);
  t.Field("Chinese_TextToSpeak_AudioClip", &PlayerCharacterSpeak::Chinese_TextToSpeak_AudioClip);
  t.Field("TextVisibleOnScreenTime", &PlayerCharacterSpeak::TextVisibleOnScreenTime);
  t.Field("OnStart_TextToSpeak", &PlayerCharacterSpeak::OnStart_TextToSpeak);
  t.Field("DelayOnStart_TextToSpeak", &PlayerCharacterSpeak::DelayOnStart_TextToSpeak);
  t.Field("audioSource", &PlayerCharacterSpeak::audioSource);
  t.Field("ActiveNextVoiceOver", &PlayerCharacterSpeak::ActiveNextVoiceOver);
  t.Field("OnlyOnce", &PlayerCharacterSpeak::OnlyOnce);
  t.Field("OnlyOnceSpeak", &PlayerCharacterSpeak::OnlyOnceSpeak);
  t.Field("fadingIn", &PlayerCharacterSpeak::fadingIn);
  t.Field("fadeTime", &PlayerCharacterSpeak::fadeTime);
  t.Field("RunningCharacterVoice", &PlayerCharacterSpeak::RunningCharacterVoice);
  t.Field("ImportantDontOverwrite", &PlayerCharacterSpeak::ImportantDontOverwrite);
  t.Field("EveryThinkIsFine", &PlayerCharacterSpeak::EveryThinkIsFine);
  t.Field("voiceOverPaused", &PlayerCharacterSpeak::voiceOverPaused);
  t.Method("PauseVoiceOver", &PlayerCharacterSpeak::PauseVoiceOver);
  t.Method("ResumeVoiceOver", &PlayerCharacterSpeak::ResumeVoiceOver);
  t.Method("DeactiveThisCharacterSpeak", &PlayerCharacterSpeak::DeactiveThisCharacterSpeak);
  t.Method("DeactiverThisCharacterSpeak_For_Timeline", &PlayerCharacterSpeak::DeactiverThisCharacterSpeak_For_Timeline);
  t.Method("TextActive_FadeIn_True", &PlayerCharacterSpeak::TextActive_FadeIn_True);
  t.Method("ActiveNextVoiceOverFunc", &PlayerCharacterSpeak::ActiveNextVoiceOverFunc);
}

}  // namespace game
