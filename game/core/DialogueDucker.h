#pragma once
// Drives the game's mixer through its exposed parameters: lowers nine groups while the player
// speaks and restores them afterwards (unscaled time), fades the groups and the slow-motion and
// sound-effect pitch and low-pass to slow-motion values during a slow-motion shot (scaled time),
// and sets the sound-effect group for voiced cutscene lines and deaths in slow motion.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sequence.h"

namespace game {

struct DuckGroup {
  std::string parameterName;  // exposed mixer parameter of a group's volume in dB
  float duckedDb = -15;
};

class DialogueDucker : public engine::Behaviour {
 public:
  static engine::Ref<DialogueDucker> Instance;

  engine::Ref<engine::AudioMixer> mixer;
  std::vector<DuckGroup> groupsToDuck = DefaultGroups();
  float fadeSpeed = 5;
  bool isDucking = false;
  bool wasPlaying = false;
  int fadeTaskletsRunning = 0;
  engine::Ref<engine::AudioSource> playerAudioSource;
  std::map<std::string, float> originalVolumes;
  float slowMoPitch = 0.5f;
  float slowMoCutoff = 800;
  float normalPitch = 1;
  float normalCutoff = 5000;
  bool SlowMooIsActive = false;

  bool isReturningToDefault() const { return isReturningToDefault_; }

  static std::vector<DuckGroup> DefaultGroups();

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnSlowMooStart();
  void OnSlowMooStop();
  void EnemyDeathSoundInSlowMoo();
  void CutsceneVoiceOverVolumeLow();
  void CutsceneVoiceOverDone();

  engine::Sequence FadeParameter(std::string param, float fromVal, float toVal);
  engine::Sequence FadeVolume(std::string param, float targetDb);

 private:
  void StartVolumeFade(const std::string& param, float targetDb);
  void FadeEnded();
  void SlowMotionFades(bool toSlow);

  bool isReturningToDefault_ = false;
  // A speech change stops the speech fades in flight (slow-motion fades run on): each fade
  // remembers the generation it belongs to and ends, uncounted, once that is over.
  int volumeFadeRun_ = 0;
  int volumeFadesRunning_ = 0;
};

}  // namespace game
