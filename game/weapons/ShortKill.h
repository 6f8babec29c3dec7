#pragma once
// The kill of a soldier by a projectile's blast or a burning drum: the dog forgets it, the
// enemies-left counter (no boss rule, no speech), the scheduler's lists, the death, the dropped
// weapon, the head collider and the corpse colliders. No objective report (the killers report on
// every hit), no kill feed, no points.
namespace game {

class CharacterStats;
class EnemyAI;

// With blastDeath the soldier dies by the blast animation (its animator switched on first).
void ShortKill(CharacterStats& stats, EnemyAI& ai, bool blastDeath);

}  // namespace game
