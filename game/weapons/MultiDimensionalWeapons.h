#pragma once
// One weapon's models and effect points as the editor lists them; nothing in the game reads it.
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace game {

struct MultiDimensionalWeapons {
  engine::Ref<engine::GameObject> weaponObject;
  engine::Ref<engine::GameObject> weaponObject2;
  engine::Ref<engine::GameObject> weaponObjectBack;
  engine::Ref<engine::Renderer> muzzleFlashRenderer;
  engine::Ref<engine::Transform> muzzleSmokePos;
  engine::Ref<engine::Transform> shellEjectPos;
};

}  // namespace game
