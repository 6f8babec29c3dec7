#pragma once
// The ears of the scene. Only the global volume is modelled.
#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  static float volume;  // 0..1, 1 at program load
};

}  // namespace engine
