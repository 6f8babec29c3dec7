#pragma once
// Brings one child of a scroll view's content into view on the first frame.
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class CenterScroll : public engine::Behaviour {
 public:
  engine::Ref<engine::ScrollRect> MyScrollRect;
  engine::Ref<engine::RectTransform> someChild;

  void Start() override;
};

}  // namespace game
