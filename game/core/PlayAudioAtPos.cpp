/*
 * Turns a clip and its settings into a sound at a point: it borrows a pooled object, sets up the
 * audio source held by that object's timer, plays it and starts the timer's coroutine.
 */
#include "game/core/PlayAudioAtPos.h"

#include "game/core/OrnObjectPool.h"
#include "game/core/TempAudioTimer.h"

namespace game {

engine::AudioSource* PlayAudioAtPos::PlayClipAt(const engine::Ref<engine::AudioClip>& clip, const engine::Vector3& pos, float vol,
                                                float blend, float pitch, float minDist, float maxDist) {
  if (!OrnObjectPool::instance) return nullptr;
  engine::GameObject* obj = OrnObjectPool::instance->SpawnPooledObj(0, pos, engine::kIdentity);
  auto* timer = obj->GetComponent<TempAudioTimer>();
  if (!timer) throw engine::MissingReference("PlayClipAt: pool entry 0 '" + obj->GetName() + "' has no TempAudioTimer");
  engine::AudioSource& source = *timer->aSource;
  // A ring copy may still carry its previous caller's settings, so all six are overwritten before
  // Play.
  source.clip = clip;
  source.spatialBlend = blend;
  source.minDistance = minDist;
  source.maxDistance = maxDist;
  source.volume = vol;
  source.pitch = pitch;
  source.Play();
  if (obj->activeInHierarchy()) timer->StartCoroutine(timer->DeactivateTimer());
  return &source;
}

}  // namespace game
