#include "game/sniper/CharacterMotor.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(CharacterMotor, Behaviour) {
  t.Field("inputMoveDirection", &CharacterMotor::inputMoveDirection);
  t.Field("inputJump", &CharacterMotor::inputJump);
  t.Field("boostMults", &CharacterMotor::boostMults);
}

}  // namespace game
