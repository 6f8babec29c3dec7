#pragma once
// A loading screen's hint line: in English a random hint every 2 s, in other languages blank.
#include "engine/scene/Component.h"

namespace game {

class RandomTextAtLoading : public engine::Behaviour {
 public:
  void Start() override;
  void RandomText();  // called by name
};

}  // namespace game
