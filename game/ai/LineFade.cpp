#include "game/ai/LineFade.h"

#include "engine/scene/Reflection.h"

namespace game::Tracerline {

void LineFade::Tick() {}

KESTREL_COMPONENT_AS(LineFade, "Tracerline.LineFade", Behaviour) {
  t.Method("Tick", &LineFade::Tick);
}

}  // namespace game::Tracerline
