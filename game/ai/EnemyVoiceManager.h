#pragma once
// The one voice channel every enemy soldier shouts through, one line at a time. Soldiers offer a
// line of a type into its slot; the channel plays the offered line whose type stands highest in a
// rotating priority list, louder for nearer speakers, then keeps silent for the line plus a pause.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class EnemyAI;

enum class VoiceType {
  seesThePlayer = 0,
  attacking,
  chassing,
  goingToCover,
  getOutFromCover,
  dogAttacking,
  meeleAttack,
  reloading,
  allertingOtherEnemies,
};

struct EnemyVoiceClips {
  std::vector<engine::Ref<engine::AudioClip>> audioclips;
  int counter = 0;
};

struct Audio_Clip {
  VoiceType voiceType = VoiceType::seesThePlayer;  // `VoiceType` in content
  engine::Ref<engine::AudioClip> audioClip;
};

class EnemyVoiceManager : public engine::Behaviour {
 public:
  static engine::Ref<EnemyVoiceManager> Instance;

  EnemyVoiceClips seesThePlayer, attacking, chassing, goingToCover, getOutfromCover, dogAttacking, meeleAttacking,
      allertingOtherEnemies, reloading;
  EnemyVoiceClips Japanese_seesThePlayer, Japanese_attacking, Japanese_chassing, Japanese_goingToCover,
      Japanese_getOutfromCover, Japanese_dogAttacking, Japanese_meeleAttacking, Japanese_allertingOtherEnemies,
      Japanese_reloading;
  std::vector<Audio_Clip> audioClipsToBePlayed;
  std::vector<std::string> Priority;
  bool AudioCanPlay = true;
  int IndexOf_seesThePlayer = 0, IndexOf_attacking = 0, IndexOf_chassing = 0, IndexOf_goingToCover = 0,
      IndexOf_getOutFromCover = 0, IndexOf_dogAttacking = 0, IndexOf_meeleAttack = 0, IndexOf_reloading = 0,
      IndexOf_allertingOtherEnemies = 0;
  engine::Ref<engine::AudioClip> audioClipSelected;
  float clipLength = 0;
  float Timer = 0;
  engine::Ref<engine::AudioSource> audioSource;
  bool RunUpdate = false;
  float delayBetweenOtherSound = 0;
  VoiceType voiceTypeThatPlaysPreviously = VoiceType::seesThePlayer;
  bool DeactivatingSound = false;
  float vol = 1;
  float Distance = 0;

  void Init();
  void PlaySound(EnemyAI* soldier);
  void DeactiveSound();
  void Update() override;

 private:
  void FreeChannel();
  void WithdrawOffers();
};

// The text name of a voice type, as the priority list holds it.
const char* VoiceTypeName(VoiceType type);
// The line volume for a speaker this far from the player.
float VoiceVolumeAt(float distance);

// The offer protocol every soldier uses: when the slot kept for `type` holds that type, put the
// type's next clip in it and ask the channel to play. Throws MissingReference without a channel,
// which ends the calling soldier's step there. A counter past the end of its set (a shorter
// Japanese set) wraps round; an empty set offers nothing.
void OfferVoice(VoiceType type, EnemyAI* soldier);

}  // namespace game
