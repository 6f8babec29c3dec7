#pragma once
// Scene settings of a unit-command view the game does not use; it only carries its values.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CharacterStats;

class GameManager : public engine::Behaviour {
 public:
  engine::Ref<CharacterStats> selectedUnit;
  int playerTeam = 0;
  engine::Ref<engine::GameObject> unitControls;
  bool doubleClick = false;
  bool overUIElement = false;
  engine::Ref<engine::GameObject> cameraMover;
  float cameraSpeed = 0.3f;
  bool ignorePlayer = false;
};

}  // namespace game
