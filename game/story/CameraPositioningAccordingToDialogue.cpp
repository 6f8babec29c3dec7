#include "game/story/CameraPositioningAccordingToDialogue.h"

#include "engine/scene/Reflection.h"

namespace game {

void CameraPositioningAccordingToDialogue::Init() {}

KESTREL_COMPONENT(CameraPositioningAccordingToDialogue, Behaviour) {
}

}  // namespace game
