#pragma once
// The look-sensitivity slider of the in-level settings panel. For now only its creation step:
// a fresh install gets the sensitivity 0.5, otherwise the slider shows the stored one.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class SensitivityScript : public engine::Behaviour {
 public:
  static engine::Ref<SensitivityScript> Instance;

  engine::Ref<engine::GameObject> AimObj;  // the slider's object; may be unset
  float Aim = 0;                           // the slider value last read
  float defaultAimSensitivity_ForTutorial = 0;

  void Awake() override;
};

}  // namespace game
