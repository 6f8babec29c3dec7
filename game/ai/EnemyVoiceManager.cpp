#include "game/ai/EnemyVoiceManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/ai/EnemyAI.h"

namespace game {

engine::Ref<EnemyVoiceManager> EnemyVoiceManager::Instance;

KESTREL_STATICS(EnemyVoiceManager) {
  EnemyVoiceManager::Instance = nullptr;
}

namespace {

struct Slot {
  int index;
  const EnemyVoiceClips* clips;
};

Slot SlotOf(const EnemyVoiceManager& vm, VoiceType type) {
  switch (type) {
    case VoiceType::seesThePlayer: return {vm.IndexOf_seesThePlayer, &vm.seesThePlayer};
    case VoiceType::attacking: return {vm.IndexOf_attacking, &vm.attacking};
    case VoiceType::chassing: return {vm.IndexOf_chassing, &vm.chassing};
    case VoiceType::goingToCover: return {vm.IndexOf_goingToCover, &vm.goingToCover};
    case VoiceType::getOutFromCover: return {vm.IndexOf_getOutFromCover, &vm.getOutfromCover};
    case VoiceType::dogAttacking: return {vm.IndexOf_dogAttacking, &vm.dogAttacking};
    case VoiceType::meeleAttack: return {vm.IndexOf_meeleAttack, &vm.meeleAttacking};
    case VoiceType::reloading: return {vm.IndexOf_reloading, &vm.reloading};
    case VoiceType::allertingOtherEnemies: return {vm.IndexOf_allertingOtherEnemies, &vm.allertingOtherEnemies};
  }
  return {-1, nullptr};
}

}  // namespace

void EnemyVoiceManager::Init() { Instance = this; }

// The channel's choice among offers, its volume and its pauses come later: for now the first
// offered line plays whenever the source is free.
void EnemyVoiceManager::PlaySound(EnemyAI*) {
  engine::AudioSource* source = audioSource.get();
  if (!source || source->isPlaying()) return;
  for (Audio_Clip& entry : audioClipsToBePlayed) {
    if (!entry.audioClip) continue;
    audioClipSelected = entry.audioClip;
    source->clip = entry.audioClip;
    source->Play();
    voiceTypeThatPlaysPreviously = entry.voiceType;
    entry.audioClip = nullptr;
    return;
  }
}

void EnemyVoiceManager::DeactiveSound() {
  for (Audio_Clip& entry : audioClipsToBePlayed) entry.audioClip = nullptr;
}

void OfferVoice(VoiceType type, EnemyAI* soldier) {
  if (!EnemyVoiceManager::Instance) throw engine::MissingReference("OfferVoice: no enemy voice channel in the level");
  EnemyVoiceManager& vm = *EnemyVoiceManager::Instance;
  const Slot slot = SlotOf(vm, type);
  // A slot or a line the level does not author is simply not offered.
  if (slot.index < 0 || slot.index >= static_cast<int>(vm.audioClipsToBePlayed.size())) return;
  Audio_Clip& entry = vm.audioClipsToBePlayed[static_cast<size_t>(slot.index)];
  if (entry.voiceType != type) return;
  const int counter = slot.clips->counter;
  if (counter < 0 || counter >= static_cast<int>(slot.clips->audioclips.size())) return;
  entry.audioClip = slot.clips->audioclips[static_cast<size_t>(counter)];
  vm.PlaySound(soldier);
}

KESTREL_RECORD(EnemyVoiceClips) {
  t.Field("audioclips", &EnemyVoiceClips::audioclips);
  t.Field("counter", &EnemyVoiceClips::counter);
}

KESTREL_RECORD(Audio_Clip) {
  t.Field("VoiceType", &Audio_Clip::voiceType);
  t.Field("audioClip", &Audio_Clip::audioClip);
}

KESTREL_COMPONENT(EnemyVoiceManager, Behaviour) {
  t.Field("seesThePlayer", &EnemyVoiceManager::seesThePlayer);
  t.Field("attacking", &EnemyVoiceManager::attacking);
  t.Field("chassing", &EnemyVoiceManager::chassing);
  t.Field("goingToCover", &EnemyVoiceManager::goingToCover);
  t.Field("getOutfromCover", &EnemyVoiceManager::getOutfromCover);
  t.Field("dogAttacking", &EnemyVoiceManager::dogAttacking);
  t.Field("meeleAttacking", &EnemyVoiceManager::meeleAttacking);
  t.Field("allertingOtherEnemies", &EnemyVoiceManager::allertingOtherEnemies);
  t.Field("reloading", &EnemyVoiceManager::reloading);
  t.Field("Japanese_seesThePlayer", &EnemyVoiceManager::Japanese_seesThePlayer);
  t.Field("Japanese_attacking", &EnemyVoiceManager::Japanese_attacking);
  t.Field("Japanese_chassing", &EnemyVoiceManager::Japanese_chassing);
  t.Field("Japanese_goingToCover", &EnemyVoiceManager::Japanese_goingToCover);
  t.Field("Japanese_getOutfromCover", &EnemyVoiceManager::Japanese_getOutfromCover);
  t.Field("Japanese_dogAttacking", &EnemyVoiceManager::Japanese_dogAttacking);
  t.Field("Japanese_meeleAttacking", &EnemyVoiceManager::Japanese_meeleAttacking);
  t.Field("Japanese_allertingOtherEnemies", &EnemyVoiceManager::Japanese_allertingOtherEnemies);
  t.Field("Japanese_reloading", &EnemyVoiceManager::Japanese_reloading);
  t.Field("audioClipsToBePlayed", &EnemyVoiceManager::audioClipsToBePlayed);
  t.Field("Priority", &EnemyVoiceManager::Priority);
  t.Field("AudioCanPlay", &EnemyVoiceManager::AudioCanPlay);
  t.Field("IndexOf_seesThePlayer", &EnemyVoiceManager::IndexOf_seesThePlayer);
  t.Field("IndexOf_attacking", &EnemyVoiceManager::IndexOf_attacking);
  t.Field("IndexOf_chassing", &EnemyVoiceManager::IndexOf_chassing);
  t.Field("IndexOf_goingToCover", &EnemyVoiceManager::IndexOf_goingToCover);
  t.Field("IndexOf_getOutFromCover", &EnemyVoiceManager::IndexOf_getOutFromCover);
  t.Field("IndexOf_dogAttacking", &EnemyVoiceManager::IndexOf_dogAttacking);
  t.Field("IndexOf_meeleAttack", &EnemyVoiceManager::IndexOf_meeleAttack);
  t.Field("IndexOf_reloading", &EnemyVoiceManager::IndexOf_reloading);
  t.Field("IndexOf_allertingOtherEnemies", &EnemyVoiceManager::IndexOf_allertingOtherEnemies);
  t.Field("audioSource", &EnemyVoiceManager::audioSource);
  t.Method("DeactiveSound", &EnemyVoiceManager::DeactiveSound);
}

}  // namespace game
