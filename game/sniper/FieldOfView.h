#pragma once
// The alarm camera's view cone: every 0.7 s, whether the player is inside it and not hidden.
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"

namespace game {

class FieldOfView : public engine::Behaviour {
 public:
  float viewRadius = 0;
  float viewAngle = 0;  // degrees, the full cone
  engine::LayerMask targetMask;
  engine::LayerMask obstacleMask;
  engine::Ref<engine::Transform> target;  // the transform tested last
  bool EnemySeesThePlayer = false;

  void Start() override;
  void FindVisibleTargets();
  engine::Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

 private:
  engine::Sequence FindTargetsWithDelay();
};

}  // namespace game
