#include "game/ai/KillContract.h"

#include "game/ai/CharacterStats.h"

namespace game {

void RemoveFromDogSigth(engine::GameObject*, DogRemoval) {}
void KillSoldier(CharacterStats*, const KillOptions&) {}
void RemoveFromScheduler(CharacterStats*) {}
void CountEnemyKill(CharacterStats*, const KillOptions&) {}

}  // namespace game
