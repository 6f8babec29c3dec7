#pragma once
// The one voice channel every enemy soldier shouts through. Soldiers offer a line of a type; the
// channel's choice of line, volume and timing come later.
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
};

// The offer protocol every soldier uses: when the slot kept for `type` holds that type, put the
// type's next clip in it and ask the channel to play. Throws MissingReference without a channel,
// which ends the calling soldier's step there.
void OfferVoice(VoiceType type, EnemyAI* soldier);

}  // namespace game
