#pragma once
// The animated bob offsets of the look pivot. Nothing in code writes them: the pivot's bob
// animation drives them as component fields, the camera rig reads the camera pair and the view
// model the weapon pair.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class CamAndWeapAnims : public engine::Behaviour {
 public:
  engine::Vector3 camPosAnim{0, 0, 0};
  engine::Vector3 camAngleAnim{0, 0, 0};
  engine::Vector3 weapPosAnim{0, 0, 0};
  engine::Vector3 weapAngleAnim{0, 0, 0};
};

}  // namespace game
