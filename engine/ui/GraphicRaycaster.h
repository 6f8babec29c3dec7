#pragma once
// What lets pointers reach the controls of a canvas. Pointers (and the runner's clicks) reach a
// control only when the nearest object above it (itself included) that carries a raycaster has
// it enabled; controls with no raycaster above them are reachable as before.
#include "engine/scene/Component.h"

namespace engine {

class GraphicRaycaster : public Behaviour {};

}  // namespace engine
