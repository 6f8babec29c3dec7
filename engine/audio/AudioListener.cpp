/*
 * Defines the global listener volume, 1 at start, and registers the component without fields.
 */
#include "engine/audio/AudioListener.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace engine {

float AudioListener::volume = 1;

KESTREL_COMPONENT(AudioListener, Behaviour) {}
KESTREL_STATICS(AudioListener) { AudioListener::volume = 1; }

}  // namespace engine
