#pragma once
// Keeps the canvas group of its list panel at hand.
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class LevelSelectionAnimation : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void Start() override;
};

}  // namespace game
