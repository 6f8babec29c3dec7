#pragma once
// The two contracts every killer of a soldier follows, written once.
//
// Enemy removed: the dog forgets a soldier that is gone (its current target, the attack target
// the HUD offers, and the tracking list). Killers call it with the soldier's own object.
//
// Kill: the bookkeeping around the victim's own death (CharacterStats::KillCharacter): the
// objective report, the enemies-left counter (counted once, guarded by EnemyNotDied), the
// scheduler's lists, the death itself and the dog's lists. The killers differ in a few ways the
// player can see; each is an option.
#include "engine/scene/GameObject.h"

namespace game {

class CharacterStats;

enum class DogRemoval {
  Always,           // whenever a dog exists
  KeepWhileBusy,    // the tracking entry stays while the dog still has another attack target
};

// Returns without effect when no live dog exists.
void RemoveFromDogSigth(engine::GameObject* obj, DogRemoval variant = DogRemoval::Always);

struct KillOptions {
  bool reportObjective = true;  // a main objective reports the hit to its PointCollision
  bool countEnemy = true;       // the enemies-left counter
  // On a boss level only a soldier named "Boss" lowers the counter (the kill is still counted
  // as done for the others).
  bool bossRule = false;
  // The counter's speech object at the counter's index: none, the index after lowering it, or
  // the index before.
  enum class Speech { None, AfterDecrement, BeforeDecrement } speech = Speech::None;
  bool removeFromScheduler = true;  // overrideUpdateOrder, toTick, AllEnemies (and Allies, below)
  bool despawn = false;             // no visible death: destroyed after 1 s without a sound
  bool removeFromDog = true;
  DogRemoval dogVariant = DogRemoval::Always;
  bool dogOnlyOutsideSniperMode = false;
  // The allied soldier's sight sphere drops the victim (soldiers' shots).
  bool removeFromPlayerSoldier = false;
  bool enableAnimator = false;  // switch the victim's animator on before the death
};

// Kills the character: the steps above around KillCharacter. Safe to call on a character that
// is already dead: the counter and the death run once.
void KillSoldier(CharacterStats* victim, const KillOptions& options = {});

// The objective report alone (first death only), for killers that report without killing.
void ReportObjectiveKill(CharacterStats* victim);
// The scheduler's part alone, for killers that order their steps differently.
void RemoveFromScheduler(CharacterStats* victim);
// The enemies-left counter alone (see KillOptions).
void CountEnemyKill(CharacterStats* victim, const KillOptions& options);

}  // namespace game
