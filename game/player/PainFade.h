#pragma once
// The full-screen pain flash: a colour that fades out after a hit, and the white-hot flash of a
// bomb blast or melee blow.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sequence.h"

namespace engine {
class Image;
}

namespace game {

class PainFade : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> painImageComponent;

  // Virtual so tests can watch the dispatcher's order.
  virtual void Init();
  // Starts at full strength and fades out over fadeLength / 1.15 s; runs on, invisible, until
  // three lengths have passed.
  engine::Sequence FadeIn(engine::Color color, float fadeLength);
  engine::Sequence BombFadeIn();
};

}  // namespace game
