#pragma once
// One weapon's brightness values for a level scene: the gun's own material and the hand and
// sleeve values that go with it. Scene data only.
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/Object.h"

namespace game {

struct GunsMaterialPropertyHandler {
  std::string GunName;
  engine::Ref<engine::Material> gunMaterial;
  float brightnessValue_Gun = 0;
  float brightnessValue_Hand = 0;
  float brightnessValue_Sleeve = 0;
};

}  // namespace game
