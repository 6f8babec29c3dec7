#pragma once
// The mission clock of sniper and wave missions: counts down once a second, shows m:ss, and when
// it runs out applies the outcome of the mission kind. The outcome is applied again every frame
// while the time is out (the end-screen functions tolerate repeats).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class TimerClass : public engine::Behaviour {
 public:
  static engine::Ref<TimerClass> Instance;
  static bool TimerOver;  // set once the time has run out; never cleared here

  float time = 0;  // keeps falling below 0 after it runs out
  int minutes = 0;
  int seconds = 0;
  std::string now;
  engine::Ref<engine::Text> txt;

  // Mission kinds, tested in this order.
  bool HostageRescue = false;
  bool ProtectDoctor = false;
  bool PointForEnemies = false;
  bool ProtectFriendly = false;
  bool PointForEnemies2 = false;

  engine::Ref<engine::GameObject> ObjInstantiateZombiesForKillingFriendlyPlayer;  // the second wave
  engine::Ref<engine::GameObject> PlayerCharacterSpeakObj;  // optional line before a win

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Reached by delayed calls by name.
  void decreaseTimeRemaining();
  void LevelComplete();

 private:
  void ComputeDisplay();
  void TimeOut();
};

}  // namespace game
