#pragma once
// The level-start dialogue; it comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class DialogueHandling : public engine::Behaviour {
 public:
  virtual void awakeInit();
  virtual void Init();
};

}  // namespace game
