#include "game/story/DialogueHandling.h"

#include "engine/scene/Reflection.h"

namespace game {

void DialogueHandling::awakeInit() {}
void DialogueHandling::Init() {}

KESTREL_COMPONENT(DialogueHandling, Behaviour) {
}

}  // namespace game
