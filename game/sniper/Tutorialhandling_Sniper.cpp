/*
 * Holds the sniper tutorial's shared state: the live instance, published on Awake, and a static
 * once-only flag that turns true one second after it is asked for.
 */
#include "game/sniper/Tutorialhandling_Sniper.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<Tutorialhandling_Sniper> Tutorialhandling_Sniper::Instance;
bool Tutorialhandling_Sniper::OnlyOnce = false;

KESTREL_STATICS(Tutorialhandling_Sniper) {
  Tutorialhandling_Sniper::Instance = nullptr;
  Tutorialhandling_Sniper::OnlyOnce = false;
}

void Tutorialhandling_Sniper::Awake() { Instance = this; }

void Tutorialhandling_Sniper::ActiveAllButtons() {
  for (auto& b : AllButtons)
    if (b) b->SetActive(true);
}

// The two names differ only in case: this one schedules, and the other sets the flag a second
// later. The string must match the name registered in the reflection block below, so rename them
// together.
void Tutorialhandling_Sniper::OnlyOnceTrue() { Invoke("OnlyOncetrue", 1); }

void Tutorialhandling_Sniper::OnlyOncetrue() { OnlyOnce = true; }

KESTREL_COMPONENT(Tutorialhandling_Sniper, Behaviour) {
  t.Field("TutorialObjs", &Tutorialhandling_Sniper::TutorialObjs);
  t.Field("AllHands", &Tutorialhandling_Sniper::AllHands);
  t.Field("AllButtons", &Tutorialhandling_Sniper::AllButtons);
  t.Field("SniperZoomButton", &Tutorialhandling_Sniper::SniperZoomButton);
  t.Field("SniperZoomInAndZoomOutSlider", &Tutorialhandling_Sniper::SniperZoomInAndZoomOutSlider);
  t.Method("OnlyOncetrue", &Tutorialhandling_Sniper::OnlyOncetrue);
  t.Method("ActiveAllButtons", &Tutorialhandling_Sniper::ActiveAllButtons);
}

}  // namespace game
