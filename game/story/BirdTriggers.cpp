#include "game/story/BirdTriggers.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/player/FPSPlayer.h"

namespace game {

bool IsPlayer(engine::Collider* other) { return other && other->gameObject()->GetComponent<FPSPlayer>(); }

bool IsPlayerTank(engine::Collider* other) {
  engine::Transform* parent = other ? other->transform()->parent() : nullptr;
  if (!parent) return false;  // a collider at the root has no tank above it
  // The tank's controller is found by its type name: tank mode's classes live apart from these.
  for (engine::Component* c : parent->gameObject()->GetComponents<engine::Component>())
    if (c->TypeName() == "TankController") return true;
  return false;
}

}  // namespace game
