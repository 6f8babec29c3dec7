#include "game/frontend/SensitivityScript.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Slider.h"

namespace game {

engine::Ref<SensitivityScript> SensitivityScript::Instance;

KESTREL_STATICS(SensitivityScript) { SensitivityScript::Instance = nullptr; }

void SensitivityScript::Awake() {
  Instance = this;
  // The input multiplies the look by "Aim": unstored, the view would not turn at all.
  if (engine::PlayerPrefs::GetFloat("Aim") == 0) {
    engine::PlayerPrefs::SetFloat("Aim", 0.5f);
    return;  // the slider keeps its own value until the next creation
  }
  if (AimObj) {
    if (auto* slider = AimObj->GetComponent<engine::Slider>()) slider->SetValue(engine::PlayerPrefs::GetFloat("Aim"));
  }
}

KESTREL_COMPONENT(SensitivityScript, Behaviour) {
  t.Field("AimObj", &SensitivityScript::AimObj);
  t.Field("Aim", &SensitivityScript::Aim);
  t.Field("defaultAimSensitivity_ForTutorial", &SensitivityScript::defaultAimSensitivity_ForTutorial);
}

}  // namespace game
