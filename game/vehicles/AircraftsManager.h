#pragma once
// The anti-aircraft levels' spawner: sends the waves of planes one after the other, keeps the
// planes-left counter on the HUD, and completes the level once every wave has been sent and no
// plane is left in the air.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"
#include "engine/ui/Text.h"

namespace game {

class AircraftsManager : public engine::Behaviour {
 public:
  // One wave: a plane at each point, in order, with a wait after each.
  struct InstantiationPositions {
    std::vector<engine::Ref<engine::GameObject>> Pos;
    float DelayBetweenInstantation = 0;
    int Speed = 0;
  };

  static engine::Ref<AircraftsManager> Instance;
  static int ActiveAircraft;  // planes alive in the air

  engine::Ref<engine::GameObject> Aircraft;  // the plane template
  engine::Ref<engine::Text> AircraftNumber;  // its parent is the counter's panel
  std::vector<InstantiationPositions> instantiationPositions;
  int Index = 0;
  bool RunUpdate = true;
  int Counter = 0;

  void Start() override;
  void Update() override;

  void AircraftInstantiateFunc();
  engine::Sequence AircraftInstantiate();

 private:
  // A wave still being sent: when every plane of it is down before its last spawn, the gate
  // opens early, and the next step waits for the wave instead of sending it again.
  engine::CoroutineHandle wave_;
};

}  // namespace game
