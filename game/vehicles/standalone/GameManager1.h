#pragma once
// A self-contained tank scene's set-up: places the player's tank and shows one level group, its
// environment and its sky.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class GameManager1 : public engine::Behaviour {
 public:
  static engine::Ref<GameManager1> Instance;

  engine::Ref<engine::GameObject> Level_1, Level_2, Level_3, Level_4, Level_5, Level_6, Level_7, Level_8, Level_9,
      Level_10;
  std::vector<engine::Vector3> Player_Positions_AcordToLevel;
  std::vector<engine::Ref<engine::Material>> Skybox_According_To_Level;
  engine::Ref<engine::GameObject> Env1, Env2, Env3;
  bool WheelDust = false;  // nothing reads it

  void Start() override;
  void HIDEBANNER();  // called by name; shows nothing in this scene

 private:
  void SetUpLevel(int level);
  void ActivateLevel();

  int level_ = 1;
};

}  // namespace game
