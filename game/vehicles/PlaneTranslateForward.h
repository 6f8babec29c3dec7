#pragma once
// A scripted plane that only flies past: it moves forward on the dispatcher's tick, may start
// after a delay and play its engine sound after another, and vanishes or shrinks away after a
// set time. Silent while the HUD is hidden for a cinematic, unless told otherwise.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class PlaneTranslateForward : public engine::Behaviour {
 public:
  int Speed = 0;  // units per second
  int SizeDecreaseAfterSec = 0;
  bool NoSizeDecrease = false;  // vanish instead of shrinking
  std::vector<engine::Ref<engine::GameObject>> Planes;  // element 0 is the model that shrinks
  bool StartSizeDecreaseBool = false;
  engine::Vector3 DefaultPos{0, 0, 0};
  bool ResetNoSizeDecrease = false;
  float delayInSound = 0;
  float delayInActivation = 0;
  bool RunUpdate = false;
  bool DontStopAudioSource = false;
  bool OnlyOnce = true;  // the shrink has not halved the speed yet

  void Start() override;
  virtual void Tick();

  void Reset();
  void ResetToOriginal();
  void DeactivePlaneObj();
  void StartSizeDecrease();
  void EnableAudioSource();
  void ActiveChild();
  void DeativeChild();

 private:
  void JoinTheDispatcher();
  void StartSteps();
  void SetAudioEnabled(bool on);
};

}  // namespace game
