#pragma once
// Tints its mesh's own material red or yellow on the first frame.
#include "engine/scene/Component.h"

namespace game {

class ChangingMeshBackLight_Color : public engine::Behaviour {
 public:
  bool Red = false;
  bool Yellow = false;

  void Start() override;
};

}  // namespace game
