#pragma once
// What the two gunner deaths share.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game::gunner {

// Controls off, the death sound and animations, and the gunner's object no longer a target.
void DeathSteps(engine::Behaviour& self, engine::GameObject* controls, engine::GameObject* animationControl,
                engine::GameObject* gunner);
// The game-over screen, when the level has its handler.
void LevelLost();

}  // namespace game::gunner
