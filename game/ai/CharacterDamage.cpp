#include "game/ai/CharacterDamage.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIR.h"

namespace game {

void CharacterDamage::ApplyDamage(float damage, engine::Vector3 /*attackDir*/, engine::Vector3 /*attackerPos*/,
                                  engine::Transform* /*attacker*/, bool /*isPlayer*/, bool /*isExplosion*/,
                                  engine::Rigidbody* /*hitBody*/, float /*bodyForce*/) {
  if (hitPoints <= 0) return;  // the dead take no damage
  hitPoints = hitPoints - damage <= 0 ? 0 : hitPoints - damage;
}

KESTREL_COMPONENT(CharacterDamage, Behaviour) {
  t.Field("AIComponent", &CharacterDamage::AIComponent);
  t.Field("hitPoints", &CharacterDamage::hitPoints);
}

}  // namespace game
