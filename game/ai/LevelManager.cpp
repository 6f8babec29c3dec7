/*
 * Publishes the level's retreat points through a static instance set in Awake, so GetInstance
 * gives null before that.
 */
#include "game/ai/LevelManager.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/ai/EnemyAI.h"

namespace game {

engine::Ref<LevelManager> LevelManager::instance;

KESTREL_STATICS(LevelManager) { LevelManager::instance = nullptr; }

void LevelManager::Awake() { instance = this; }

LevelManager* LevelManager::GetInstance() { return instance.get(); }

// Searches in list order and returns the first match. The pointer leads into retreatPositions
// itself, so changes to inUse or visited stick, but it must not be kept while the list grows or
// shrinks.
RetreatActionsBase* LevelManager::ReturnRetreatPosition(const engine::Transform* posTransform) {
  for (RetreatActionsBase& r : retreatPositions) {
    if (r.retreatPosition.get() == posTransform) return &r;
  }
  return nullptr;
}

KESTREL_RECORD(RetreatActionsBase) {
  t.Field("inUse", &RetreatActionsBase::inUse);
  t.Field("visited", &RetreatActionsBase::visited);
  t.Field("retreatPosition", &RetreatActionsBase::retreatPosition);
  t.Field("reinforcements", &RetreatActionsBase::reinforcements);
}

KESTREL_COMPONENT(LevelManager, Behaviour) {
  t.Field("exitPositions", &LevelManager::exitPositions);
  t.Field("retreatPositions", &LevelManager::retreatPositions);
}

}  // namespace game
