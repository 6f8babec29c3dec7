#pragma once
// The tank selection turntable: four tank models 90 degrees apart, turned by the next and previous
// buttons; a tank is locked until its level is completed, and selecting an unlocked one stores it
// and loads the tank scene.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CharacterSelection : public engine::Behaviour {
 public:
  static int Counter;  // the tank shown, 0 to 3

  bool rotating = true;
  engine::Vector3 to{0, 0, 0};  // target Euler angles; only the yaw changes
  engine::Ref<engine::GameObject> PrevButtonObj;
  engine::Ref<engine::GameObject> LockText;  // carries the lock notice's text

  void Awake() override;
  void Update() override;

  void NextButton();
  void PrevButton();
  void Select();
  void NewUnlocked();

 private:
  void LockCheck(int tank);
  void HideLock();
};

}  // namespace game
