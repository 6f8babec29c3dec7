#pragma once
// A sound source. No sound device is needed: playing, pausing and the play position are simulated
// on the audio clock (unscaled time times pitch), and every play is written to a small log that
// tests and the runner's inspection can read.
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioMixerGroup;

enum class PlayKind { Play, OneShot, Scheduled, AtPoint };

// One entry of a source's play log.
struct PlayedSound {
  std::string clip;      // clip name
  float volume = 1;      // source volume for Play/Scheduled; volume scale for one-shots
  float pitch = 1;
  PlayKind kind = PlayKind::Play;
  double dspTime = 0;    // audio clock when asked to play (or the scheduled start)
};

// How a source takes the velocity of its object for the Doppler effect (kept, not simulated).
enum class AudioVelocityUpdateMode { Auto = 0, Fixed = 1, Dynamic = 2 };

class AudioSource : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  // Editor fields (registered under their familiar names).
  Ref<AudioClip> clip;
  Ref<AudioMixerGroup> outputAudioMixerGroup;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;  // plays the clip each time the source is enabled
  int priority = 128;
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;
  float panStereo = 0;  // -1 left to 1 right
  AudioVelocityUpdateMode velocityUpdateMode = AudioVelocityUpdateMode::Auto;

  void Play();
  // Starts the clip when the audio clock (AudioSettings::dspTime) reaches `time`.
  void PlayScheduled(double time);
  void Stop();   // stops the clip and every one-shot
  void Pause();
  void UnPause();
  // Plays a clip once over whatever is playing; does not change `clip`.
  void PlayOneShot(const Ref<AudioClip>& oneShotClip, float volumeScale = 1);

  // True while the clip or a one-shot is playing, or a scheduled start is pending; false when paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Play position of the clip in seconds.
  float time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);

  // Plays a clip at a world point on a temporary object that removes itself when the clip ends.
  // Returns the temporary source (null without a clip or a running world).
  static AudioSource* PlayClipAtPoint(const Ref<AudioClip>& clip, const Vector3& position, float volume = 1);

  // ---- the play log (the most recent kMaxLog plays) ----
  static constexpr size_t kMaxLog = 64;
  const std::deque<PlayedSound>& played() const { return log_; }
  const PlayedSound* lastPlayed() const { return log_.empty() ? nullptr : &log_.back(); }
  // Plays of a clip of this name still in the log.
  int PlayCount(const std::string& clipName) const;
  void ClearPlayed() { log_.clear(); }

  void OnEnable() override;
  void OnDisable() override;

  // Brings playback up to the audio clock `dspNow`; called by the audio system each frame.
  void AdvanceAudio(double dspNow);

 private:
  struct Voice {
    double remaining;  // seconds at pitch 1
  };
  void Record(const AudioClip* c, float vol, PlayKind kind, double dsp);
  void Track();
  bool CanPlay() const;

  bool playing_ = false;        // the clip (not the one-shots)
  bool scheduled_ = false;      // waiting for scheduledAt_
  bool paused_ = false;
  double scheduledAt_ = 0;
  double time_ = 0;
  double clock_ = 0;            // audio clock up to which playback has been advanced
  std::vector<Voice> oneShots_;
  std::deque<PlayedSound> log_;
};

}  // namespace engine
