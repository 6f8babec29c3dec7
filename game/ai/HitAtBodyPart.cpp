#include "game/ai/HitAtBodyPart.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(HitAtBodyPart, Behaviour) {
  t.Field("ParentObj", &HitAtBodyPart::ParentObj);
}

}  // namespace game
