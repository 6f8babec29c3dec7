#pragma once
// The props' damage entry: each attacker tries the prop types on the struck object in its own
// order, and only the first one present takes the damage.
#include "engine/scene/GameObject.h"

namespace game {

// True when one of the types was present and took the damage.
template <class First, class... Rest>
bool DamageFirstProp(engine::GameObject* obj, float amount) {
  if (First* prop = obj->GetComponent<First>()) {
    prop->ApplyDamage(amount);
    return true;
  }
  if constexpr (sizeof...(Rest) > 0) return DamageFirstProp<Rest...>(obj, amount);
  else return false;
}

}  // namespace game
