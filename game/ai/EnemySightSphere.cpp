#include "game/ai/EnemySightSphere.h"

#include "engine/scene/Reflection.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"

namespace game {

void EnemySightSphere::Start() {}
void EnemySightSphere::FixedUpdate() {}
void EnemySightSphere::OnTriggerEnter(engine::Collider*) {}
void EnemySightSphere::OnTriggerExit(engine::Collider*) {}
void EnemySightSphere::Init() {}
void EnemySightSphere::Tick() {}
void EnemySightSphere::RemoveFromPlayerSoldier(engine::GameObject*) {}

KESTREL_COMPONENT(EnemySightSphere, Behaviour) {
}

}  // namespace game
