#pragma once
// Receiver of the face clips' animation events; the melee effect event has no effect.
#include "engine/scene/Component.h"

namespace game {

class FaceAnimationEffects : public engine::Behaviour {
 public:
  void MeleeHittingEffectStart_kar98() {}
};

}  // namespace game
