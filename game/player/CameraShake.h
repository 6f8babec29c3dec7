#pragma once
// The first-person camera shake and its switch: while `shakeDuration` lasts, the camera jitters
// around its rest position; the switch (HUD freezes, the player's death) freezes it where it is.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CameraShake : public engine::Behaviour {
 public:
  static engine::Ref<CameraShake> Instance;

  engine::Ref<engine::Transform> camTransform;  // its own transform unless set
  float shakeDuration = 0;                       // seconds of shake left
  float shakeAmount = 0.7f;
  float decreaseFactor = 1;
  engine::Vector3 originalPos{0, 0, 0};          // the local rest position
  bool DisableCameraShake = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
