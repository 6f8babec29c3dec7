#pragma once
// The weapon pivot; its motion comes later. Only the aiming modes the player's crosshair reads
// for now.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class WeaponPivot : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> childTransform;  // the tilting child
  bool deadzoneLooking = false;
  bool deadzoneZooming = false;
  bool swayLeadingMode = false;
  engine::Vector3 animOffsetTarg{0, 0, 0};  // animated offset the weapon angles and roll follow

  virtual void Init();
  virtual void Tick();
  // The view model's jump and landing dips, called by the walker.
  void PlayJumpAnim();
  void PlayLandAnim();
};

}  // namespace game
