/*
 * Start turns two flags registered as fields into one colour, written once to the renderer's
 * material, so flags changed later have no effect.
 */
#include "game/frontend/ChangingMeshBackLight_Color.h"

#include <stdexcept>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace game {

void ChangingMeshBackLight_Color::Start() {
  // With both flags clear, a missing mesh renderer is tolerated; with either set, it throws.
  if (!Red && !Yellow) return;
  engine::MeshRenderer* mesh = GetComponent<engine::MeshRenderer>();
  if (!mesh) throw std::runtime_error("ChangingMeshBackLight_Color: no mesh renderer");
  // Red wins when both flags are set; yellow is about (1, 0.92, 0.016).
  if (Red)
    mesh->material()->SetMainColor({1, 0, 0, 1});
  else
    mesh->material()->SetMainColor({1, 235.0f / 255.0f, 4.0f / 255.0f, 1});
}

KESTREL_COMPONENT(ChangingMeshBackLight_Color, Behaviour) {
  t.Field("Red", &ChangingMeshBackLight_Color::Red);
  t.Field("Yellow", &ChangingMeshBackLight_Color::Yellow);
}

}  // namespace game
