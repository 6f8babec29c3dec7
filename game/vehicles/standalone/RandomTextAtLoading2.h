#pragma once
// A tank loading screen's hint line: every 2 s it may change to one of three tank hints.
#include "engine/scene/Component.h"

namespace game {

class RandomTextAtLoading2 : public engine::Behaviour {
 public:
  void Start() override;
  void RandomText();  // called by name
};

}  // namespace game
