#include "game/frontend/StagesSelectionWithAnimation.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Sprite.h"

namespace game {

int StagesSelectionWithAnimation::Counter = 0;

KESTREL_STATICS(StagesSelectionWithAnimation) { StagesSelectionWithAnimation::Counter = 0; }

// Bodies come with the chapter carousel.
void StagesSelectionWithAnimation::Start() {}
void StagesSelectionWithAnimation::PreviousButtonFunc() {}
void StagesSelectionWithAnimation::NextButtonFunc() {}
void StagesSelectionWithAnimation::ActiveButton() {}
void StagesSelectionWithAnimation::NumberOfChaper() {}

KESTREL_COMPONENT(StagesSelectionWithAnimation, Behaviour) {
  t.Field("FirstButton", &StagesSelectionWithAnimation::FirstButton);
  t.Field("SecondButton", &StagesSelectionWithAnimation::SecondButton);
  t.Field("StagesTextures", &StagesSelectionWithAnimation::StagesTextures);
  t.Field("StagesObjectiveText", &StagesSelectionWithAnimation::StagesObjectiveText);
  t.Field("PreviousButton", &StagesSelectionWithAnimation::PreviousButton);
  t.Field("NextButton", &StagesSelectionWithAnimation::NextButton);
  t.Field("Formation", &StagesSelectionWithAnimation::Formation);
  t.Field("FirstButtonAtCenter", &StagesSelectionWithAnimation::FirstButtonAtCenter);
  t.Method("PreviousButtonFunc", &StagesSelectionWithAnimation::PreviousButtonFunc);
  t.Method("NextButtonFunc", &StagesSelectionWithAnimation::NextButtonFunc);
  t.Method("ActiveButton", &StagesSelectionWithAnimation::ActiveButton);
  t.Method("NumberOfChaper", &StagesSelectionWithAnimation::NumberOfChaper);
}

}  // namespace game
