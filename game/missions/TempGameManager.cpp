#include "game/missions/TempGameManager.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<TempGameManager> TempGameManager::Instance;
bool TempGameManager::CutsceneOver = false;

KESTREL_STATICS(TempGameManager) {
  TempGameManager::Instance = nullptr;
  TempGameManager::CutsceneOver = false;
}

void TempGameManager::Awake() {
  Instance = this;
  CutsceneOver = false;
}

void TempGameManager::DisableCanvases() {}
void TempGameManager::DisableCanvases_ForSlowMooDogAttack() {}
void TempGameManager::EnableCanvases_ForSlowMooDogAttack() {}

KESTREL_COMPONENT(TempGameManager, Behaviour) {
  t.Field("CamObj", &TempGameManager::CamObj);
  t.Field("Control", &TempGameManager::Control);
  t.Field("MainCanvas", &TempGameManager::MainCanvas);
  t.Field("CanvasesObjs", &TempGameManager::CanvasesObjs);
  t.Field("AlertAllEnemies", &TempGameManager::AlertAllEnemies);
  t.Method("DisableCanvases", &TempGameManager::DisableCanvases);
  t.Method("DisableCanvases_ForSlowMooDogAttack", &TempGameManager::DisableCanvases_ForSlowMooDogAttack);
  t.Method("EnableCanvases_ForSlowMooDogAttack", &TempGameManager::EnableCanvases_ForSlowMooDogAttack);
  t.Field("SleeveTexture", &TempGameManager::SleeveTexture);
}

}  // namespace game
