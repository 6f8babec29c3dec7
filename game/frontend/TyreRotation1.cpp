/*
 * Copies the tyre's rotation onto this object and leaves its position and scale alone.
 */
#include "game/frontend/TyreRotation1.h"

#include "engine/scene/Reflection.h"

namespace game {

void TyreRotation1::Update() { transform()->SetRotation(Tyre->transform()->rotation()); }

KESTREL_COMPONENT(TyreRotation1, Behaviour) { t.Field("Tyre", &TyreRotation1::Tyre); }

}  // namespace game
