#pragma once
// The story layer's camera shakes, started by preset number. The presets and their motion come
// with the story layer; until then the component keeps which preset was asked for last.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CamShake : public engine::Behaviour {
 public:
  static engine::Ref<CamShake> instance;

  // Starts preset `DataNum` on the instance; nothing without one. Callers test the camera-shake
  // switch themselves.
  static void shake(int DataNum);

  int lastPreset = -1;  // the preset of the last shake started
  int shakesStarted = 0;

  void Awake() override;

 private:
  void StartShake(int DataNum);
};

}  // namespace game
