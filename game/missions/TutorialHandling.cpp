/*
 * Runs the tutorial from one static gate, OnlyOnce. While it is open, Update calls Present each
 * frame; Present takes the first set flag in its chain, shows that step's text and voice, switches
 * the highlighted button and pointers over, then shuts the gate. A step that throws, or no set
 * flag at all, leaves the gate open, so the next frame tries again. Present clears none of the
 * flags itself, so a flag early in the chain hides later ones until it is cleared. Delayed work is
 * queued by method name through Invoke.
 */
#include "game/missions/TutorialHandling.h"

#include <exception>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/packages/touch_controls/TouchButton.h"
#include "engine/packages/touch_controls/TouchButtonSprites.h"
#include "engine/packages/touch_controls/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/FieldKind.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ai/DogScript.h"
#include "game/core/Localize.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/frontend/SensitivityScript.h"
#include "game/missions/ButtonController.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "game/player/MovePlayerAndCamera.h"
#include "game/player/SmoothMouseLook.h"
#include "game/story/TypeWriterEffect.h"

namespace game {

engine::Ref<TutorialHandling> TutorialHandling::Instance;
bool TutorialHandling::OnlyOnce = false;

// Both statics outlive any single component, so this puts them back to no tutorial and a shut
// gate; Start sets them for the next run.
KESTREL_STATICS(TutorialHandling) {
  TutorialHandling::Instance = nullptr;
  TutorialHandling::OnlyOnce = false;
}

namespace tutorial_steps {

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};

// Turns a raw lookup result into a reference through Ref's own dereference, so a missing object or
// component goes through Ref instead of being used as a bare null pointer.
template <class T>
T& Need(T* p) {
  return *engine::Ref<T>(p);
}

// The colour a pointer shows, by which part of it the step recolours.
void SpriteColour(engine::GameObject& obj, const engine::Color& c) {
  // Each of the three colour helpers writes to a different component, so a colour set through one
  // is not undone through another.
  Need(obj.GetComponent<engine::touch::TouchButtonSprites>()).neutralColor = c;
}
void ImageColour(engine::GameObject& obj, const engine::Color& c) { Need(obj.GetComponent<engine::Image>()).color = c; }
void ButtonColour(engine::GameObject& obj, const engine::Color& c) {
  Need(obj.GetComponent<engine::Button>()).colors.normalColor = c;
}
// Puts back a pointer's resting size after its animator is switched off: 1 for pointers 2, 3, 4
// and 8, and 1.5 for pointer 6.
void Scale(engine::GameObject& obj, float s) { obj.transform()->SetLocalScale({s, s, s}); }

// Activates the object first, so the state is requested on an active animator.
void PlayState(engine::GameObject& obj, const std::string& state) {
  obj.SetActive(true);
  Need(obj.GetComponent<engine::Animator>()).Play(state);
}

}  // namespace tutorial_steps

using namespace tutorial_steps;

void TutorialHandling::Start() {
  Instance = this;
  // The gate is static, so it is opened explicitly: the first step then appears whatever an
  // earlier run left behind.
  OnlyOnce = true;
  DeactiveAllButtons();
  for (auto& entry : DisablingObjs) {
    engine::GameObject& obj = *entry;
    // For touch buttons, deactivating the object is not the whole job: the component is disabled
    // and the first child's image made transparent too, so activating the object alone brings back
    // neither the control nor its icon.
    if (auto* touch = obj.GetComponent<engine::touch::TouchButton>()) {
      touch->SetEnabled(false);
      if (obj.transform()->childCount() > 0) {
        if (auto* image = obj.transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>())
          image->color.a = 0;
      }
    }
    obj.SetActive(false);
  }
}

void TutorialHandling::Update() {
  // A press of button 1 reopens the gate, which presents the current step again from its start,
  // text and voice included.
  if (engine::touch::TouchControls::GetMouseButtonDown(1)) OnlyOnce = true;
  if (!OnlyOnce) return;
  try {
    // The gate is shut by the last statement of Present, so an exception, such as an index outside
    // a list, skips that and the whole branch runs again next frame. Branches with a delayed call
    // queue it last, so a failed attempt leaves no timer behind.
    Present();
  } catch (const std::exception&) {
    // The step is tried again next frame: the gate stays open.
  }
}

// The order of the chain is the priority. With ShootTheTarget and ZoomButton both set, the
// shooting step is shown, and the zoom step waits until both shooting flags are clear.
void TutorialHandling::Present() {
  if (MoveTheJoystick) {
    Say(0, "movethejoystick", 0, 0);
    PlayState(Pointer(0), "MoveTheJoystick");
    Need(ScareBirdsObj.get()).SetActive(true);
  } else if (DragTheFinger) {
    Say(1, "dragthefinger", 1, 1);
    Pointer(0).SetActive(false);
    PlayState(Pointer(1), "PointingHand");
  } else if (MoveTheJoystickAndDragTheFinger) {
    Say(2, "movethejoystickanddragthefinger", 2, -1);
    PlayState(Pointer(0), "MoveTheJoystick");
    PlayState(Pointer(1), "PointingHand");
  } else if (ShootTheTarget || ShootTheTarget2) {
    Say(3, "pressfirebutton", 3, 2);
    Highlight(0, 0);
    Pointer(0).SetActive(false);
    Pointer(1).SetActive(false);
    HandOn(2, true);
    SpriteColour(Pointer(2), kRed);
  } else if (ZoomButton) {
    Say(4, "presszoombutton", 4, 3);
    Highlight(1, 1);
    SpriteColour(Pointer(2), kWhite);
    HandOn(2, false);
    Scale(Pointer(2), 1);
    HandOn(3, true);
    SpriteColour(Pointer(3), kRed);
  } else if (ChangeGun) {
    // The script sits on DogObj's parent, so the parent is what moves. It is inactive while its
    // position changes, so its components do not run halfway through the move.
    engine::Transform& dog = Need(Need(DogObj.get()).transform()->parent());
    DogScript& dogScript = Need(dog.gameObject()->GetComponent<DogScript>());
    dog.gameObject()->SetActive(false);
    dog.SetPosition(Need(DogPositionAfterEnemyAttack.get()).transform()->position());
    dog.gameObject()->SetActive(true);
    dogScript.Target = dogScript.PlayerBack;
    DogObj->SetActive(true);
    dogScript.Target = dogScript.PlayerBack;
    Say(5, "presschangeweaponbutton", 5, 5);
    Highlight(2, 2);
    HandOn(3, false);
    SpriteColour(Pointer(3), kWhite);
    Scale(Pointer(3), 1);
    HandOn(4, true);
    SpriteColour(Pointer(4), kRed);
    TextObj->SetActive(true);
    TutorialSkipButtonObj->SetActive(true);
    // Sets the same target once more after half a second, overriding any other target the dog was
    // given in the meantime.
    Invoke("ChangeTargetPositionForDog", 0.5f);
  } else if (Setting) {
    Say(6, "presssettingbutton", 6, 6);
    Highlight(3, 3);
    HandOn(4, false);
    Scale(Pointer(4), 1);
    SpriteColour(Pointer(4), kWhite);
    HandOn(5, true);
  } else if (SensitivityAdjust) {
    Say(7, "pressAdjustSensitivityKnob", 7, 7);
    DeactiveAllButtons();
    // This step lights a hand but no button. The next settings step puts hand 4 out itself,
    // because DeactiveAllButtons covers only AllButtons.
    AllHands.at(4)->SetActive(true);
    HandOn(5, false);
    ImageColour(Pointer(5), kWhite);
    HandOn(6, true);
    ImageColour(Pointer(6), kRed);
    // Time-out for a player who does nothing: after 4 s DeativeSensitivity moves on to the grenade
    // flag and asks for the gate, which opens 1 s later, about 5 s after this step appeared.
    Invoke("DeativeSensitivity", 4);
  } else if (AgainSetting) {
    Say(8, "pressAgainSensitiviybutton", 8, 8);
    AllHands.at(4)->SetActive(false);
    Highlight(3, 3);
    HandOn(6, false);
    ImageColour(Pointer(6), kWhite);
    Scale(Pointer(6), 1.5f);
    HandOn(7, true);
    ImageColour(*Need(Pointer(7).transform()->GetChild(0)).gameObject(), kRed);
  } else if (Gernade) {
    if (MoveBirdsObj) MoveBirdsObj->SetActive(true);
    Need(SensitivityScript::Instance.get()).SetDefaultValue();
    // The time-out may still be pending if this step was reached another way. Left alone, it would
    // reopen the gate and present the step a second time.
    CancelDeactiveSensitivity();
    Say(9, "pressgrenadebutton", 9, 9);
    // Button and hand indexes part here: hand 4 belongs to the sensitivity step, so button 4 goes
    // with hand 5, and button 5 with hand 6 in the jump step.
    Highlight(4, 5);
    HandOn(7, false);
    ImageColour(Pointer(7), kWhite);
    HandOn(10, true);
    ButtonColour(Pointer(10), kRed);
  } else if (Jump) {
    Say(10, "pressjumpbutton", 10, -1);
    Highlight(5, 6);
    HandOn(8, false);
    ButtonColour(Pointer(8), kWhite);
    Scale(Pointer(8), 1);
    HandOn(10, true);
    SpriteColour(Pointer(10), kRed);
  } else if (DogAttackButton) {
    // Leaves before anything is changed and with the gate still open, so the step is checked each
    // frame until the dog is in the game.
    if (!DogIsInGame) return;
    Need(InputControl::Instance.get()).Unzoom();
    Need(DogObj.get()).SetActive(false);
    // The dog is put just behind the player's left shoulder, then set free again.
    DogScript& dogScript = Need(DogScript::Instance.get());
    engine::NavMeshAgent& agent = Need(dogScript.agent.get());
    engine::Transform& dog = *dogScript.transform();
    // The agent is off while the transform is placed by hand, and comes back on only after the dog
    // has left the player's hierarchy.
    agent.SetEnabled(false);
    dog.SetParent(Need(FPSPlayer::Instance.get()).transform());
    dog.SetLocalPosition({-0.549f, 0, -1.564f});
    // Passing true keeps the world position; otherwise the offset from the player would be read as
    // a place in the world.
    dog.SetParent(nullptr, true);
    agent.SetEnabled(true);
    Say(12, "pressdogbutton", 12, 4);
    DeactiveAllButtons();
    Pointer(2).SetActive(false);
    HandOn(10, false);
    ButtonColour(Pointer(10), kWhite);
    Pointer(11).SetActive(false);
    TextObj->SetActive(true);
    // Queued even with no delay, so it runs outside this branch: a failure there does not make
    // Update repeat the dog's placement and the voice line.
    Invoke("EnableDogAttackButton", 0);
  } else if (GameComplete) {
    Say(13, "equibenemyweapons", 13, 10);
    DeactiveAllButtons();
    Need(Need(FPSCam.get()).GetComponent<SmoothMouseLook>()).SetEnabled(true);
    TextObj->SetActive(true);
    // The last instruction stays up for 3 s before the level is completed.
    Invoke("GameComplet", 3);
  } else {
    // No step is set. Returning here skips shutting the gate, so a flag raised later is presented
    // on the next frame.
    return;
  }
  OnlyOnce = false;
}

// The indexes are separate because the lists do not line up: t is the slot in Text, e the English
// clip and z the Chinese one, with -1 for no Chinese clip. The last step uses text 13, clip 13 and
// Chinese clip 10. Text must already have a slot for t, since .at throws rather than growing the
// list.
void TutorialHandling::Say(int t, const std::string& key, int e, int z) {
  Text.at(t) = Need(GetComponent<Localize>()).LocalizeText(key);
  engine::GameObject& label = *TextObj;
  Need(label.GetComponent<TypeWriterEffect>()).ShowText(Text.at(t), label.GetComponent<engine::Text>());
  const std::string language = engine::PlayerPrefs::GetString("Language");
  // English is recognised by Localize's current language, Chinese by the stored preference. Any
  // other language gets the text without a voice.
  if (Localize::currentLanguage == "English") {
    Need(SoundEffectsHelper::Instance.get()).SoundFunc(Clips.at(e));
  } else if ((language == "ChineseSimplified" || language == "ChineseTraditional") && z >= 0) {
    Need(SoundEffectsHelper::Instance.get()).SoundFunc(ChineseClips.at(z));
  }
}

// Takes separate indexes for button and hand. Buttons of earlier steps go out first, but a hand
// lit earlier is left as it was.
void TutorialHandling::Highlight(int b, int h) {
  DeactiveAllButtons();
  AllButtons.at(b)->SetActive(true);
  AllHands.at(h)->SetActive(true);
}

engine::GameObject& TutorialHandling::Pointer(int i) const { return *TutorialObjs.at(i); }

void TutorialHandling::HandOn(int i, bool on) const {
  // Starts or stops only the animation; the pointer object stays as visible as it was, unlike
  // SetActive.
  Need(Pointer(i).GetComponent<engine::Animator>()).SetEnabled(on);
}

void TutorialHandling::DeactiveAllButtons() {
  // Empty entries are tolerated here, so a list with gaps can still be cleared.
  for (auto& button : AllButtons)
    if (button) button->SetActive(false);
}

// Differs from OnlyOncetrue only in one capital: this one schedules, the other opens the gate. The
// delay is chosen at the time of the call, so GameComplete must be set beforehand to get the 3 s.
void TutorialHandling::OnlyOnceTrue() { Invoke("OnlyOncetrue", GameComplete ? 3.0f : 1.0f); }

void TutorialHandling::OnlyOncetrue() { OnlyOnce = true; }

void TutorialHandling::CancelDeactiveSensitivity() { CancelInvoke("DeativeSensitivity"); }

// Closes the settings panel if there is one, then hands over to the grenade step.
// SensitivityAdjust has to be cleared because it comes earlier in Present's chain and would be
// shown again instead.
void TutorialHandling::DeativeSensitivity() {
  if (ButtonController* hub = ButtonController::Instance.get(); hub && hub->SettingPanel)
    Need(hub->SettingPanel->GetComponent<engine::Animation>()).Play("SettingOf");
  SensitivityAdjust = false;
  Gernade = true;
  OnlyOnceTrue();
}

void TutorialHandling::TimeLine_DogAttackButtonFunc() {
  Timeline_For_DogAttack->SetActive(true);
  Need(InputControl::Instance.get()).CustomZoomPressed = true;
}

// Second half of the dog attack step, run after Present has cleared all buttons. Pointer 11 must
// carry both a Button and an Animator.
void TutorialHandling::EnableDogAttackButton() {
  engine::GameObject& dogButton = Pointer(11);
  auto& button = Need(dogButton.GetComponent<engine::Button>());
  button.colors.normalColor = kWhite;
  button.interactable = true;
  AllButtons.at(7)->SetActive(true);
  AllHands.at(8)->SetActive(true);
  HandOn(11, true);
}

void TutorialHandling::GameComplet() { Need(GameOverAndCompleteHandler::Instance.get()).GameCompleteFunc(); }

void TutorialHandling::MovePlayerToDogPosition() { Invoke("Delay", 0); }

void TutorialHandling::Delay() {
  // Later calls do nothing. The flag drops only at the end, so a call that fails partway can be
  // repeated in full.
  if (!OnlyOncePlayerMove) return;
  DogObj->SetActive(false);
  EnemyForDogAttack->SetActive(true);
  PointerForDogAttack->SetActive(true);
  engine::Transform& spot = *PlayerPos->transform();
  // Of the spot's rotation only the turn about the vertical axis is passed on.
  Need(MovePlayerAndCamera::Instance.get()).MovePlayer(spot.position(), spot.eulerAngles().y, -1);
  OnlyOncePlayerMove = false;
}

void TutorialHandling::ChangeTargetPositionForDog() {
  DogScript& dog = Need(Need(DogObj->transform()->parent()).gameObject()->GetComponent<DogScript>());
  dog.Target = dog.PlayerBack;
}

KESTREL_COMPONENT(TutorialHandling, Behaviour) {
  t.Field("ParentTutorialObj", &TutorialHandling::ParentTutorialObj);
  t.Field("TextObj", &TutorialHandling::TextObj);
  t.Field("TutorialObjs", &TutorialHandling::TutorialObjs);
  t.Field("Text", &TutorialHandling::Text);
  t.Field("Clips", &TutorialHandling::Clips);
  t.Field("ChineseClips", &TutorialHandling::ChineseClips);
  t.Field("EnemyForDogAttack", &TutorialHandling::EnemyForDogAttack);
  t.Field("PointerForDogAttack", &TutorialHandling::PointerForDogAttack);
  t.Field("MoveTheJoystick", &TutorialHandling::MoveTheJoystick);
  t.Field("DragTheFinger", &TutorialHandling::DragTheFinger);
  t.Field("MoveTheJoystickAndDragTheFinger", &TutorialHandling::MoveTheJoystickAndDragTheFinger);
  t.Field("ShootTheTarget", &TutorialHandling::ShootTheTarget);
  t.Field("ShootTheTarget2", &TutorialHandling::ShootTheTarget2);
  t.Field("ZoomButton", &TutorialHandling::ZoomButton);
  t.Field("ChangeGun", &TutorialHandling::ChangeGun);
  t.Field("Setting", &TutorialHandling::Setting);
  t.Field("SensitivityAdjust", &TutorialHandling::SensitivityAdjust);
  t.Field("AgainSetting", &TutorialHandling::AgainSetting);
  t.Field("Gernade", &TutorialHandling::Gernade);
  t.Field("Jump", &TutorialHandling::Jump);
  t.Field("WalkRun", &TutorialHandling::WalkRun);
  t.Field("DogAttackButton", &TutorialHandling::DogAttackButton);
  t.Field("GameComplete", &TutorialHandling::GameComplete);
  t.Field("FPSCam", &TutorialHandling::FPSCam);
  t.Field("DisablingObjs", &TutorialHandling::DisablingObjs);
  t.Field("DogIsInGame", &TutorialHandling::DogIsInGame);
  t.Field("AllButtons", &TutorialHandling::AllButtons);
  t.Field("AllHands", &TutorialHandling::AllHands);
  t.Field("Timeline_For_DogAttack", &TutorialHandling::Timeline_For_DogAttack);
  t.Field("Timeline_DogAttackButton", &TutorialHandling::Timeline_DogAttackButton);
  t.Field("DogObj", &TutorialHandling::DogObj);
  t.Field("DogPositionAfterEnemyAttack", &TutorialHandling::DogPositionAfterEnemyAttack);
  t.Field("MoveBirdsObj", &TutorialHandling::MoveBirdsObj);
  t.Field("ScareBirdsObj", &TutorialHandling::ScareBirdsObj);
  t.Field("TutorialSkipButtonObj", &TutorialHandling::TutorialSkipButtonObj);
  t.Field("PlayerPos", &TutorialHandling::PlayerPos);
  t.Field("OnlyOncePlayerMove", &TutorialHandling::OnlyOncePlayerMove);
  // Invoke and CancelInvoke refer to methods by these strings, so renaming one means changing its
  // string here and at each call.
  t.Method("OnlyOncetrue", &TutorialHandling::OnlyOncetrue);
  t.Method("OnlyOnceTrue", &TutorialHandling::OnlyOnceTrue);
  t.Method("DeactiveAllButtons", &TutorialHandling::DeactiveAllButtons);
  t.Method("CancelDeactiveSensitivity", &TutorialHandling::CancelDeactiveSensitivity);
  t.Method("DeativeSensitivity", &TutorialHandling::DeativeSensitivity);
  t.Method("TimeLine_DogAttackButtonFunc", &TutorialHandling::TimeLine_DogAttackButtonFunc);
  t.Method("EnableDogAttackButton", &TutorialHandling::EnableDogAttackButton);
  t.Method("GameComplet", &TutorialHandling::GameComplet);
  t.Method("MovePlayerToDogPosition", &TutorialHandling::MovePlayerToDogPosition);
  t.Method("Delay", &TutorialHandling::Delay);
  t.Method("ChangeTargetPositionForDog", &TutorialHandling::ChangeTargetPositionForDog);
}

}  // namespace game
