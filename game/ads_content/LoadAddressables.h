#pragma once
// The download-panel holder. It lives on across scene loads: the first one stays, later copies
// remove themselves. The panel and its download come later.
#include "engine/scene/Component.h"

namespace game {

class LoadAddressables : public engine::Behaviour {
 public:
  static engine::Ref<LoadAddressables> Instance2;

  void Awake() override;
};

}  // namespace game
