#pragma once
// Switches the snow between the camera and the buildings: outdoors the emitter rides with the
// camera; indoors it is left behind and the snow placed outside the building shows instead, so
// snow is still seen through doors and windows. Doorway volumes send the requests.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"

namespace game {

class SnowingAdjustIndoorAndOutdoor : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ParticleSystem_Ref;
  std::vector<engine::Ref<engine::GameObject>> ParticleSystemObj;
  engine::Ref<engine::GameObject> SnowOutsidePosition;
  bool SnowDeactive = false;  // the player went indoors
  bool SnowActive = false;    // the player came outdoors
  engine::CoroutineHandle StartS, StopS;

  void Start() override;
  void Update() override;
  engine::Sequence SnowParticle_Active();
  engine::Sequence SnowParticle_Deactive();

 private:
  void StopHeld();
  void SetMaxParticles(int count);
};

}  // namespace game
