#pragma once
// The revive offer on the object that the health components show when the player's health runs
// out: the HUD freezes, the screen fades to black, then a countdown panel offers a revive. Yes
// restores full health; No, or the end of the countdown, lets the player die into game over.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace game {

class ReviveCountdown : public engine::Behaviour {
 public:
  float countdownTime = 5;
  float defaultcountdownTime = 0;  // countdownTime as the level set it; restored after each choice
  float currentTime = 0;
  bool isCounting = false;
  bool waitingForPlayerChoice = false;
  int lastDisplayedTime = -1;

  engine::Ref<engine::Image> circularFillBar;
  engine::Ref<engine::Text> countdownText;
  engine::Vector3 originalScale{1, 1, 1};
  float pulseScale = 1.3f;
  float pulseDuration = 0.15f;
  engine::Ref<engine::AudioSource> heartbeatAudioSource;
  engine::Ref<engine::AudioClip> heartbeatClip;

  engine::Ref<engine::Image> fadeImage;
  float fadeDuration = 1;
  engine::Color fadeColor{0, 0, 0, 1};  // only its red, green and blue are used
  engine::Ref<engine::GameObject> countdownPanel;
  std::vector<engine::Ref<engine::GameObject>> ObjectsWhichYouWantToDisable;
  engine::Ref<engine::GameObject> FaderObj;

  engine::Ref<engine::AudioSource> sfxAudioSource;
  engine::Ref<engine::AudioClip> playerDeathClip;
  engine::Ref<engine::AudioSource> playerReviveAudioSource;
  engine::Ref<engine::AudioClip> playerReviveClip;

  void Start() override;
  void OnEnable() override;
  void Update() override;

  void OnYesButtonPressed();
  void OnNoButtonPressed();
  void StartCountdown();
  // Reached by a delayed call by name, half a second after a revive.
  void PlayerReviveSoundEffect();

 private:
  engine::Sequence FadeSequence();
  engine::Sequence HeartbeatPulse();
};

}  // namespace game
