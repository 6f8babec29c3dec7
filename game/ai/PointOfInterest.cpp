#include "game/ai/PointOfInterest.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"
#include "game/ai/CharacterStats.h"

namespace game {

void PointOfInterest::OnTriggerEnter(engine::Collider* other) {
  CharacterStats* stats = other->GetComponent<CharacterStats>();
  if (!stats) return;
  for (const auto& c : affectedChars) {
    if (c.get() == stats) return;
  }
  affectedChars.emplace_back(stats);
}

void PointOfInterest::OnTriggerExit(engine::Collider* other) {
  CharacterStats* stats = other->GetComponent<CharacterStats>();
  if (!stats) return;
  std::erase_if(affectedChars, [stats](const engine::Ref<CharacterStats>& c) { return c.get() == stats; });
}

void PointOfInterest::Update() {
  if (!createPointOfInterest) return;
  // A character destroyed inside the volume never leaves it.
  std::erase_if(affectedChars, [](const engine::Ref<CharacterStats>& c) { return !c; });
  const engine::Vector3 poi = transform()->position();
  for (const auto& c : affectedChars) {
    // The player, the dog and hostages carry stats too, but only soldiers can go on alert.
    if (c->enAI) c->ChangeToAlert(poi);
  }
  createPointOfInterest = false;
}

KESTREL_COMPONENT(PointOfInterest, Behaviour) {
  t.Field("createPointOfInterest", &PointOfInterest::createPointOfInterest);
  t.Field("affectedChars", &PointOfInterest::affectedChars);
}

}  // namespace game
