#include "game/story/AudioWithDelay.h"

#include "engine/scene/Reflection.h"

namespace game {

void AudioWithDelay::Tick() {}

KESTREL_COMPONENT(AudioWithDelay, Behaviour) {
}

}  // namespace game
