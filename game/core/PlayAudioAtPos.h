#pragma once
// Plays a clip at a world point on a pooled sound player (pool entry 0).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"

namespace game {

class PlayAudioAtPos {
 public:
  // The source that plays, or null without a scene pool.
  static engine::AudioSource* PlayClipAt(const engine::Ref<engine::AudioClip>& clip, const engine::Vector3& pos,
                                         float vol, float blend, float pitch, float minDist, float maxDist);
};

}  // namespace game
