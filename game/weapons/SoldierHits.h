#pragma once
// The soldier half of the hit resolution: what a "Flesh" hit does to the character it struck
// (damage, hit reaction, kill bookkeeping, head shots, mounted gunners). Used by
// WeaponEffects::ImpactEffects only; a missing object a step needs throws, ending the hit.
#include <string>

#include "engine/scene/GameObject.h"

namespace game {

class CharacterStats;
class EnemyAI;
class WeaponEffects;

struct SoldierHit {
  WeaponEffects& effects;
  engine::GameObject& struck;        // the hit collider's object
  bool player = false;               // a first-person player exists
  CharacterStats* playerStats = nullptr;
};

// Runs the soldier cases in their order; returns the soldier of a body-part hit (the object the
// objective-model step looks at instead of the struck one), else null.
engine::GameObject* ResolveSoldierHit(const SoldierHit& hit);

namespace hits {

// A present object, or a failure naming what is missing.
template <class T>
T& Need(T* p, const char* what) {
  if (!engine::Alive(p)) throw engine::MissingReference(std::string("hit resolution: missing ") + what);
  return *p;
}
template <class T>
T& Need(const engine::Ref<T>& r, const char* what) {
  return Need(r.get(), what);
}

// Kill steps the blasts share with the hit resolution.
// The sniper mission's counter, while it shows: the soldier's marker off, one enemy less.
bool MissionCounts();
void CountMissionKill(EnemyAI& ai);
void DropWeapon(EnemyAI& ai);               // the dropped weapon becomes collectable
void DestroyHeadCollider(EnemyAI& ai);      // needs the head
void EnableAfterDeadColliders(EnemyAI& ai);

}  // namespace hits

}  // namespace game
