#pragma once
// A debug label over a soldier: its current state name, placed at its screen position on the
// "Canvas"-tagged canvas.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class EnemyAI;

class EnemyUI : public engine::Behaviour {
 public:
  bool show = true;
  engine::Ref<engine::GameObject> enUIblueprint;
  engine::Ref<engine::GameObject> enUI;
  engine::Ref<engine::Text> textUI;
  engine::Ref<engine::Text> morale;
  engine::Ref<engine::Text> suppresion;
  engine::Ref<engine::Text> stamina;
  engine::Ref<EnemyAI> enAI;

  void Start() override;
  void Update() override;
  void EnableDisableUI();
};

}  // namespace game
