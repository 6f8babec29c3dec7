#pragma once
// The player tank's gun. For now only the tank's freeze around cinematics and slow-motion shells
// and its release; the shots come with the tanks.
#include "engine/scene/Component.h"

namespace game {

class FireScript : public engine::Behaviour {
 public:
  static engine::Ref<FireScript> Instance;

  float RecoilForce = 0;      // the recoil given to the turret per shot
  float TempRecoilForce = 0;  // RecoilForce as set in the scene

  void Awake() override;
  // The hull (this object) stops: its body kinematic and its turret disabled; and the reverse.
  void DisableTankForSlowMoo();
  void EnableTankAfterSlowMoo();
  // The turret's recoil hinge, there only while the tank stands without input.
  void EnableHingeJoint();
  void DisableHingeJoint();
};

}  // namespace game
