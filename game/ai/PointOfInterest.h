#pragma once
// A trigger volume that raises the alarm: while `createPointOfInterest` is set (by the scene or an
// animation), every soldier inside goes on alert towards the volume, once.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CharacterStats;

class PointOfInterest : public engine::Behaviour {
 public:
  bool createPointOfInterest = false;
  std::vector<engine::Ref<CharacterStats>> affectedChars;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void Update() override;
};

}  // namespace game
