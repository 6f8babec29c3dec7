/*
 * Walks the player through three tutorial steps, zoom button, zoom slider and fire button, by
 * showing and hiding scene objects. Update does nothing while RunUpdateFORCharacterSpeak is down;
 * SniperZoomButtonFunc raises it, and the saved setting then picks the spoken or the silent
 * variant. The step flags are tested in that order, so an earlier flag left up keeps the later
 * steps from running. OnlyOnce is the latch they share: a step runs only while it is up and lowers
 * it when done, so it has to be raised again before the next step can show.
 */
#include "game/sniper/Tutorialhandling_Sniper.h"

#include "engine/packages/touch_controls/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "game/story/PlayerCharacterSpeak.h"

namespace game {

engine::Ref<Tutorialhandling_Sniper> Tutorialhandling_Sniper::Instance;
bool Tutorialhandling_Sniper::OnlyOnce = false;

KESTREL_STATICS(Tutorialhandling_Sniper) {
  Tutorialhandling_Sniper::Instance = nullptr;
  Tutorialhandling_Sniper::OnlyOnce = false;
}

namespace {

using Objects = std::vector<engine::Ref<engine::GameObject>>;

bool PlayerCanSpeak() { return engine::PlayerPrefs::GetInt("PlayerCanSpeak") == 1; }

// A missing element ends the step (the reference throws); the steps before it stay done.
void Show(const Objects& list, std::size_t i, bool on) { list.at(i)->SetActive(on); }

void ShowChild(const Objects& list, std::size_t i, int child, bool on) {
  list.at(i)->transform()->GetChild(child)->gameObject()->SetActive(on);
}

// No current line at all counts as silence, so the steps never wait on a line that cannot end.
bool VoicePlaying() {
  PlayerCharacterSpeak* current = PlayerCharacterSpeak::Instance.get();
  return current && current->RunningCharacterVoice;
}

// The object has to carry a PlayerCharacterSpeak, because the result is used at once.
void Silence(const Objects& list, std::size_t i) {
  engine::Ref<PlayerCharacterSpeak> line = list.at(i)->GetComponent<PlayerCharacterSpeak>();
  line->DeactiveThisCharacterSpeak();
}

}  // namespace

void Tutorialhandling_Sniper::Start() {
  Instance = this;
  OnlyOnce = true;
  if (PlayerCanSpeak()) SniperZoomButton = false;  // the dialogue starts the first step
  DeactiveAllButtons();
  Show(TutorialObjs, 4, false);
}

void Tutorialhandling_Sniper::Update() {
  if (!RunUpdateFORCharacterSpeak) return;
  // Read anew on each update, so a changed setting takes effect in mid-tutorial.
  if (PlayerCanSpeak())
    StepWithVoice();
  else
    StepWithoutVoice();
}

void Tutorialhandling_Sniper::StepWithVoice() {
  // Unlike the two steps below, this one does not wait for a voice to end.
  if (SniperZoomButton) {
    if (!OnlyOnce) return;
    Show(CharacterSpeak, 1, true);
    Show(TutorialObjs, 0, true);
    Show(AllHands, 0, true);
    OnlyOnce = false;
  } else if (SniperZoomInAndZoomOutSlider && !VoicePlaying()) {
    SliderStep(true);
  } else if (SniperFireButton && !VoicePlaying() && OnlyOnce) {
    Show(CharacterSpeak, 2, false);
    Show(CharacterSpeak, 3, true);
    ShowChild(TutorialObjs, 1, 0, false);
    ShowChild(TutorialObjs, 1, 2, false);
    Show(AllHands, 1, false);
    // The fire hand and its object follow 0.8 seconds later through ActiveShootButton. Lowering
    // OnlyOnce right after keeps later frames from scheduling the call again.
    Invoke("ActiveShootButton", 0.8f);
    OnlyOnce = false;
  }
}

void Tutorialhandling_Sniper::StepWithoutVoice() {
  // The second tap shows the current step again.
  if (engine::touch::TouchControls::GetMouseButtonDown(1)) OnlyOnce = true;
  if (SniperZoomButton) {
    if (!OnlyOnce) return;
    Show(AllHands, 0, true);
    Show(TutorialObjs, 0, true);
    OnlyOnce = false;
  } else if (SniperZoomInAndZoomOutSlider) {
    SliderStep(false);
  } else if (SniperFireButton && OnlyOnce) {
    // Shown at once here; the spoken variant delays the same pair through ActiveShootButton.
    Show(AllHands, 2, true);
    Show(TutorialObjs, 2, true);
    OnlyOnce = false;
  }
}

void Tutorialhandling_Sniper::SliderStep(bool voice) {
  if (!OnlyOnce) return;
  if (voice) {
    Silence(CharacterSpeak, 0);
    Silence(CharacterSpeak, 1);
    Show(CharacterSpeak, 2, true);
  }
  Show(AllHands, 1, true);
  Show(TutorialObjs, 4, false);
  Show(TutorialObjs, 0, false);
  Show(TutorialObjs, 1, true);
  // Lowered last, so a step cut short by a missing element leaves the latch up.
  OnlyOnce = false;
}

// The delayed call goes by name, so the string has to follow any renaming of the method.
void Tutorialhandling_Sniper::SniperZoomButtonTrue() { Invoke("SniperZoomButtonFunc", 1); }

// Raises the step flag, the latch and the update gate together; with the latch still down from an
// earlier step, the zoom step would not show.
void Tutorialhandling_Sniper::SniperZoomButtonFunc() {
  SniperZoomButton = true;
  OnlyOnce = true;
  RunUpdateFORCharacterSpeak = true;
}

// Differs from OnlyOncetrue only in the case of one letter: this one waits a second, the other
// raises the latch at once.
void Tutorialhandling_Sniper::OnlyOnceTrue() { Invoke("OnlyOncetrue", 1); }

void Tutorialhandling_Sniper::OnlyOncetrue() { OnlyOnce = true; }

void Tutorialhandling_Sniper::ActiveShootButton() {
  Show(AllHands, 2, true);
  Show(TutorialObjs, 2, true);
}

void Tutorialhandling_Sniper::DeactiveAllButtons() {
  for (std::size_t i = 0; i < AllButtons.size(); ++i) Show(AllButtons, i, false);
}

void Tutorialhandling_Sniper::ActiveAllButtons() {
  // Starts at 1, so button 0, which DeactiveAllButtons also hides, stays as it is.
  for (std::size_t i = 1; i < AllButtons.size(); ++i) Show(AllButtons, i, true);
  for (std::size_t i = 0; i < AllHands.size(); ++i) Show(AllHands, i, false);
}

// Nothing here ever schedules "DeativeSensitivity"; kept for the scene's bindings.
void Tutorialhandling_Sniper::CancelDeactiveSensitivity() { CancelInvoke("DeativeSensitivity"); }

KESTREL_COMPONENT(Tutorialhandling_Sniper, Behaviour) {
  t.Field("TutorialObjs", &Tutorialhandling_Sniper::TutorialObjs);
  t.Field("AllHands", &Tutorialhandling_Sniper::AllHands);
  t.Field("AllButtons", &Tutorialhandling_Sniper::AllButtons);
  t.Field("CharacterSpeak", &Tutorialhandling_Sniper::CharacterSpeak);
  t.Field("SniperZoomButton", &Tutorialhandling_Sniper::SniperZoomButton);
  t.Field("SniperZoomInAndZoomOutSlider", &Tutorialhandling_Sniper::SniperZoomInAndZoomOutSlider);
  t.Field("SniperFireButton", &Tutorialhandling_Sniper::SniperFireButton);
  t.Field("RunUpdateFORCharacterSpeak", &Tutorialhandling_Sniper::RunUpdateFORCharacterSpeak);
  t.Method("SniperZoomButtonTrue", &Tutorialhandling_Sniper::SniperZoomButtonTrue);
  t.Method("SniperZoomButtonFunc", &Tutorialhandling_Sniper::SniperZoomButtonFunc);
  t.Method("OnlyOnceTrue", &Tutorialhandling_Sniper::OnlyOnceTrue);
  t.Method("OnlyOncetrue", &Tutorialhandling_Sniper::OnlyOncetrue);
  t.Method("ActiveShootButton", &Tutorialhandling_Sniper::ActiveShootButton);
  t.Method("DeactiveAllButtons", &Tutorialhandling_Sniper::DeactiveAllButtons);
  t.Method("ActiveAllButtons", &Tutorialhandling_Sniper::ActiveAllButtons);
  t.Method("CancelDeactiveSensitivity", &Tutorialhandling_Sniper::CancelDeactiveSensitivity);
}

}  // namespace game
