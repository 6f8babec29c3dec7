/*
 * Simulates playback as positions on the audio clock. The play calls set state, log the sound and
 * hand the source to the audio system, whose calls to AdvanceAudio then move the clip and the
 * one-shots forward until they end. clock_ marks the time already accounted for, so code that
 * starts or resumes sound must bring it up to now first, or silent time would count as played.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

KESTREL_COMPONENT(AudioSource, Behaviour) {
  t.Field("clip", &AudioSource::clip);
  t.Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
  t.Field("volume", &AudioSource::volume);
  t.Field("pitch", &AudioSource::pitch);
  t.Field("loop", &AudioSource::loop);
  t.Field("mute", &AudioSource::mute);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Field("priority", &AudioSource::priority);
  t.Field("spatialBlend", &AudioSource::spatialBlend);
  t.Field("minDistance", &AudioSource::minDistance);
  t.Field("maxDistance", &AudioSource::maxDistance);
  t.Field("panStereo", &AudioSource::panStereo);
  t.Field("velocityUpdateMode", &AudioSource::velocityUpdateMode);
  t.Method("Play", &AudioSource::Play);
  t.Method("Stop", &AudioSource::Stop);
  t.Method("Pause", &AudioSource::Pause);
  t.Method("UnPause", &AudioSource::UnPause);
}

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

// A source without a game object passes the test, so it can be played on its own; one on an object
// must be active and enabled.
bool AudioSource::CanPlay() const {
  if (gameObject() && !isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return false;
  }
  return true;
}

void AudioSource::Track() {
  if (AudioSystem* sys = AudioSystem::Get()) sys->Track(this);
}

// Writes the play to the source's own log and, when a world is running, to the world's log. Names,
// volume and position are copied, so later changes to the source or clip do not alter an entry.
void AudioSource::Record(const AudioClip* c, float vol, PlayKind kind, double dsp) {
  PlayedSound p;
  p.clip = c ? c->GetName() : std::string();
  p.volume = vol;
  p.pitch = pitch;
  p.kind = kind;
  p.dspTime = dsp;
  log_.push_back(p);
  while (log_.size() > kMaxLog) log_.pop_front();
  if (AudioSystem* sys = AudioSystem::Get()) {
    HeardSound h;
    h.source = gameObject() ? gameObject()->GetName() : std::string();
    h.clip = p.clip;
    h.volume = vol;
    h.kind = kind;
    h.dspTime = dsp;
    if (gameObject()) h.position = gameObject()->transform()->position();
    sys->Heard(std::move(h));
  }
}

void AudioSource::Play() {
  if (!clip || !CanPlay()) return;
  scheduled_ = false;
  paused_ = false;
  playing_ = true;
  time_ = 0;
  // Playback counts from now; an older clock_ would make the next advance skip into the clip.
  clock_ = AudioSettings::dspTime;
  Record(clip.get(), volume, PlayKind::Play, clock_);
  Track();
}

void AudioSource::PlayScheduled(double startTime) {
  if (!clip || !CanPlay()) return;
  // A clip that is already playing is cut off at once, not when the scheduled start arrives.
  playing_ = false;
  paused_ = false;
  scheduled_ = true;
  scheduledAt_ = startTime;
  time_ = 0;
  clock_ = AudioSettings::dspTime;
  // Logged when asked for, with the future start as its time; AdvanceAudio adds no second entry
  // when the clip begins.
  Record(clip.get(), volume, PlayKind::Scheduled, startTime);
  Track();
}

void AudioSource::Stop() {
  playing_ = false;
  scheduled_ = false;
  paused_ = false;
  time_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (playing_ || scheduled_ || !oneShots_.empty()) {
    // Accounts for the time up to this moment before freezing, because a paused source ignores
    // elapsed time.
    AdvanceAudio(AudioSettings::dspTime);
    paused_ = true;
  }
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  // The paused span is skipped by moving the clock to now. Tracking again is needed because the
  // system drops sources that are not playing, paused ones included.
  clock_ = AudioSettings::dspTime;
  Track();
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShotClip, float volumeScale) {
  if (!oneShotClip || !CanPlay()) return;
  // Bring the other voices up to now so the new one starts from here.
  AdvanceAudio(AudioSettings::dspTime);
  // A voice only counts down the clip seconds left, with a negative length taken as 0. The volume
  // scale goes to the log alone.
  oneShots_.push_back(Voice{std::max(0.0, static_cast<double>(oneShotClip->length))});
  // This also resumes a paused clip and older one-shots; the advance above has already moved
  // clock_ past the pause.
  paused_ = false;
  Record(oneShotClip.get(), volumeScale, PlayKind::OneShot, AudioSettings::dspTime);
  Track();
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || scheduled_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
  // Without a clip the length is 0, so the position is forced to 0.
  const double len = clip ? std::max(0.0f, clip->length) : 0.0;
  time_ = std::clamp(static_cast<double>(seconds), 0.0, len);
}

int AudioSource::PlayCount(const std::string& clipName) const {
  return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const PlayedSound& p) { return p.clip == clipName; }));
}

void AudioSource::AdvanceAudio(double dspNow) {
  // The clock still moves while paused, so these seconds are not charged later.
  if (paused_) {
    clock_ = dspNow;
    return;
  }
  if (scheduled_) {
    if (dspNow < scheduledAt_) {
      clock_ = dspNow;
    } else {
      scheduled_ = false;
      playing_ = true;
      time_ = 0;
      // Starts from the scheduled moment, not from the frame that noticed it: with clock_ 9.9, a
      // start at 10.0 and now 10.05, the clip is 0.05 s in at pitch 1. A start time already past
      // when requested leaves clock_ alone, and the clip plays from its beginning.
      clock_ = std::max(clock_, scheduledAt_);
    }
  }
  // Converts clock time to clip seconds: 0.5 s at pitch 2 is 1 s of clip. A negative pitch
  // advances at the same rate as a positive one, and pitch 0 holds everything still.
  const double elapsed = std::max(0.0, dspNow - clock_) * std::fabs(static_cast<double>(pitch));
  clock_ = dspNow;
  if (elapsed <= 0) return;

  if (playing_) {
    const double len = clip ? std::max(0.0f, clip->length) : 0.0;
    time_ += elapsed;
    if (time_ >= len) {
      if (!loop) {
        playing_ = false;
        time_ = 0;
      } else {
        // Keeps the overshoot so loops stay in time: 0.75 plus 0.1 in a 0.8 s clip gives 0.05. The
        // length test avoids fmod by zero, which yields NaN.
        time_ = len > 0 ? std::fmod(time_, len) : 0;
      }
    }
  }
  for (auto& v : oneShots_) v.remaining -= elapsed;
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return v.remaining <= 0; }),
                  oneShots_.end());
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

AudioSource* AudioSource::PlayClipAtPoint(const Ref<AudioClip>& clipToPlay, const Vector3& position, float vol) {
  if (!clipToPlay || !World::Current()) return nullptr;
  GameObject* go = GameObject::Create("One shot audio");
  // The position must be set before Record, which copies it into the world's log.
  go->transform()->SetPosition(position);
  auto* src = go->AddComponent<AudioSource>();
  src->clip = clipToPlay;
  src->spatialBlend = 1;
  src->volume = vol;
  // Started by hand instead of through Play, so the entry is logged as AtPoint.
  src->scheduled_ = false;
  src->paused_ = false;
  src->playing_ = true;
  src->time_ = 0;
  src->clock_ = AudioSettings::dspTime;
  src->Record(clipToPlay.get(), vol, PlayKind::AtPoint, src->clock_);
  src->Track();
  // The object goes when the clip has played in real time, whatever the time scale.
  Destroy(go, clipToPlay->length * std::max(Time::timeScale, 0.01f));
  return src;
}

}  // namespace engine
