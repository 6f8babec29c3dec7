#pragma once
// The optional third-person body. Only what the camera rig and the teleport stamp on it for now.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Renderer;
}

namespace game {

class PlayerCharacter : public engine::Behaviour {
 public:
  float tpswitchTime = 0;  // last return to first person
  engine::Vector3 tempBodyPosition{0, 0, 0};
  float verticalPos = 0;
  int lastWeapon = -1;
  float fireTime = -16;
  float reloadStartTime = -16;
  std::vector<engine::Ref<engine::GameObject>> meshObjs;       // the body's mesh objects
  std::vector<engine::Ref<engine::Renderer>> skinnedMeshes;    // the body's skinned meshes
  engine::Ref<engine::GameObject> fpBodyObj;                   // the first-person body

  // Puts the weapon in hand into the body's hands.
  void SelectCurrentWeapon();
};

}  // namespace game
