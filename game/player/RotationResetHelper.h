#pragma once
// Puts an object's local angles back after a delay; a new request replaces the one still waiting.
// Added on demand by the tilt state behaviour.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sequence.h"

namespace game {

class RotationResetHelper : public engine::Behaviour {
 public:
  engine::CoroutineHandle resetTasklet;

  void StartResetTimer(float delay, engine::Vector3 originalRotation);
  engine::Sequence ResetAfterDelay(float delay, engine::Vector3 originalRotation);
};

}  // namespace game
