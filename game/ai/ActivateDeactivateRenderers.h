#pragma once
// A renderer switch for scenes and animations: `activate` shows the renderers, `deActivate` hides
// them; each is taken once. Set both in one frame and they end up hidden.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class ActivateDeactivateRenderers : public engine::Behaviour {
 public:
  bool activate = false;
  bool deActivate = false;
  std::vector<engine::Ref<engine::MeshRenderer>> meshRens;

  void Update() override;

 private:
  void SetRenderers(bool on);
};

}  // namespace game
