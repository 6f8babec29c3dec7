#include "game/sniper/DamageManager.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/missions/GameOverAndCompleteHandler.h"

namespace game {

engine::Ref<DamageManager> DamageManager::Instance;

KESTREL_STATICS(DamageManager) { DamageManager::Instance = nullptr; }

void DamageManager::Start() { Instance = this; }

bool DamageManager::ApplyDamage(int /*damage*/) { return false; }

void DamageManager::Dead(int /*suffix*/) {
  if (isReviving) {
    if (ReviveObj) ReviveObj->SetActive(true);
    return;
  }
  if (died_) return;
  died_ = true;
  if (GameOverAndCompleteHandler::Instance) GameOverAndCompleteHandler::Instance->GameOverFunc();
}

KESTREL_COMPONENT(DamageManager, Behaviour) {
  t.Field("hp", &DamageManager::hp);
  t.Field("HealthBar", &DamageManager::HealthBar);
  t.Field("ReviveObj", &DamageManager::ReviveObj);
  t.Field("isReviving", &DamageManager::isReviving);
  t.Method("Dead", &DamageManager::Dead);
}

}  // namespace game
