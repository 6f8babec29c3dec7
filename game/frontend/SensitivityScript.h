#pragma once
// The look-sensitivity slider of the in-level settings panel. In the tutorial level moving it
// ends the tutorial's sensitivity step instead of storing a value.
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
  void Start() override;
  void Aim_Sensitivity();  // the slider moved
  void DS();               // called by name 1 s after the first frame
  void SetDefaultValue();  // the tutorial's grenade step puts the remembered value back
};

}  // namespace game
