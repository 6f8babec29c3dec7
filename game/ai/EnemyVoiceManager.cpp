/*
 * Shares a single audio source among the soldiers. Init publishes the channel and may swap in the
 * Japanese sets. OfferVoice then puts a clip in its type's slot and calls PlaySound, which returns
 * at once while the channel is busy and otherwise walks Priority and plays the first type that has
 * a clip waiting. A waiting clip stays in its slot until some line plays or DeactiveSound
 * withdraws the offers. Update counts down the pause and reopens the channel but starts no line
 * itself, so a waiting clip is heard only after a further call of PlaySound.
 */
#include "game/ai/EnemyVoiceManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/player/FPSPlayer.h"

namespace game {

// Null until Init has run, and OfferVoice throws while it is null.
engine::Ref<EnemyVoiceManager> EnemyVoiceManager::Instance;

KESTREL_STATICS(EnemyVoiceManager) {
  EnemyVoiceManager::Instance = nullptr;
}

namespace {

// A copy of the slot number next to a pointer to the live clip set: changes to the set reach the
// manager, changes to the index do not. IndexFieldOf is the way to write an index.
struct Slot {
  int index;
  EnemyVoiceClips* clips;
};

Slot SlotOf(EnemyVoiceManager& vm, VoiceType type) {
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
  // Reached only by a value outside the enum, for instance a bad number in content. OfferVoice
  // rejects the -1 before it touches the null set.
  return {-1, nullptr};
}

int* IndexFieldOf(EnemyVoiceManager& vm, VoiceType type) {
  switch (type) {
    case VoiceType::seesThePlayer: return &vm.IndexOf_seesThePlayer;
    case VoiceType::attacking: return &vm.IndexOf_attacking;
    case VoiceType::chassing: return &vm.IndexOf_chassing;
    case VoiceType::goingToCover: return &vm.IndexOf_goingToCover;
    case VoiceType::getOutFromCover: return &vm.IndexOf_getOutFromCover;
    case VoiceType::dogAttacking: return &vm.IndexOf_dogAttacking;
    case VoiceType::meeleAttack: return &vm.IndexOf_meeleAttack;
    case VoiceType::reloading: return &vm.IndexOf_reloading;
    case VoiceType::allertingOtherEnemies: return &vm.IndexOf_allertingOtherEnemies;
  }
  return nullptr;
}

// Lines nobody offers (out of cover, melee, alerting) leave their counters and the last type alone.
bool RotatesItsSet(VoiceType type) {
  // PlaySound looks up a set only for the types listed here. A type left out still plays, but its
  // counter stays put, so its next offer brings the same clip again.
  switch (type) {
    case VoiceType::dogAttacking:
    case VoiceType::goingToCover:
    case VoiceType::seesThePlayer:
    case VoiceType::attacking:
    case VoiceType::chassing:
    case VoiceType::reloading: return true;
    default: return false;
  }
}

}  // namespace

const char* VoiceTypeName(VoiceType type) {
  // These strings are compared with the entries of Priority, so a spelling changed here but not in
  // the list would leave that type unplayed.
  switch (type) {
    case VoiceType::seesThePlayer: return "seesThePlayer";
    case VoiceType::attacking: return "attacking";
    case VoiceType::chassing: return "chassing";
    case VoiceType::goingToCover: return "goingToCover";
    case VoiceType::getOutFromCover: return "getOutFromCover";
    case VoiceType::dogAttacking: return "dogAttacking";
    case VoiceType::meeleAttack: return "meeleAttack";
    case VoiceType::reloading: return "reloading";
    case VoiceType::allertingOtherEnemies: return "allertingOtherEnemies";
  }
  return "";
}

// The far band is louder than the one before it; that is how the levels were mixed.
float VoiceVolumeAt(float distance) {
  // The edges fall on different sides: exactly 20 gives 0.3, 25 still gives 0.3, 31 already gives
  // 0.25 and 35 still does. Anything beyond 35 drops to 0.2.
  if (distance < 20) return 0.4f;
  if (distance <= 25) return 0.3f;
  if (distance < 31) return 0.2f;
  if (distance <= 35) return 0.25f;
  return 0.2f;
}

// Has to run before the first offer, as it sets both Instance and the audio source. With the
// preference at 0 the sets stay as authored; any other value replaces the clip lists only.
void EnemyVoiceManager::Init() {
  Instance = this;
  audioSource = GetComponent<engine::AudioSource>();
  if (engine::PlayerPrefs::GetInt("NoGermanSoldier") == 0) return;
  // The German counters stay and rotate the Japanese lines.
  seesThePlayer.audioclips = Japanese_seesThePlayer.audioclips;
  attacking.audioclips = Japanese_attacking.audioclips;
  chassing.audioclips = Japanese_chassing.audioclips;
  goingToCover.audioclips = Japanese_goingToCover.audioclips;
  getOutfromCover.audioclips = Japanese_getOutfromCover.audioclips;
  dogAttacking.audioclips = Japanese_dogAttacking.audioclips;
  meeleAttacking.audioclips = Japanese_meeleAttacking.audioclips;
  allertingOtherEnemies.audioclips = Japanese_allertingOtherEnemies.audioclips;
  reloading.audioclips = Japanese_reloading.audioclips;
}

void EnemyVoiceManager::WithdrawOffers() {
  // Empties the clips but keeps the voice types, which tie each slot to its type in OfferVoice and
  // in the index refresh of PlaySound.
  for (Audio_Clip& entry : audioClipsToBePlayed) entry.audioClip = nullptr;
}

void EnemyVoiceManager::PlaySound(EnemyAI* soldier) {
  // The offer is not lost here: its clip stays in the slot and competes the next time PlaySound
  // finds the channel open.
  if (!AudioCanPlay) return;
  // Without the player (on a mounted gun) there is no one to measure the volume from: the line is
  // skipped and the channel stays free, rather than locking it with nothing playing. Likewise without a source.
  if (!FPSPlayer::Instance || !soldier || !audioSource) return;
  // The outer loop runs over the priorities, so rank decides and the slot order matters only
  // between two slots of the same type. A name with no clip waiting is passed over.
  for (const std::string& name : Priority) {
    for (const Audio_Clip& entry : audioClipsToBePlayed) {
      if (name != VoiceTypeName(entry.voiceType) || !entry.audioClip) continue;
      const VoiceType type = entry.voiceType;
      AudioCanPlay = false;
      audioClipSelected = entry.audioClip;
      if (RotatesItsSet(type)) {
        voiceTypeThatPlaysPreviously = type;
        EnemyVoiceClips& set = *SlotOf(*this, type).clips;
        // The clip was chosen by OfferVoice with the old counter, so this step prepares the next
        // offer. In a set of three the counter goes 0, 1, 2 and then back to 0. Because it moves
        // only when a line plays, offers repeated while the channel is busy keep the same clip.
        ++set.counter;
        if (set.counter >= static_cast<int>(set.audioclips.size())) set.counter = 0;
      }
      // A clip of 2 seconds with a delay of 0.5 keeps the channel closed for 2.5 seconds, counted
      // down in Update once RunUpdate is set.
      Timer = audioClipSelected->length + delayBetweenOtherSound;
      Distance = engine::Distance(FPSPlayer::Instance->transform()->position(), soldier->transform()->position());
      vol = VoiceVolumeAt(Distance);
      engine::AudioSource& source = *audioSource;
      source.clip = audioClipSelected;
      source.volume = vol;
      source.Play();
      RunUpdate = true;
      // Offers that lost are dropped too, so no line held back during this one comes out late. The
      // clip being played is held in audioClipSelected and by the source.
      WithdrawOffers();
      // The type just heard goes last, so the others get their turn.
      const std::string played = name;
      // Works on the copy because name refers into Priority, and erasing shifts the strings
      // beneath it. With the list a, b, c and b just played, the result is a, c, b.
      Priority.erase(std::find(Priority.begin(), Priority.end(), played));
      Priority.push_back(played);
      // Brings each type's index in line with where its slot really stands. If two slots share a
      // type, the later one wins. Before the first line has played, the indices are whatever was
      // authored, which is why OfferVoice checks the slot's type itself.
      for (std::size_t i = 0; i < audioClipsToBePlayed.size(); ++i)
        if (int* index = IndexFieldOf(*this, audioClipsToBePlayed[i].voiceType)) *index = static_cast<int>(i);
      // The loop must end here, since the changes to Priority have invalidated its iterators.
      return;
    }
  }
}

// Only starts the fade; Update lowers the volume frame by frame and frees the channel at the end.
void EnemyVoiceManager::DeactiveSound() {
  DeactivatingSound = true;
  WithdrawOffers();
}

void EnemyVoiceManager::FreeChannel() {
  DeactivatingSound = false;
  AudioCanPlay = true;
  // With the timer at zero, the RunUpdate branch of Update also ends its countdown instead of
  // closing the channel again.
  Timer = 0;
  if (engine::AudioSource* source = audioSource.get()) {
    source->volume = 1;
    source->Stop();
  }
}

void EnemyVoiceManager::Update() {
  const float dt = engine::Time::deltaTime;
  if (DeactivatingSound) {
    engine::AudioSource* source = audioSource.get();
    // Tested before the fade step below, so the channel is freed on the frame after the volume has
    // sunk under 0.1. Without a source there is nothing to fade and it is freed at once.
    if (!source || source->volume < 0.1f) FreeChannel();
    // An alert soldier cuts the fade short: the fight goes on and needs the channel.
    if (EnemiesManager* registry = EnemiesManager::Instance.get()) {
      for (const engine::Ref<EnemyAI>& ref : registry->AllEnemies) {
        const EnemyAI* soldier = ref.get();
        if (soldier && soldier->charStats && soldier->charStats->alert) FreeChannel();
      }
    }
    // Takes off a share of what is left: at 0.02 seconds per frame that is 18 percent, so 0.4
    // becomes 0.328 and falls below 0.1 after seven frames. The clamp keeps a frame longer than a
    // ninth of a second from pushing the volume below zero.
    if (source) source->volume += (0 - source->volume) * std::clamp(9 * dt, 0.0f, 1.0f);
  }
  if (RunUpdate) {
    // The frame that takes the timer to zero or below still reports the channel as closed; the
    // next one opens it and stops the countdown.
    if (Timer > 0) {
      Timer -= dt;
      AudioCanPlay = false;
    } else {
      AudioCanPlay = true;
      RunUpdate = false;
    }
  }
}

void OfferVoice(VoiceType type, EnemyAI* soldier) {
  if (!EnemyVoiceManager::Instance) throw engine::MissingReference("OfferVoice: no enemy voice channel in the level");
  EnemyVoiceManager& vm = *EnemyVoiceManager::Instance;
  const Slot slot = SlotOf(vm, type);
  // A slot or a line the level does not author is simply not offered.
  if (slot.index < 0 || slot.index >= static_cast<int>(vm.audioClipsToBePlayed.size())) return;
  Audio_Clip& entry = vm.audioClipsToBePlayed[static_cast<size_t>(slot.index)];
  // An index that was never set is 0 and may point at another type's slot; without this test the
  // clip would be played and ranked under the wrong type.
  if (entry.voiceType != type) return;
  EnemyVoiceClips& set = *slot.clips;
  const int count = static_cast<int>(set.audioclips.size());
  if (count == 0) return;
  // The counter may come from content or from a longer German set: 5 in a set of 3 becomes 2, and
  // a negative one restarts at 0.
  if (set.counter < 0 || set.counter >= count) set.counter = set.counter < 0 ? 0 : set.counter % count;
  // Replaces an earlier offer still waiting in this slot, so each slot holds one clip at most.
  entry.audioClip = set.audioclips[static_cast<size_t>(set.counter)];
  vm.PlaySound(soldier);
}

KESTREL_RECORD(EnemyVoiceClips) {
  t.Field("audioclips", &EnemyVoiceClips::audioclips);
  t.Field("counter", &EnemyVoiceClips::counter);
}

KESTREL_RECORD(Audio_Clip) {
  // The registered name differs from the member's, so renaming the member must leave this string
  // alone.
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
  t.Field("delayBetweenOtherSound", &EnemyVoiceManager::delayBetweenOtherSound);
  t.Field("audioClipSelected", &EnemyVoiceManager::audioClipSelected);
  t.Field("clipLength", &EnemyVoiceManager::clipLength);
  t.Field("Timer", &EnemyVoiceManager::Timer);
  t.Field("RunUpdate", &EnemyVoiceManager::RunUpdate);
  t.Field("voiceTypeThatPlaysPreviously", &EnemyVoiceManager::voiceTypeThatPlaysPreviously);
  t.Field("DeactivatingSound", &EnemyVoiceManager::DeactivatingSound);
  t.Field("vol", &EnemyVoiceManager::vol);
  t.Field("Distance", &EnemyVoiceManager::Distance);
  t.Method("Init", &EnemyVoiceManager::Init);
  t.Method("DeactiveSound", &EnemyVoiceManager::DeactiveSound);
}

}  // namespace game
