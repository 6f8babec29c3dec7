#pragma once
// The briefing camera framing; it comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class CameraPositioningAccordingToDialogue : public engine::Behaviour {
 public:
  virtual void Init();
};

}  // namespace game
