#include "game/missions/TutorialHandling.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<TutorialHandling> TutorialHandling::Instance;

KESTREL_STATICS(TutorialHandling) { TutorialHandling::Instance = nullptr; }

void TutorialHandling::Awake() { Instance = this; }

void TutorialHandling::DeactiveAllButtons() {
  for (auto& button : AllButtons)
    if (button) button->SetActive(false);
}

void TutorialHandling::OnlyOnceTrue() {}

KESTREL_COMPONENT(TutorialHandling, Behaviour) {
  t.Field("WalkRun", &TutorialHandling::WalkRun);
  t.Field("DogAttackButton", &TutorialHandling::DogAttackButton);
  t.Field("TutorialObjs", &TutorialHandling::TutorialObjs);
  t.Field("AllButtons", &TutorialHandling::AllButtons);
  t.Method("DeactiveAllButtons", &TutorialHandling::DeactiveAllButtons);
  t.Method("OnlyOnceTrue", &TutorialHandling::OnlyOnceTrue);
}

}  // namespace game
