#pragma once
// What a pointer (a tap, the desktop mouse) reaches on the UI: through enabled canvases and
// canvas groups that take pointer hits, the topmost control in draw order (scenes in load order,
// each tree depth first, later siblings over earlier ones) whose screen rectangle holds the point.
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// False when a disabled canvas, or an enabled group that lets pointer hits through, lies above `c`,
// or when the nearest raycaster above it is disabled.
bool PointerCanReach(const Component& c);

// The topmost component on an active object under a canvas of the current world that `accepts`
// takes, that a pointer can reach and whose object's rectangle (engine/ui/RectLayout) holds
// `point` (screen pixels, (0, 0) bottom left); null when there is none.
Component* TopmostControlAt(const Vector2& point, const std::function<bool(const Component&)>& accepts);

}  // namespace engine
