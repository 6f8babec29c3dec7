#pragma once
// The gunner's hands on the gun handles and head toward a look target, set in its animator's
// inverse-kinematics pass.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
class Animator;
}

namespace game {

class IKControlS : public engine::Behaviour {
 public:
  static engine::Ref<IKControlS> Instance;

  engine::Ref<engine::Animator> animator;  // its own, taken on the first frame
  bool ikActive = false;
  engine::Ref<engine::Transform> rightHandObj;
  engine::Ref<engine::Transform> leftHandObj;
  engine::Ref<engine::Transform> lookObj;
  engine::Ref<engine::GameObject> BloodEffect;

  void Start() override;
  void OnAnimatorIK(int layerIndex) override;
};

}  // namespace game
