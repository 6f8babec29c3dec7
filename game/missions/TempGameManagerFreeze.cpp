// The HUD freezes of the level manager and their restores.
#include "game/missions/TempGameManager.h"

namespace game {

void TempGameManager::DisableCanvases() {}
void TempGameManager::EnableCanvases() {}
void TempGameManager::_EnableCanvas() {}
void TempGameManager::UnFreezeEnemy() {}
void TempGameManager::EnemiesNotFreeze_DisableCanvases() {}
void TempGameManager::EnemiesNotFreeze_EnableCanvases() {}
void TempGameManager::EnableCanvas_EnemiesNotFreeze() {}
void TempGameManager::DisableCanvases_ForSlowMooDogAttack() {}
void TempGameManager::EnableCanvases_ForSlowMooDogAttack() {}

}  // namespace game
