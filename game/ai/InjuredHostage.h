#pragma once
// The injured hostage lying on a stretcher. Once healed it sits up, the bearers walk off, the
// objective shows its tick and the level is complete.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animation;
}

namespace game {

class InjuredHostage : public engine::Behaviour {
 public:
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::GameObject> Objective_Which_Is_Completed;  // the tick; its grandparent is the panel

  void Start() override;
  void Update() override;

  void Healed();
  void DownModel();
  void MoveForword();
  void Disable_Obj_Panel();
  void LevelComplete();

 private:
  bool healed_ = false;
};

}  // namespace game
