#include "game/ai/EnemyVoiceManager.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/ai/EnemyAI.h"

namespace game {

engine::Ref<EnemyVoiceManager> EnemyVoiceManager::Instance;

KESTREL_STATICS(EnemyVoiceManager) {
  EnemyVoiceManager::Instance = nullptr;
}

void EnemyVoiceManager::Init() { Instance = this; }
void EnemyVoiceManager::PlaySound(EnemyAI*) {}
void EnemyVoiceManager::DeactiveSound() {}
void OfferVoice(VoiceType, EnemyAI*) {}

KESTREL_COMPONENT(EnemyVoiceManager, Behaviour) {
}

}  // namespace game
