#include "game/ai/LocationDamage.h"

#include "engine/core/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/ai/AIR.h"
#include "game/ai/CharacterDamage.h"

namespace game {

void LocationDamage::ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos,
                                 engine::Transform* attacker, bool isPlayer, bool isExplosion) {
  CharacterDamage* health = AIComponent ? AIComponent->GetComponent<CharacterDamage>() : nullptr;
  if (!health) {
    engine::Debug::Log(
        "<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI script component, "
        "please set reference in inspector.");
    return;
  }
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (isPlayer) {
    health->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, true, isExplosion, body,
                        damageForce);
  } else {
    health->ApplyDamage(damage, attackDir, attackerPos, attacker, false, isExplosion, body, damageForce);
  }
}

KESTREL_COMPONENT(LocationDamage, Behaviour) {
  t.Field("AIComponent", &LocationDamage::AIComponent);
  t.Field("damageMultiplier", &LocationDamage::damageMultiplier);
  t.Field("damageForce", &LocationDamage::damageForce);
}

}  // namespace game
