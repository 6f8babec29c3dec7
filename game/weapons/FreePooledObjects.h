#pragma once
// What a pick-up hands back before it goes: bullet-mark decals return to the object pool (their
// pooled object switched off) and stuck arrows fall free and can be collected again. Shared by
// every pick-up kind (weapon, ammunition, health).
#include "engine/scene/GameObject.h"

namespace game {

void FreePooledObjects(engine::GameObject& pickup);

}  // namespace game
