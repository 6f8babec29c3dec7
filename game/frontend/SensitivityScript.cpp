/*
 * Keeps the slider, the Aim field and the stored "Aim" value in step, with
 * TutorialHandling::Instance deciding which path a slider move takes. Outside the tutorial a move
 * is stored at once; inside it, DS remembers the stored value and SetDefaultValue later writes it
 * back.
 */
#include "game/frontend/SensitivityScript.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Slider.h"
#include "game/missions/TutorialHandling.h"

namespace game {

engine::Ref<SensitivityScript> SensitivityScript::Instance;

KESTREL_STATICS(SensitivityScript) { SensitivityScript::Instance = nullptr; }

namespace sensitivity {
// Null for an unset object as well as for one without a slider, so callers need a single check.
engine::Slider* SliderOf(const engine::Ref<engine::GameObject>& obj) {
  return obj ? obj->GetComponent<engine::Slider>() : nullptr;
}
}  // namespace sensitivity

void SensitivityScript::Awake() {
  Instance = this;
  // The input multiplies the look by "Aim": unstored, the view would not turn at all.
  if (engine::PlayerPrefs::GetFloat("Aim") == 0) {
    engine::PlayerPrefs::SetFloat("Aim", 0.5f);
    return;  // the slider keeps its own value until the next creation
  }
  if (auto* slider = sensitivity::SliderOf(AimObj)) slider->SetValue(engine::PlayerPrefs::GetFloat("Aim"));
}

void SensitivityScript::Start() { Invoke("DS", 1.0f); }

void SensitivityScript::DS() {
  if (TutorialHandling::Instance) defaultAimSensitivity_ForTutorial = engine::PlayerPrefs::GetFloat("Aim");
}

void SensitivityScript::Aim_Sensitivity() {
  // Without a slider, Aim keeps the value it had.
  if (auto* slider = sensitivity::SliderOf(AimObj)) Aim = slider->value();
  auto& tutorial = TutorialHandling::Instance;
  if (!tutorial) {
    engine::PlayerPrefs::SetFloat("Aim", Aim);
    return;
  }
  if (tutorial->SensitivityAdjust) {
    tutorial->CancelDeactiveSensitivity();
    // Clearing the flag makes further slider moves do nothing here until the tutorial sets it
    // again.
    tutorial->SensitivityAdjust = false;
    tutorial->AgainSetting = true;
    tutorial->OnlyOnceTrue();
  }
}

void SensitivityScript::SetDefaultValue() {
  // Relies on DS having run while the tutorial exists; before that the remembered value is still
  // 0.
  Aim = defaultAimSensitivity_ForTutorial;
  engine::PlayerPrefs::SetFloat("Aim", Aim);
  if (auto* slider = sensitivity::SliderOf(AimObj)) slider->SetValue(Aim);
}

KESTREL_COMPONENT(SensitivityScript, Behaviour) {
  t.Field("AimObj", &SensitivityScript::AimObj);
  t.Field("Aim", &SensitivityScript::Aim);
  t.Field("defaultAimSensitivity_ForTutorial", &SensitivityScript::defaultAimSensitivity_ForTutorial);
  t.Method("Aim_Sensitivity", &SensitivityScript::Aim_Sensitivity);
  t.Method("DS", &SensitivityScript::DS);
  t.Method("SetDefaultValue", &SensitivityScript::SetDefaultValue);
}

}  // namespace game
