#include "game/missions/TutorialHandling.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<TutorialHandling> TutorialHandling::Instance;
bool TutorialHandling::OnlyOnce = false;

KESTREL_STATICS(TutorialHandling) {
  TutorialHandling::Instance = nullptr;
  TutorialHandling::OnlyOnce = false;
}

void TutorialHandling::Start() {
  Instance = this;
  OnlyOnce = true;
  DeactiveAllButtons();
}

void TutorialHandling::OnlyOnceTrue() { Invoke("OnlyOncetrue", GameComplete ? 3.0f : 1.0f); }

void TutorialHandling::OnlyOncetrue() { OnlyOnce = true; }

void TutorialHandling::DeactiveAllButtons() {
  for (auto& button : AllButtons)
    if (button) button->SetActive(false);
}

void TutorialHandling::MovePlayerToDogPosition() {}

void TutorialHandling::CancelDeactiveSensitivity() { CancelInvoke("DeativeSensitivity"); }

void TutorialHandling::DeativeSensitivity() { SensitivityAdjust = false; }

KESTREL_COMPONENT(TutorialHandling, Behaviour) {
  t.Field("TutorialObjs", &TutorialHandling::TutorialObjs);
  t.Field("ScareBirdsObj", &TutorialHandling::ScareBirdsObj);
  t.Field("AllButtons", &TutorialHandling::AllButtons);
  t.Field("Timeline_For_DogAttack", &TutorialHandling::Timeline_For_DogAttack);
  t.Field("FPSCam", &TutorialHandling::FPSCam);
  t.Field("ParentTutorialObj", &TutorialHandling::ParentTutorialObj);
  t.Field("MoveTheJoystick", &TutorialHandling::MoveTheJoystick);
  t.Field("DragTheFinger", &TutorialHandling::DragTheFinger);
  t.Field("MoveTheJoystickAndDragTheFinger", &TutorialHandling::MoveTheJoystickAndDragTheFinger);
  t.Field("ShootTheTarget", &TutorialHandling::ShootTheTarget);
  t.Field("ZoomButton", &TutorialHandling::ZoomButton);
  t.Field("ChangeGun", &TutorialHandling::ChangeGun);
  t.Field("Setting", &TutorialHandling::Setting);
  t.Field("Jump", &TutorialHandling::Jump);
  t.Field("WalkRun", &TutorialHandling::WalkRun);
  t.Field("Gernade", &TutorialHandling::Gernade);
  t.Field("DogAttackButton", &TutorialHandling::DogAttackButton);
  t.Field("GameComplete", &TutorialHandling::GameComplete);
  t.Field("SensitivityAdjust", &TutorialHandling::SensitivityAdjust);
  t.Field("AgainSetting", &TutorialHandling::AgainSetting);
  t.Method("OnlyOncetrue", &TutorialHandling::OnlyOncetrue);
  t.Method("OnlyOnceTrue", &TutorialHandling::OnlyOnceTrue);
  t.Method("DeactiveAllButtons", &TutorialHandling::DeactiveAllButtons);
  t.Method("MovePlayerToDogPosition", &TutorialHandling::MovePlayerToDogPosition);
  t.Method("CancelDeactiveSensitivity", &TutorialHandling::CancelDeactiveSensitivity);
  t.Method("DeativeSensitivity", &TutorialHandling::DeativeSensitivity);
}

}  // namespace game
