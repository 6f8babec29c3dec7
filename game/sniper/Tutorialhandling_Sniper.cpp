#include "game/sniper/Tutorialhandling_Sniper.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<Tutorialhandling_Sniper> Tutorialhandling_Sniper::Instance;

KESTREL_STATICS(Tutorialhandling_Sniper) {
  Tutorialhandling_Sniper::Instance = nullptr;
}

void Tutorialhandling_Sniper::Awake() { Instance = this; }

void Tutorialhandling_Sniper::ActiveAllButtons() {
  for (auto& b : AllButtons)
    if (b) b->SetActive(true);
}

KESTREL_COMPONENT(Tutorialhandling_Sniper, Behaviour) {
  t.Field("TutorialObjs", &Tutorialhandling_Sniper::TutorialObjs);
  t.Field("AllHands", &Tutorialhandling_Sniper::AllHands);
  t.Field("AllButtons", &Tutorialhandling_Sniper::AllButtons);
  t.Method("ActiveAllButtons", &Tutorialhandling_Sniper::ActiveAllButtons);
}

}  // namespace game
