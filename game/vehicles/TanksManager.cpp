/*
 * Registers the PlayerTank reference and the three model calls by name. The calls have empty
 * bodies, so PlayerTank keeps whatever the scene or other code put there.
 */
#include "game/vehicles/TanksManager.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<TanksManager> TanksManager::Instance;

KESTREL_STATICS(TanksManager) { TanksManager::Instance = nullptr; }

void TanksManager::RussianTank_Active() {}
void TanksManager::RussianTank2_Active() {}
void TanksManager::AmericanTank2_Active() {}

KESTREL_COMPONENT(TanksManager, Behaviour) {
  t.Field("PlayerTank", &TanksManager::PlayerTank);
  t.Method("RussianTank_Active", &TanksManager::RussianTank_Active);
  t.Method("RussianTank2_Active", &TanksManager::RussianTank2_Active);
  t.Method("AmericanTank2_Active", &TanksManager::AmericanTank2_Active);
}

}  // namespace game
