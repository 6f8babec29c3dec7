#pragma once
// Centres the ninth of its objects horizontally in its scroll view on the first frame.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class ScrollRect;
}

namespace game {

class checkingUiExtension : public engine::Behaviour {
 public:
  engine::Ref<engine::ScrollRect> rect;
  std::vector<engine::Ref<engine::GameObject>> Objs;

  void Start() override;
};

}  // namespace game
