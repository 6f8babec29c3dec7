#include "game/player/PainDirectionIndicator.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<PainDirectionIndicator> PainDirectionIndicator::Instance;

KESTREL_STATICS(PainDirectionIndicator) {
  PainDirectionIndicator::Instance = nullptr;
}

void PainDirectionIndicator::Init() { Instance = this; }
void PainDirectionIndicator::Tick() {}
void PainDirectionIndicator::PointArrow(engine::GameObject* /*obj*/) {}

KESTREL_COMPONENT(PainDirectionIndicator, Behaviour) {
  t.Field("arrow", &PainDirectionIndicator::arrow);
  t.Field("Player", &PainDirectionIndicator::Player);
  t.Field("Target", &PainDirectionIndicator::Target);
}

}  // namespace game
