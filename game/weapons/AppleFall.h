#pragma once
// A hanging apple that drops when hit. Only the drop for now; its sound and contacts come later.
#include "engine/scene/Component.h"

namespace game {

class AppleFall : public engine::Behaviour {
 public:
  // The amount is ignored: any hit drops the apple.
  void ApplyDamage(float damage);
};

}  // namespace game
