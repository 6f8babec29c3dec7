#pragma once
// A sound asset. Only its name and length matter to a headless run: playback state is simulated
// from the length and the source's pitch. Loaded from "content/<path>.clip.json" ({"length": 0.8}).
#include <string>

#include "engine/scene/Object.h"

namespace engine {

class AudioClip : public Object {
 public:
  AudioClip() = default;
  AudioClip(const std::string& clipName, float lengthSeconds) : length(lengthSeconds) { SetName(clipName); }

  float length = 0;  // seconds at pitch 1
};

}  // namespace engine
