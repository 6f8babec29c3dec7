// The player's use command on a friendly NPC: follow or stay, the spoken answers and the joke.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIR.h"

namespace game {

namespace {

constexpr float kCommandGap = 0.5f;  // commands closer than this are turned away / count as quick

// One of two answers with equal chance; either may be missing.
const AIR::Clip& EitherOf(const AIR::Clip& first, const AIR::Clip& second) {
  return engine::Random::value() > 0.5f ? first : second;
}

}  // namespace

void AIR::PlayVoice(const Clip& clip, float volumeScale) {
  if (!clip || !vocalFx) return;
  engine::AudioSource& voice = *vocalFx;
  voice.pitch = engine::Random::Range(0.94f, 1.0f);
  voice.spatialBlend = 1;
  voice.PlayOneShot(clip, volumeScale);
}

bool AIR::JokePlaying() const { return jokeFx && engine::Time::time < jokePlaying + jokeFx->length; }

void AIR::CommandNPC() {
  if (factionNum != 1 || !followOnUse) return;
  const float now = engine::Time::time;

  // Every command counts toward the joke, also those the gap below turns away.
  if (jokeFx) {
    if (jokeCount == 0) {
      talkedTime = now;
      jokeCount = 1;
    } else if (now - talkedTime < kCommandGap) {
      talkedTime = now;
      ++jokeCount;
      if (jokeCount > jokeActivate) {
        PlayVoice(jokeFx2 ? EitherOf(jokeFx, jokeFx2) : jokeFx, 1);
        jokePlaying = now;
        jokeCount = 0;
      }
    } else {
      jokeCount = 0;
    }
  }

  if (now < commandedTime + kCommandGap) return;
  orderedMove = false;
  cancelRotate = false;
  commandedTime = now;
  if (attackFinished && !turning && playerTransform) {
    if (rotateRoutine_) StopCoroutine(rotateRoutine_);
    rotateRoutine_ = StartCoroutine(RotateTowards(playerTransform->position(), 10, 2, false));
  }
  if (followPlayer) {
    if (!JokePlaying()) PlayVoice(EitherOf(stayFx1, stayFx2), 1);
    startPosition = transform()->position();
    followPlayer = false;
  } else {
    if (!JokePlaying()) PlayVoice(EitherOf(followFx1, followFx2), 1);
    followPlayer = true;
  }
}

}  // namespace game
