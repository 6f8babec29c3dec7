#pragma once
// A body of water: a trigger volume whose top is the water surface. For the player's body
// ("Player" tagged collider) inside it, every physics step, by the height of the player's camera:
// - `inWater` while the body is inside;
// - `swimming` once the camera is less than `swimHeight` above the surface (the water reaches the
//   chest), until it is more than `swimHeight` + `wadeMargin` above it again (wading out), with
//   `swimStartTime` the moment swimming began;
// - `belowWater` and `holdingBreath` while the camera is under the surface, with `diveStartTime`
//   the moment it went under.
// Leaving the volume clears all four flags.
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace game {

class FPSRigidBodyWalker;

class WaterVolume : public engine::Behaviour {
 public:
  float swimHeight = 0.6f;
  float wadeMargin = 0.25f;

  // The world height of the surface: the top of this object's trigger.
  float SurfaceHeight() const;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void Immerse(FPSRigidBodyWalker& walker) const;
};

}  // namespace game
